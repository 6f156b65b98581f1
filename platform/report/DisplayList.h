#pragma once
// A laid-out page as a compact display list: boxes in thousandths of a millimetre, fonts by index
// into the run's font table, and a bar code as one item that the painter expands into bars.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QVector>

struct PageItem {
    enum class Kind : quint8 { Text, Fill, Image, BarCode };
    Kind kind = Kind::Text;
    quint8 align = 0; // Text: Qt horizontal alignment flags (Left, Right, HCenter), clipped to the box;
                      // BarCode: ratio of wide to narrow elements
    quint16 font = 0; // Text and BarCode: index into the font table
    QRgb color = 0xff000000;
    QRect box;                  // µm, page coordinates
    QString text;               // Text: the line; BarCode: the normalized text
    int value = 0;              // Image: index into Page::images; BarCode: narrow element width (µm)
    bool humanReadable = false; // BarCode: text printed under the bars
};

struct Page {
    int number = 0; // 1-based
    QVector<PageItem> items;
    QVector<QImage> images;
};

// Fonts of one run, shared by all its pages; found by hash, so a run or an archive with thousands of
// fonts (each fitted size is one) builds its table in linear time.
class FontTable {
public:
    quint16 Index(const QFont &font)
    {
        const auto found = m_index.constFind(font);
        if (found != m_index.constEnd())
            return *found;
        m_fonts.append(font);
        const quint16 index = quint16(m_fonts.size() - 1);
        m_index.insert(font, index);
        return index;
    }
    const QFont &At(int index) const { return m_fonts.at(index); }
    int Count() const { return int(m_fonts.size()); }

private:
    QVector<QFont> m_fonts;
    QHash<QFont, quint16> m_index;
};
