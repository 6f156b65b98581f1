#include "platform/ui/TForm.h"

#include "platform/ui/ScreenArea.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

TForm::TForm(QWidget *parent) : QDialog(parent), m_layout(new TAlignLayout(this))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // a form keeps its own size: the docking layout never resizes it
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
}

TForm::~TForm() { SetKeyPreview(false); }

int TForm::ShowModal() { return exec(); }

void TForm::reject() { done(mrCancel); }

void TForm::AfterConstruction()
{
    Application->Guard(this, [this] { FormCreate(this); });
}

void TForm::SetKeyPreview(bool on)
{
    if (on == m_keyPreview)
        return;
    m_keyPreview = on;
    if (on)
        qApp->installEventFilter(this);
    else if (qApp)
        qApp->removeEventFilter(this);
}

void TForm::CenterOnScreen() { ScreenArea::Centre(this); }

void TForm::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        if (!m_centered) {
            m_centered = true;
            CenterOnScreen(); // fits it too
        } else {
            ScreenArea::Fit(this);
        }
        QDialog::setVisible(true);
        ScreenArea::Fit(this); // the real frame is known now
        focusActiveControl();
        Application->Guard(this, [this] { FormShow(this); });
        return;
    }
    QDialog::setVisible(visible);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    // Esc closes a form only where a form binds it; Enter presses no default button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    // Key preview: the form sees a key once, when it reaches the focused control of this form, or
    // the form itself when no control has the focus (a form of buttons only).
    // An open drop-down list or menu has the keys to itself.
    QWidget *focused = QApplication::focusWidget();
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && !QApplication::activePopupWidget() &&
        (focused ? watched == focused : watched == this) && static_cast<QWidget *>(watched)->window() == this) {
        bool swallow = false;
        auto *key = static_cast<QKeyEvent *>(event);
        Application->Guard(this, [&] { swallow = FormKeyPress(this, key); });
        return swallow;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm::contextMenuEvent(QContextMenuEvent *event)
{
    if (PopupMenu)
        PopupMenu->popup(event->globalPos());
    else
        QDialog::contextMenuEvent(event);
}

void TForm::focusActiveControl()
{
    // the control that had the focus last, else the first one in tab order
    QWidget *control = focusWidget();
    if (control && !(control->isVisibleTo(this) && control->isEnabled()))
        control = nullptr;
    for (QWidget *w = nextInFocusChain(); !control && w && w != this; w = w->nextInFocusChain())
        if (w->window() == this && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            control = w;
    if (control)
        control->setFocus();
}
