#include "platform/report/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace PrintDialog {

namespace {
Handler &handler()
{
    static Handler h;
    return h;
}
} // namespace

void SetHandler(Handler h) { handler() = std::move(h); }

bool Execute(QPrinter &printer, QWidget *parent)
{
    if (handler())
        return handler()(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace PrintDialog
