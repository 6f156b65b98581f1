#pragma once
// The "Printer" device: the print dialog first when asked (cancelling prints nothing), then the pages
// drawn by the PDF device, into a print job on the chosen CUPS printer (CupsJob) or into the PDF file
// the dialog chose, or kept in a report archive when the dialog's "Arquivo" tab asks for one; where
// there is no CUPS, painted on the printer through QPrinter. A report prints in a fresh run, whose
// failures are raised once it is printed; a print job's failure is raised with the server's reason.
// It needs Qt's print support (and so widgets): it lives beside the viewer, outside the engine, and
// installs itself as the reports' "Printer" output.
class ArchivedReport;
class TppReport;

namespace PrinterDevice {

// Each returns whether it printed.
bool Print(TppReport &report, bool showDialog);
bool Print(ArchivedReport &archive, bool showDialog);

} // namespace PrinterDevice
