/*
 * Builds the panels, buttons and tool-bar rows of the forms, and sets their fonts and colours
 * through palettes. A button's size follows its caption, font and picture, so the code that
 * changes these ends by resizing it to its size hint. The tool bar keeps a stretch as the last
 * item of its row, and its insertion and listing methods work around that item. Widgets are
 * created with a parent, which deletes them.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/TForm.h"

#include <QHBoxLayout>
#include <QStyleOptionToolButton>
#include <QStylePainter>

QFont FormFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    return f;
}

void SetColor(QWidget *widget, const QColor &color)
{
    // Changing a copy of the palette keeps the widget's other colours. Without the fill flag
    // below, a plain child widget would not paint the new background.
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void SetFontColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    // Labels, buttons and text fields draw with different roles, so all three are set.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(group, role, color);
    widget->setPalette(p);
}

TPanel::TPanel(QWidget *parent, const QString &name, const QColor &color)
    : QFrame(parent), m_layout(new TAlignLayout(this))
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    // The default QColor is invalid and leaves the panel's palette alone.
    if (color.isValid())
        SetColor(this, color);
}

TSpeedButton::TSpeedButton(QWidget *parent, const QString &name, const QString &caption, QSize size)
    : QToolButton(parent)
{
    setObjectName(name);
    setText(caption); // an "&" makes Alt+letter click the button
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(size.height());
    // Only a minimum, unlike the height: sizeHint() reads it back and widens the button for a
    // longer caption.
    setMinimumWidth(size.width());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    f.setBold(true);
    setFont(f);
    SetFontColor(this, QColor(clNavy));
    // Comes after the font, since the bold caption's width decides the result.
    resize(sizeHint());
}

QSize TSpeedButton::sizeHint() const { return QSize(qMax(minimumWidth(), QToolButton::sizeHint().width()), height()); }

void TSpeedButton::SetHint(const QString &hint, bool shown)
{
    // ShowHint() looks at the tool tip, so an empty hint counts as not shown.
    m_hint = hint;
    setToolTip(shown ? hint : QString());
}

void TSpeedButton::SetGlyph(const QIcon &glyph)
{
    setIcon(glyph);
    setIconSize(QSize(12, 12));
    // A null glyph turns the button back to caption only; the resize then follows the new style's
    // width.
    setToolButtonStyle(glyph.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    resize(sizeHint());
}

TSpeedButton *PictureButton(QWidget *parent, const QString &name, const QString &hint, const QIcon &glyph)
{
    auto *b = new TSpeedButton(parent, name, QString(), QSize(25, 25));
    b->SetHint(hint, true);
    b->SetGlyph(glyph);
    // Has to follow SetGlyph(), which sets the icon size to 12 px.
    b->setIconSize(QSize(16, 16));
    return b;
}

void TSpeedButton::paintEvent(QPaintEvent *event)
{
    if (icon().isNull()) {
        QToolButton::paintEvent(event);
        return;
    }
    // picture and caption packed into the button's 26 px, as a speed button lays them out
    QStylePainter p(this);
    QStyleOptionToolButton panel;
    initStyleOption(&panel);
    // With text and icon removed, the style draws only the frame and its hover or pressed state;
    // both are painted by hand below.
    panel.text.clear();
    panel.icon = QIcon();
    p.drawComplexControl(QStyle::CC_ToolButton, panel);
    const QFontMetrics fm(font());
    const QSize glyph = iconSize();
    const int captionHeight = text().isEmpty() ? 0 : fm.height(); // a picture alone stands in the middle
    // With a 12 px picture and a 13 px caption in 26 px, top is 0 and the caption starts at 12. A
    // 16 px picture alone in 25 px starts at 4.
    const int top = qMax(0, (height() - glyph.height() - captionHeight) / 2);
    p.drawPixmap((width() - glyph.width()) / 2, top,
                 icon().pixmap(glyph, isEnabled() ? QIcon::Normal : QIcon::Disabled));
    p.drawItemText(QRect(0, top + glyph.height(), width(), fm.height()), Qt::AlignHCenter | Qt::TextShowMnemonic,
                   palette(), isEnabled(), text(), QPalette::ButtonText);
}

TToolBar::TToolBar(QWidget *parent, const QString &name) : QWidget(parent), m_row(new QHBoxLayout(this))
{
    setObjectName(name);
    m_row->setContentsMargins(0, 2, 0, 2);
    m_row->setSpacing(0);
    // This stretch takes the spare width and so holds the controls to the left.
    m_row->addStretch(1);
}

// count() - 1 is the index of the stretch, so the control lands just before it.
void TToolBar::Add(QWidget *control) { Insert(m_row->count() - 1, control); }

void TToolBar::Insert(int position, QWidget *control)
{
    // The clamp keeps every control ahead of the stretch: with three controls count() is 4, and
    // position 9 becomes 3.
    m_row->insertWidget(qBound(0, position, m_row->count() - 1), control, 0, Qt::AlignTop);
}

// An anchor that is not on the bar has index -1, which puts the control first.
void TToolBar::InsertAfter(QWidget *anchor, QWidget *control) { Insert(m_row->indexOf(anchor) + 1, control); }

QList<QWidget *> TToolBar::Controls() const
{
    QList<QWidget *> list;
    for (int i = 0; i < m_row->count(); ++i)
        if (QWidget *w = m_row->itemAt(i)->widget())
            list.append(w);
    return list;
}

TToolDivider::TToolDivider(QWidget *parent, const QString &name, int width) : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
    setFixedSize(width, 26);
}

TBevel::TBevel(QWidget *parent, const QString &name) : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

TToolBarStrip AddToolBarStrip(TForm *form)
{
    TToolBarStrip strip;
    strip.Panel_ToolBar = new TPanel(form, QStringLiteral("Panel_ToolBar"), Qt::white);
    strip.Panel_TopToolBar = new TPanel(strip.Panel_ToolBar, QStringLiteral("Panel_TopToolBar"), Qt::white);
    strip.ToolBar1 = new TToolBar(strip.Panel_ToolBar, QStringLiteral("ToolBar1"));
    strip.Bevel_Panel = new TBevel(strip.Panel_ToolBar, QStringLiteral("Bevel_Panel"));
    form->Align(strip.Panel_ToolBar, TAlign::Top, 37);
    strip.Panel_ToolBar->Align(strip.Panel_TopToolBar, TAlign::Top, 5);
    strip.Panel_ToolBar->Align(strip.ToolBar1, TAlign::Top, 30);
    strip.Panel_ToolBar->Align(strip.Bevel_Panel, TAlign::Bottom, 3);
    // The panels got their white in the constructor; the tool bar is a plain widget and needs it
    // set here.
    SetColor(strip.ToolBar1, Qt::white);
    return strip;
}
