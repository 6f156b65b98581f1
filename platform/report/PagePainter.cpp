#include "platform/report/PagePainter.h"

#include "platform/report/Code39.h"
#include "platform/report/PageGeometry.h"
#include "platform/report/TextMetrics.h"

#include <QPainter>
#include <optional>
#include <vector>

namespace PagePainter {

namespace {
QRectF scaled(const QRect &r, double s) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); }

// The run's fonts at this device's size. Qt sizes a font to whole pixels, which makes a line a little
// wider or narrower than the layout measured it (a 10 pt font at 300 dpi is 41.67 pixels, drawn at 42):
// each font is set to whole pixels and drawn through a scale that brings it back to its exact size.
class Fonts {
public:
    struct Sized {
        QFont font;
        double stretch = 1; // exact pixel size / the whole pixels the font has
    };
    Fonts(const FontTable &table, double scale) : m_table(table), m_scale(scale) {}
    const Sized &At(int index)
    {
        if (m_scaled.size() <= size_t(index))
            m_scaled.resize(size_t(index) + 1);
        std::optional<Sized> &f = m_scaled[size_t(index)];
        if (!f) {
            const double exact = m_table.At(index).pointSizeF() * TextMetrics::MicronsPerPoint * m_scale;
            const int whole = qMax(1, qRound(exact));
            f = Sized{m_table.At(index), exact / whole};
            f->font.setPixelSize(whole);
            // glyphs advance by the font's design, as the layout measured them and as the PDF places
            // them, not by widths rounded to this device's pixels
            f->font.setHintingPreference(QFont::PreferNoHinting);
            // and glyph by glyph, without ligatures or kerning: the text measures and the PDF use the
            // same plain advances
            f->font.setStyleStrategy(QFont::StyleStrategy(f->font.styleStrategy() | QFont::PreferNoShaping));
        }
        return *f;
    }
    const QFont &Original(int index) const { return m_table.At(index); }

private:
    const FontTable &m_table;
    double m_scale;
    std::vector<std::optional<Sized>> m_scaled;
};

// One line of text at the top of its box, where the layout put it; clipped to the box only when wider.
void paintText(QPainter &p, const PageItem &item, Fonts &fonts, double s)
{
    const PageGeometry::TextPlacement at = PageGeometry::PlaceText(item, fonts.Original(item.font));
    const Fonts::Sized &font = fonts.At(item.font);
    p.save();
    if (at.clip)
        p.setClipRect(scaled(item.box, s), Qt::IntersectClip);
    p.setFont(font.font);
    p.setPen(QColor::fromRgba(item.color));
    p.translate(at.x * s, at.baseline * s);
    p.scale(font.stretch, font.stretch);
    p.drawText(QPointF(0, 0), item.text);
    p.restore();
}

// Every narrow bar the same whole number of device pixels, a wide one ratio times that, the code
// centred where it was laid out. The narrow width is the nearest whole number unless that widens the
// code by more than a tenth (it would crowd its neighbours), then the one below. Drawn in device
// pixels, past the painter's own pixel ratio (a screen at 1.5 would otherwise turn 2 pixels into 3
// and 1 into 1.5). False when a narrow bar is too thin for a whole pixel.
bool paintBarsOnWholePixels(QPainter &p, const PageItem &item, const QVector<Code39::Bar> &bars, int barHeight,
                            double s)
{
    const QTransform toDevice = p.deviceTransform(); // a translation and a scale
    const double narrowPixels = item.value * s * toDevice.m11();
    int unit = qRound(narrowPixels);
    if (unit > 1.1 * narrowPixels)
        unit = int(narrowPixels);
    if (unit < 1 || item.value <= 0)
        return false;
    const double perMicron = unit / double(item.value);
    const double width = Code39::Width(item.text, item.value, item.align);
    const QPointF centre = toDevice.map(QPointF((item.box.left() + width / 2) * s, item.box.top() * s));
    const int left = qRound(centre.x() - width * perMicron / 2);
    const int top = qRound(centre.y());
    const int bottom = qRound(toDevice.map(QPointF(0, (item.box.top() + barHeight) * s)).y());
    QVector<QRect> rects;
    rects.reserve(bars.size());
    for (const Code39::Bar &b : bars)
        rects.append(QRect(left + qRound(b.left * perMicron), top, qRound(b.width * perMicron), bottom - top));
    p.save();
    p.setWorldTransform(toDevice.inverted() * p.worldTransform()); // one unit, one device pixel
    p.drawRects(rects);
    p.restore();
    return true;
}

void paintBarCode(QPainter &p, const PageItem &item, Fonts &fonts, double s, Bars snap)
{
    const PageGeometry::BarCodePlacement at = PageGeometry::PlaceBarCode(item, fonts.Original(item.font));
    const QVector<Code39::Bar> bars = Code39::Encode(item.text, item.value, item.align);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(item.color));
    if (snap != Bars::OnWholePixels || !paintBarsOnWholePixels(p, item, bars, at.barHeight, s)) {
        // Bar edges fall on whole device pixels (each edge rounded on its own, so the code keeps its
        // width): what a raster device does anyway.
        const int top = qRound(item.box.top() * s);
        const int bottom = qRound((item.box.top() + at.barHeight) * s);
        QVector<QRect> rects;
        rects.reserve(bars.size());
        for (const Code39::Bar &b : bars) {
            const int left = qRound((item.box.left() + b.left) * s);
            const int right = qRound((item.box.left() + b.left + b.width) * s);
            rects.append(QRect(left, top, qMax(1, right - left), bottom - top));
        }
        p.drawRects(rects);
    }
    if (at.hasText)
        paintText(p, at.text, fonts, s);
}
} // namespace

void Paint(QPainter &painter, const Page &page, const FontTable &fonts, double scale, Bars bars)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    Fonts deviceFonts(fonts, scale);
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
            paintBarCode(painter, item, deviceFonts, scale, bars);
            break;
        }
    }
    painter.restore();
}

} // namespace PagePainter
