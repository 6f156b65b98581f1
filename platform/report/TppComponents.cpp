/*
 * Turns a band's elements into items on the context's page: fills, text, images and bar codes.
 * Print shifts an element's box by the band's corner and appends items, a text's background before
 * the text itself. One-line texts run from value through Line to PrintIn, while a memo wraps its
 * own text and must reach the same height in PrintHeight and Print. Items refer to fonts through
 * the context's font table and to pictures by their index in the page's image list.
 */
#include "platform/report/TppComponents.h"

#include "platform/Exceptions.h"

#include "platform/FormatSettings.h"
#include "platform/report/Code39.h"
#include "platform/report/PrintContext.h"
#include "platform/report/TextMetrics.h"

#include <QCoreApplication>
#include <QtMath>

namespace {
// The messages below in the session's language: the catalogue's context TppComponents.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(TppComponents)
};

quint8 alignFlags(TppAlignment a)
{
    switch (a) {
    case TppAlignment::taRightJustified:
        return quint8(Qt::AlignRight);
    case TppAlignment::taCentered:
        return quint8(Qt::AlignHCenter);
    case TppAlignment::taLeftJustified:
        break;
    }
    return quint8(Qt::AlignLeft);
}

void addFill(PrintContext &ctx, const QRect &box, const QColor &color)
{
    PageItem item;
    item.kind = PageItem::Kind::Fill;
    item.box = box;
    item.color = color.rgba();
    ctx.page->items.append(item);
}
} // namespace

TppTextComponent::TppTextComponent() : Font(QStringLiteral("Arial"), 10) {}

void TppTextComponent::printBackground(PrintContext &ctx, const QRect &box) const
{
    if (!Transparent)
        addFill(ctx, box, Color);
}

QString TppTextComponent::Line(const PrintContext &ctx) const
{
    QString text = value(ctx);
    // The pair goes first, so that "a\r\nb" becomes "a b" with one space; the loop below would
    // turn its two characters into two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return text;
}

void TppTextComponent::Print(PrintContext &ctx, int x, int y) const { PrintIn(ctx, box(x, y), Font, Line(ctx)); }

void TppTextComponent::PrintIn(PrintContext &ctx, const QRect &box, const QFont &font, const QString &line) const
{
    printBackground(ctx, box);
    if (line.isEmpty())
        return;
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.align = alignFlags(Alignment);
    item.font = ctx.fonts->Index(font);
    item.color = FontColor.rgba();
    item.box = box;
    item.text = line;
    ctx.page->items.append(item);
}

QString TppDBText::value(const PrintContext &ctx) const { return PrintContext::Text(ctx.Field(DataField)); }

QStringList TppDBMemo::lines(const PrintContext &ctx) const
{
    const QString text = PrintContext::Text(ctx.Field(DataField));
    // Wrap would give one empty line for an empty text; returning none keeps an empty field from
    // adding a line's height.
    return text.isEmpty() ? QStringList() : TextMetrics::Wrap(Font, text, Width);
}

int TppDBMemo::PrintHeight(const PrintContext &ctx) const
{
    if (!Stretch)
        return Height;
    // Height is the minimum: three lines of 4000 in a box 10000 high give 12000, two lines give
    // 10000.
    return qMax(Height, int(lines(ctx).size()) * TextMetrics::LineHeight(Font));
}

void TppDBMemo::Print(PrintContext &ctx, int x, int y) const
{
    const QStringList all = lines(ctx);
    const int lineHeight = TextMetrics::LineHeight(Font);
    const QRect whole(x + Left, y + Top, Width, Stretch ? qMax(Height, int(all.size()) * lineHeight) : Height);
    printBackground(ctx, whole);
    for (int i = 0; i < all.size(); ++i) {
        const QRect line(whole.left(), whole.top() + i * lineHeight, Width, lineHeight);
        // Both bottoms are inclusive, so a line ending exactly at the edge still fits. With lines
        // of 4000 in a fixed height of 10000, two print and the third stops the loop.
        if (line.bottom() > whole.bottom())
            break; // a memo that does not stretch shows the lines that fit
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.align = quint8(Qt::AlignLeft);
        item.font = ctx.fonts->Index(Font);
        item.color = FontColor.rgba();
        item.box = line;
        item.text = all.at(i);
        // An empty line adds no item but still takes its height, since positions come from i.
        if (!item.text.isEmpty())
            ctx.page->items.append(item);
    }
}

namespace {
// The locale's short time format, with seconds after the minutes when it has none: "HH:mm" becomes
// "HH:mm:ss", "h:mm AP" becomes "h:mm:ss AP". The long format is not used: it carries the time zone.
QString timeWithSeconds(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (format.contains(QLatin1Char('s')))
        return format;
    const qsizetype minutes = format.indexOf(QLatin1String("mm"));
    if (minutes <= 0)
        return format + QLatin1String(":ss");
    // The locale's own separator is repeated: in "HH.mm" the minutes start at 3, the dot is at 2
    // and ".ss" goes in at 5, giving "HH.mm.ss".
    const QChar separator = format.at(minutes - 1);
    return format.insert(minutes + 2, separator + QLatin1String("ss"));
}
} // namespace

QString TppSystemVariable::value(const PrintContext &ctx) const
{
    switch (VarType) {
    case TppVarType::vtPrintDate:
        return ctx.printed.date().toString(FormatSettings().ShortDateFormat);
    case TppVarType::vtPrintTime:
        return FormatSettings().locale.toString(ctx.printed.time(), timeWithSeconds(FormatSettings().locale));
    case TppVarType::vtPageNo:
        return QString::number(ctx.pageNo);
    }
    return {};
}

