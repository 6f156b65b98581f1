#pragma once
// Enter in the system's forms: in a data grid the selected column moves one to the right (wrapping to
// the first) and the grid still gets the key; a multi-line edit keeps it for a new line; anywhere else
// the focus moves to the next field.
class QKeyEvent;
class QWidget;

// Applies the grid rule; true when the caller should swallow the key and move the focus on.
bool EnterMovesFocus(QWidget *focused, const QKeyEvent *key);
