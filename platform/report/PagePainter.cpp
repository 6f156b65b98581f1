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

// One line of text at the top of its box, placed by the run's own measures (not the device's), so
// every device puts it where the layout did; clipped to the box only when it is wider.
void paintText(QPainter &p, const PageItem &item, Fonts &fonts, double s)
{
    const int left = item.box.left();
    const int width = item.box.width();
    const QFont &font = fonts.Original(item.font);
    const double textWidth = TextMetrics::Width(font, item.text);
    double x = left;
    if (item.align & Qt::AlignRight)
        x = left + width - textWidth;
    else if (item.align & Qt::AlignHCenter)
        x = left + (width - textWidth) / 2;
    const bool clip = textWidth > width + 1;
    if (clip) {
        p.save();
        p.setClipRect(scaled(item.box, s), Qt::IntersectClip);
    }
    p.setFont(fonts.At(item.font));
    p.setPen(QColor::fromRgba(item.color));
    p.drawText(QPointF(x * s, (item.box.top() + TextMetrics::Ascent(font)) * s), item.text);
    if (clip)
        p.restore();
}

void paintBarCode(QPainter &p, const PageItem &item, Fonts &fonts, double s)
{
    const int narrow = item.value;
    const int ratio = item.align;
    const int textHeight = item.humanReadable ? TextMetrics::LineHeight(fonts.Original(item.font)) : 0;
    const int barHeight = qMax(0, item.box.height() - textHeight);
    const QVector<Code39::Bar> bars = Code39::Encode(item.text, narrow, ratio);
    // Bar edges fall on whole device pixels (each edge rounded on its own, so the code keeps its width):
    // what a raster device does anyway, and short integers in a PDF.
    const int top = qRound(item.box.top() * s);
    const int bottom = qRound((item.box.top() + barHeight) * s);
    QVector<QRect> rects;
    rects.reserve(bars.size());
    for (const Code39::Bar &b : bars) {
        const int left = qRound((item.box.left() + b.left) * s);
        const int right = qRound((item.box.left() + b.left + b.width) * s);
        rects.append(QRect(left, top, qMax(1, right - left), bottom - top));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(item.color));
    p.drawRects(rects);
    if (item.humanReadable) {
        PageItem text = item;
        text.align = quint8(Qt::AlignHCenter);
        text.box = QRect(item.box.left(), item.box.top() + barHeight, Code39::Width(item.text, narrow, ratio), textHeight);
        paintText(p, text, fonts, s);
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
            paintText(painter, item, deviceFonts, scale);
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
