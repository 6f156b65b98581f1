/*
 * Decides whether Enter should move the focus on, stepping a data grid's column itself.
 */
#include "forms/EnterKey.h"

#include "platform/ui/TDBGrid.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

bool EnterMovesFocus(QWidget *focused, const QKeyEvent *key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (auto *grid = qobject_cast<TDBGrid *>(focused)) {
        // With 3 fields, index 2 wraps to 0; without fields the selection stays.
        if (grid->FieldCount() > 0)
            grid->SetSelectedIndex(grid->SelectedIndex() >= grid->FieldCount() - 1 ? 0 : grid->SelectedIndex() + 1);
        return false;
    }
    return !qobject_cast<QPlainTextEdit *>(focused) && !qobject_cast<QTextEdit *>(focused);
}
