#pragma once
// The "Printer" device: the print dialog first when asked (cancelling prints nothing), then a fresh
// run painted on the chosen printer, or written by the PDF device when the dialog prints to a PDF
// file; what the run could not print is raised once it is printed.
// It needs Qt's print support (and so widgets): it lives beside the viewer, outside the engine, and
// installs itself as the reports' "Printer" output.
class TppReport;

namespace PrinterDevice {

// Returns whether it printed.
bool Print(TppReport &report, bool showDialog);

} // namespace PrinterDevice
