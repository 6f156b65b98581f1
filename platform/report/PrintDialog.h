#pragma once
// The print dialog (printer, page range, copies, output to a file or to a report archive), reached
// through a seam that tests can answer. Output to a file defaults to "Report.pdf" (PDF) in the user's
// documents folder; the archive choice to "ReportArchive.raf" there. The archive choice travels in the
// printer as an output file with the archive's extension.
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace PrintDialog {

// Returns true to print with the printer as the dialog left it, false when the user cancelled.
using Handler = std::function<bool(QPrinter &printer)>;

// Sets the file defaults on the printer, then asks (the real dialog or the installed handler).
bool Execute(QPrinter &printer, QWidget *parent);
// Installs a handler (tests); an empty one restores the real dialog.
void SetHandler(Handler handler);

// The user's documents folder, or the home folder when there is none.
QString DefaultFolder();
QString DefaultPdfFile();     // DefaultFolder()/Report.pdf
QString DefaultArchiveFile(); // DefaultFolder()/ReportArchive.raf
// Whether the dialog chose a report archive as the output.
bool ArchiveChosen(const QPrinter &printer);

} // namespace PrintDialog
