#include "platform/report/PagePainter.h"

#include "platform/report/Code39.h"
#include "platform/report/TextMetrics.h"

#include <QPaintDevice>
#include <QPainter>
#include <optional>
#include <vector>

namespace PagePainter {

namespace {
QRectF scaled(const QRect &r, double s) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); }

class Fonts {
public:
    Fonts(const FontTable &table, double scale, int dpi) : m_table(table), m_factor(scale * 25400.0 / dpi) {}
    // The run's font at this device's size.
    const QFont &At(int index)
    {
        if (m_scaled.empty())
            m_scaled.resize(size_t(m_table.Count()));
        std::optional<QFont> &f = m_scaled[size_t(index)];
        if (!f) {
            f = m_table.At(index);
            f->setPointSizeF(m_table.At(index).pointSizeF() * m_factor);
        }
        return *f;
    }
    const QFont &Original(int index) const { return m_table.At(index); }

private:
    const FontTable &m_table;
    double m_factor;
    std::vector<std::optional<QFont>> m_scaled;
};

void paintBarCode(QPainter &p, const PageItem &item, Fonts &fonts, double s)
{
    const int narrow = item.value;
    const int ratio = item.align;
    const QFont &font = fonts.At(item.font);
    const int textHeight = item.humanReadable ? TextMetrics::LineHeight(fonts.Original(item.font)) : 0;
    const int barHeight = qMax(0, item.box.height() - textHeight);
    const QVector<Code39::Bar> bars = Code39::Encode(item.text, narrow, ratio);
    QVector<QRectF> rects;
    rects.reserve(bars.size());
    for (const Code39::Bar &b : bars)
        rects.append(scaled(QRect(item.box.left() + b.left, item.box.top(), b.width, barHeight), s));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(item.color));
    p.drawRects(rects);
    if (item.humanReadable) {
        const int width = Code39::Width(item.text, narrow, ratio);
        p.setFont(font);
        p.setPen(QColor::fromRgba(item.color));
        p.drawText(scaled(QRect(item.box.left(), item.box.top() + barHeight, width, textHeight), s),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, item.text);
    }
}
} // namespace

void Paint(QPainter &painter, const Page &page, const FontTable &fonts, double scale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    Fonts deviceFonts(fonts, scale, painter.device()->logicalDpiY());
    for (const PageItem &item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Fill:
            painter.fillRect(scaled(item.box, scale), QColor::fromRgba(item.color));
            break;
        case PageItem::Kind::Text:
            painter.setFont(deviceFonts.At(item.font));
            painter.setPen(QColor::fromRgba(item.color));
            painter.drawText(scaled(item.box, scale), item.align | Qt::AlignTop, item.text);
            break;
        case PageItem::Kind::Image:
            painter.drawImage(scaled(item.box, scale), page.images.at(item.value));
            break;
        case PageItem::Kind::BarCode:
            paintBarCode(painter, item, deviceFonts, scale);
            break;
        }
    }
    painter.restore();
}

} // namespace PagePainter
