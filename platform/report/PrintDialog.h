#pragma once
// The print dialog (printer, page range, copies, output to a file), reached through a seam that
// tests can answer.
#include <functional>

class QPrinter;
class QWidget;

namespace PrintDialog {

// Returns true to print with the printer as the dialog left it, false when the user cancelled.
using Handler = std::function<bool(QPrinter &printer)>;

bool Execute(QPrinter &printer, QWidget *parent);
// Installs a handler (tests); an empty one restores the real dialog.
void SetHandler(Handler handler);

} // namespace PrintDialog
