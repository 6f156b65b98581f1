#include "forms/NumEdit.h"

#include "platform/FormatSettings.h"
#include "platform/app/Dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QValidator>
#include <algorithm>

namespace {
QChar separator() { return FormatSettings().DecimalSeparator; }

Qt::Alignment qtAlignment(TAlignment a)
{
    switch (a) {
    case TAlignment::taLeftJustify:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TAlignment::taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TAlignment::taRightJustify:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// The character a key types: Ctrl with a letter gives its control code (Ctrl+C is 3). Delete types
// none: X11 gives it the text "\x7f", but it is an editing key, as the arrows are.
QChar typedChar(const QKeyEvent *e)
{
    if (e->key() == Qt::Key_Delete)
        return QChar();
    if (e->modifiers() & Qt::ControlModifier)
        return e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z ? QChar(e->key() - Qt::Key_A + 1) : QChar();
    return e->text().isEmpty() ? QChar() : e->text().at(0);
}

// The window losing or regaining activation (another window, a message box, a pop-up) moves the
// focus out of the window and back, not out of the edit: that is no leave and no entry.
bool windowActivation(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

bool allowedControl(QChar c) { return c == QChar(3) || c == QChar(22) || c == QChar(24); }

// The texts typing can give: a minus first, digits, one separator when there are decimals and no
// more decimals than allowed. What arrives otherwise (the clipboard, a drop, the selection pasted by
// the middle button) is held to the same: a text outside them is refused whole.
class TypedForm : public QValidator {
public:
    explicit TypedForm(TNumEdit *edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString &text, int &) const override
    {
        const auto digitsFrom = [&](qsizetype i) {
            while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
                ++i;
            return i;
        };
        qsizetype end = digitsFrom(text.startsWith(QLatin1Char('-')) ? 1 : 0);
        if (end < text.size() && text[end] == separator() && m_edit->Decimals() > 0) {
            const qsizetype point = end;
            end = digitsFrom(point + 1);
            if (end - point - 1 > m_edit->Decimals())
                return Invalid;
        }
        return end == text.size() ? Acceptable : Invalid;
    }

private:
    const TNumEdit *m_edit;
};

// Qt gives the focus to a clicked control before it hands it the press: when the edit refuses the
// focus, this drops that press (in the edit's window only), so a refused click does nothing either.
// It goes at the first pass of the event loop after Release.
class RefusedClick : public QObject {
public:
    explicit RefusedClick(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    void Release()
    {
        QTimer::singleShot(0, this, [this] { delete this; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_done || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) ||
            !watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        m_done = true;
        return true;
    }

private:
    QWidget *m_window;
    bool m_done = false;
};
} // namespace

TNumEdit::TNumEdit(QWidget *owner) : QLineEdit(owner)
{
    QLineEdit::setAlignment(qtAlignment(FAlignment));
    setValidator(new TypedForm(this));
    // a refused paste or drop sounds as a refused key does
    connect(this, &QLineEdit::inputRejected, this, [] { Dialogs::Beep(); });
    SetValue(0);
}

double TNumEdit::Value() const
{
    const QString t = text();
    if (!objectName().isEmpty() && t == objectName())
        return 0;
    const QChar sep = separator();
    QString acc = QStringLiteral("0");
    bool hasSeparator = false;
    for (QChar c : t) {
        if (c.isDigit() && c.unicode() < 128) {
            acc += c;
        } else if (c == sep && !hasSeparator) {
            acc += QLatin1Char('.');
            hasSeparator = true;
        }
    }
    const double v = acc.toDouble();
    return acc != QLatin1String("0") && t.startsWith(QLatin1Char('-')) ? -v : v;
}

QString TNumEdit::format(double value, bool separators) const
{
    QString s = QString::number(value, 'f', FDecimals);
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);
    const int point = int(s.indexOf(QLatin1Char('.')));
    QString integer = point < 0 ? s : s.left(point);
    const QString fraction = point < 0 ? QString() : s.mid(point + 1);
    if (separators)
        for (int i = int(integer.size()) - 3; i > 0; i -= 3)
            integer.insert(i, FormatSettings().ThousandSeparator);
    QString out = integer;
    if (FDecimals > 0)
        out += separator() + fraction;
    // a value that rounds to zero shows no sign
    const bool zero =
        std::none_of(out.cbegin(), out.cend(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    return negative && !zero ? QLatin1Char('-') + out : out;
}

QString TNumEdit::PaintedText() const { return format(Value(), FShowSeparator); }

void TNumEdit::SetValue(double value)
{
    setText(format(value, false));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::SetDecimals(quint8 decimals)
{
    const double v = Value();
    FDecimals = decimals;
    SetValue(v);
}

void TNumEdit::SetAlignment(TAlignment alignment)
{
    if (alignment == FAlignment)
        return;
    FAlignment = alignment;
    QLineEdit::setAlignment(qtAlignment(alignment));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::SetShowSeparator(bool show)
{
    if (show == FShowSeparator)
        return;
    FShowSeparator = show;
    update();
}

bool TNumEdit::inRange() const
{
    if (MinValue == 0 && MaxValue == 0)
        return true;
    const double v = Value();
    return MinValue <= v && v <= MaxValue;
}

bool TNumEdit::allSelected() const { return !text().isEmpty() && selectedText() == text(); }

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    // the focus refused to leave, or the window is active again: no new entry
    if (m_keepingFocus || (m_entered && windowActivation(event))) {
        QLineEdit::focusInEvent(event);
        return;
    }
    m_entered = true;
    m_focusedByClick = event->reason() == Qt::MouseFocusReason;
    setText(format(Value(), false));
    QLineEdit::focusInEvent(event);
    if (OnEnter)
        OnEnter(this);
    selectAll();
}

// The focus moves to another control of this window: a leave the range can refuse. Hiding the edit
// is not.
bool TNumEdit::leavingWithinWindow() const
{
    const QWidget *next = QApplication::focusWidget();
    return next && next != this && next->window() == window() && isVisible();
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    // a focus that another control refused to give up never entered this one; a window that only
    // lost activation (or closed) keeps the edit as it is: no range check, no OnExit
    if (!m_entered || windowActivation(event)) {
        QLineEdit::focusOutEvent(event);
        update();
        return;
    }
    if (leavingWithinWindow() && !inRange()) {
        keepFocus(event->reason());
        return;
    }
    m_entered = false;
    update();
    QLineEdit::focusOutEvent(event);
    if (OnExit)
        OnExit(this);
}

// Qt announces a focus change to the control that loses it before the new one receives it. Taking
// the focus back there, at once, means the other control never enters (no OnEnter, no range check of
// its own), so two edits out of range cannot take the focus from each other for ever. The report
// comes after, once per attempt, when the focus has settled: a message box it shows takes the focus
// from the whole window, which is no leave.
void TNumEdit::keepFocus(Qt::FocusReason reason)
{
    RefusedClick *click = reason == Qt::MouseFocusReason ? new RefusedClick(window()) : nullptr;
    const auto release = qScopeGuard([click] {
        if (click)
            click->Release();
    });
    m_keepingFocus = true;
    setFocus(Qt::OtherFocusReason);
    m_keepingFocus = false;
    selectAll();
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        Dialogs::Beep();
}

void TNumEdit::showEvent(QShowEvent *event)
{
    // shown again (its window opened anew, not restored from an icon): the next focus is an entry
    if (!event->spontaneous() && !hasFocus())
        m_entered = false;
    QLineEdit::showEvent(event);
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    // Qt gives the focus before the press arrives: the focus-in noted that a click brought it.
    const bool firstClick = m_focusedByClick;
    m_focusedByClick = false;
    QLineEdit::mousePressEvent(event);
    if (firstClick && event->button() == Qt::LeftButton)
        selectAll();
}

void TNumEdit::refuse(QChar &key)
{
    Dialogs::Beep();
    key = QChar();
}

// The typing rules: allowed characters, the sign toggled in place, one separator, and no more
// decimals than Decimals. Returns the character to hand to the edit (0: none).
QChar TNumEdit::filterKey(QChar key)
{
    const QChar sep = separator();
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = sep;
    const bool allowed = (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == sep ||
                         key == QLatin1Char('-') || key == QChar(8) || allowedControl(key);
    if (!allowed)
        refuse(key);
    else if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-'))
        refuse(key); // nothing goes before the minus sign
    else if (key == sep && FDecimals == 0)
        refuse(key);
    if (key.isNull())
        return key;

    if (key == QLatin1Char('-') && !allSelected()) {
        const double v = Value();
        const int pos = cursorPosition();
        const int before = int(text().size());
        if (v > 0)
            setText(QLatin1Char('-') + text());
        else if (v < 0)
            setText(text().mid(1));
        setCursorPosition(qMax(0, pos + int(text().size()) - before));
        return QChar();
    }

    if (key == sep && !allSelected()) {
        if (text().contains(sep)) {
            setCursorPosition(int(text().indexOf(sep)) + 1);
            return QChar();
        }
        const int pos = cursorPosition();
        if (pos < text().size() - FDecimals) {
            setText(text().left(pos + FDecimals));
            setCursorPosition(pos);
        }
        return key;
    }

    // Decimal limit, for characters that add to the text (Backspace and the clipboard keys do not).
    const int at = int(text().indexOf(sep));
    if (key.isPrint() && at >= 0 && cursorPosition() > at && !hasSelectedText() &&
        text().size() - at - 1 >= FDecimals) {
        if (cursorPosition() < text().size()) {
            const int pos = cursorPosition();
            setText(text().left(text().size() - 1));
            setCursorPosition(pos);
        } else {
            refuse(key);
        }
    }
    return key;
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown)
        OnKeyDown(this, event->key(), event->modifiers());
    QChar key = typedChar(event);
    if (key.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar typed = key;
    if (OnKeyPress)
        OnKeyPress(this, key);
    if (!key.isNull())
        key = filterKey(key);
    if (key.isNull()) {
        event->accept();
        return;
    }
    if (key == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(event->type(), event->key(), event->modifiers() & ~Qt::ControlModifier, QString(key));
    QLineEdit::keyPressEvent(&changed);
}

// Control keys the filter refuses (Ctrl+Z, Ctrl+P, ...) are not the edit's: they stay free for the
// window's shortcuts.
bool TNumEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QChar c = typedChar(key);
        if ((key->modifiers() & Qt::ControlModifier) && !c.isNull() && !allowedControl(c)) {
            event->ignore();
            return false;
        }
    }
    return QLineEdit::event(event);
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    constexpr int HorizontalMargin = 2; // as the edit keeps its own text off the frame
    r.adjust(HorizontalMargin, 0, -HorizontalMargin, 0);
    const QString shown = PaintedText();
    const int width = fontMetrics().horizontalAdvance(shown);
    int x = r.left();
    if (FAlignment == TAlignment::taRightJustify)
        x = r.right() + 1 - width;
    else if (FAlignment == TAlignment::taCenter)
        x = (r.left() + r.right() + 1 - width) / 2;
    p.setClipRect(r);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(QRect(x, r.top(), width, r.height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
}
