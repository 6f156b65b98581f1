#include "platform/ui/TComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent) { setEditable(false); }

QWidget *TComboBox::OpenList() const
{
    QWidget *list = view()->window();
    return list != window() && list->isVisible() ? list : nullptr;
}

void TComboBox::showPopup()
{
    // The list's own handling hides it on Esc and Enter before the window sees the key, but leaves
    // the key unclaimed, so the window's shortcut ran as well. Installed after the list's own
    // filter, this one runs first and claims the key.
    if (!m_watching) {
        m_watching = true;
        view()->installEventFilter(this);
    }
    QComboBox::showPopup();
}

bool TComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::ShortcutOverride && OpenList()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            key->accept(); // the list still handles it: closes, or picks the item
    }
    return QComboBox::eventFilter(watched, event);
}
