#include "platform/report/TppComponents.h"

#include "platform/Exceptions.h"

#include "platform/FormatSettings.h"
#include "platform/report/Code39.h"
#include "platform/report/PrintContext.h"
#include "platform/report/TextMetrics.h"

#include <QtMath>

namespace {
quint8 alignFlags(TppAlignment a)
{
    switch (a) {
    case TppAlignment::taRightJustified: return quint8(Qt::AlignRight);
    case TppAlignment::taCentered: return quint8(Qt::AlignHCenter);
    case TppAlignment::taLeftJustified: break;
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

void TppTextComponent::printText(PrintContext &ctx, const QRect &box, const QString &text) const
{
    printBackground(ctx, box);
    if (text.isEmpty())
        return;
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.align = alignFlags(Alignment);
    item.font = ctx.fonts->Index(Font);
    item.color = FontColor.rgba();
    item.box = box;
    item.text = text;
    ctx.page->items.append(item);
}

void TppLabel::Print(PrintContext &ctx, int x, int y) const { printText(ctx, box(x, y), Caption); }

void TppDBText::Print(PrintContext &ctx, int x, int y) const { printText(ctx, box(x, y), PrintContext::Text(ctx.Field(DataField))); }

QStringList TppDBMemo::lines(const PrintContext &ctx) const
{
    const QString text = PrintContext::Text(ctx.Field(DataField));
    return text.isEmpty() ? QStringList() : TextMetrics::Wrap(Font, text, Width);
}

int TppDBMemo::PrintHeight(const PrintContext &ctx) const
{
    if (!Stretch)
        return Height;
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
        if (line.bottom() > whole.bottom())
            break; // a memo that does not stretch shows the lines that fit
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.align = quint8(Qt::AlignLeft);
        item.font = ctx.fonts->Index(Font);
        item.color = FontColor.rgba();
        item.box = line;
        item.text = all.at(i);
        if (!item.text.isEmpty())
            ctx.page->items.append(item);
    }
}

void TppSystemVariable::Print(PrintContext &ctx, int x, int y) const
{
    QString text;
    switch (VarType) {
    case TppVarType::vtPrintDate: text = ctx.printed.date().toString(FormatSettings().ShortDateFormat); break;
    case TppVarType::vtPrintTime: text = FormatSettings().locale.toString(ctx.printed.time(), FormatSettings().TimeFormat()); break;
    case TppVarType::vtPageNo: text = QString::number(ctx.pageNo); break;
    }
    printText(ctx, box(x, y), text);
}

void TppLine::Print(PrintContext &ctx, int x, int y) const
{
    const int w = qMax(1, qRound(Weight * TextMetrics::MicronsPerPoint));
    const QRect b = box(x, y);
    QRect line;
    switch (Position) {
    case TppLinePosition::lpTop: line = QRect(b.left(), b.top(), b.width(), w); break;
    case TppLinePosition::lpBottom: line = QRect(b.left(), b.top() + b.height() - w, b.width(), w); break;
    case TppLinePosition::lpLeft: line = QRect(b.left(), b.top(), w, b.height()); break;
    case TppLinePosition::lpRight: line = QRect(b.left() + b.width() - w, b.top(), w, b.height()); break;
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
        target.setSize(QSize(qRound(Picture.width() * 1e6 / dpmX), qRound(Picture.height() * 1e6 / dpmY)).boundedTo(b.size()));
    } else if (MaintainAspectRatio) {
        target.setSize(Picture.size().scaled(b.size(), Qt::KeepAspectRatio));
    }
    const QImage picture = ctx.Intern(Picture);
    QVector<QImage> &images = ctx.page->images;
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
    PageItem item;
    item.kind = PageItem::Kind::BarCode;
    try {
        item.text = Code39::Normalize(text);
    } catch (const Exception &e) {
        // the sheet still prints every other code; this one shows its text without bars
        if (ctx.errors && !ctx.errors->contains(e.Message()))
            ctx.errors->append(e.Message());
        item.kind = PageItem::Kind::Text;
        item.text = text;
        item.box = box(x, y);
        item.font = ctx.fonts->Index(Font);
        item.color = Color.rgba();
        item.align = quint8(Qt::AlignLeft | Qt::AlignBottom);
        ctx.page->items.append(item);
        return;
    }
    item.box = box(x, y);
    item.value = BarWidth;
    item.align = quint8(WideBarRatio);
    item.font = ctx.fonts->Index(Font);
    item.color = Color.rgba();
    item.humanReadable = PrintHumanReadable;
    ctx.page->items.append(item);
}
