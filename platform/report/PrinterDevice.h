#pragma once
// The "Printer" device: the print dialog first when asked (cancelling prints nothing), then the pages
// painted on the chosen printer, written by the PDF device when the dialog prints to a PDF file, or
// kept in a report archive when the dialog's "Arquivo" tab asks for one. A report prints in a fresh
// run, whose failures are raised once it is printed.
// It needs Qt's print support (and so widgets): it lives beside the viewer, outside the engine, and
// installs itself as the reports' "Printer" output.
class ArchivedReport;
class TppReport;

namespace PrinterDevice {

// Each returns whether it printed.
bool Print(TppReport &report, bool showDialog);
bool Print(ArchivedReport &archive, bool showDialog);

} // namespace PrinterDevice