void TppLine::Print(PrintContext &ctx, int x, int y) const
{
    // Points become thousandths of a millimetre: the default 0.75 gives 264.6, rounded to 265. The
    // minimum of 1 keeps a weight of zero from making an empty rectangle.
    const int w = qMax(1, qRound(Weight * TextMetrics::MicronsPerPoint));
    const QRect b = box(x, y);
    QRect line;
    switch (Position) {
    case TppLinePosition::lpTop:
        line = QRect(b.left(), b.top(), b.width(), w);
        break;
    case TppLinePosition::lpBottom:
        // Computed from top and height because QRect::bottom() lies one unit short of the edge;
        // the thickness runs inward from the box's edge.
        line = QRect(b.left(), b.top() + b.height() - w, b.width(), w);
        break;
    case TppLinePosition::lpLeft:
        line = QRect(b.left(), b.top(), w, b.height());
        break;
    case TppLinePosition::lpRight:
        line = QRect(b.left() + b.width() - w, b.top(), w, b.height());
        break;
    }
    addFill(ctx, line, Color);
}

void TppImage::Print(PrintContext &ctx, int x, int y) const
{
    if (Picture.isNull())
        return;
    const QRect b = box(x, y);
    QRect target = b;
    if (!Stretch) {
        // natural size from the picture's resolution (96 dpi when it has none)
        const double dpmX = Picture.dotsPerMeterX() > 0 ? Picture.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = Picture.dotsPerMeterY() > 0 ? Picture.dotsPerMeterY() : 96 / 0.0254;
        // Pixels over pixels per metre, times 1e6, give thousandths of a millimetre: 300 pixels at
        // 96 dpi make 79375. The box caps the result.
        target.setSize(
            QSize(qRound(Picture.width() * 1e6 / dpmX), qRound(Picture.height() * 1e6 / dpmY)).boundedTo(b.size()));
    } else if (MaintainAspectRatio) {
        target.setSize(Picture.size().scaled(b.size(), Qt::KeepAspectRatio));
    }
    const QImage picture = ctx.Intern(Picture);
    QVector<QImage> &images = ctx.page->images;
    // QImage compares by content, so equal pictures on a page share one entry. The item keeps only
    // the index, so entries must not be reordered or removed afterwards.
    int index = int(images.indexOf(picture));
    if (index < 0) {
        images.append(picture);
        index = int(images.size() - 1);
    }
    PageItem item;
    item.kind = PageItem::Kind::Image;
    item.box = target;
    item.value = index;
    ctx.page->items.append(item);
}

TppDBBarCode::TppDBBarCode() : Font(QStringLiteral("Courier New"), 8) {}

void TppDBBarCode::Print(PrintContext &ctx, int x, int y) const
{
    const QString text = PrintContext::Text(ctx.Field(DataField)).trimmed();
    if (text.isEmpty())
        return;
    const QRect b = box(x, y);
    PageItem item;
    item.kind = PageItem::Kind::BarCode;
    // An Exception from Normalize and a code that overruns its column end in the same handler,
    // which prints the text instead of bars. A right edge of 0 or less turns the width check off.
    try {
        item.text = Code39::Normalize(text);
        const qint64 overrun =
            ctx.right > 0 ? Code39::Overrun(item.text, b.left(), ctx.right, BarWidth, WideBarRatio) : 0;
        if (overrun > 0)
            throw Exception(Words::tr("The bar code \"%1\" is too wide for its column: with its quiet zone it "
                                      "ends %2 mm past the column's edge")
                                .arg(text, QString::number(overrun / 1000.0, 'f', 3)));
    } catch (const Exception &e) {
        // the sheet still prints every other code; this one shows its text without bars, framed
        if (ctx.errors && !ctx.errors->contains(e.Message()))
            ctx.errors->append(e.Message());
        // the frame holds the whole text (a long code's is wider than the box), within the column
        const int frame = qRound(0.5 * TextMetrics::MicronsPerPoint);
        QRect f = b;
        // Each side needs two frame widths, one for the line and one as a gap; the text box below
        // is inset by the same amount. Half a point rounds to 176, so 704 is added.
        const int needed = qCeil(TextMetrics::Width(Font, text)) + 4 * frame;
        if (needed > f.width())
            f.setWidth(ctx.right > f.left() ? qMin(needed, ctx.right - f.left()) : needed);
        addFill(ctx, QRect(f.left(), f.top(), f.width(), frame), Color);
        addFill(ctx, QRect(f.left(), f.bottom() + 1 - frame, f.width(), frame), Color);
        addFill(ctx, QRect(f.left(), f.top(), frame, f.height()), Color);
        addFill(ctx, QRect(f.right() + 1 - frame, f.top(), frame, f.height()), Color);
        item.kind = PageItem::Kind::Text;
        item.text = text;
        item.box = f.adjusted(2 * frame, 2 * frame, -2 * frame, -2 * frame);
        item.font = ctx.fonts->Index(Font);
        item.color = Color.rgba();
        item.align = quint8(Qt::AlignLeft | Qt::AlignBottom);
        ctx.page->items.append(item);
        return;
    }
    item.box = b;
    // A bar code reuses value for the narrow bar's width and align for the wide bar ratio, so code
    // reading items must look at kind first. The ratio has to fit in a byte.
    item.value = BarWidth;
    item.align = quint8(WideBarRatio);
    item.font = ctx.fonts->Index(Font);
    item.color = Color.rgba();
    item.humanReadable = PrintHumanReadable;
    ctx.page->items.append(item);
}
