/*
 * Asks for a file name to save under, from the installed handler if there is one and otherwise
 * from a real file dialog, then completes a missing extension and leaves the result in FileName.
 */
#include "platform/ui/TSaveDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
TSaveDialog::Handler &handler()
{
    // One handler shared by every dialog, created on first use.
    static TSaveDialog::Handler h;
    return h;
}

std::optional<QString> askUser(const TSaveDialog &d, QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // the export asks, where it must
    dialog.setDefaultSuffix(d.DefaultExt);
    if (!d.FileName.isEmpty())
        dialog.selectFile(d.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}
} // namespace

void TSaveDialog::SetHandler(Handler h) { handler() = std::move(h); }

bool TSaveDialog::Execute(QWidget *parent)
{
    const std::optional<QString> chosen = handler() ? handler()(*this) : askUser(*this, parent);
    if (!chosen || chosen->isEmpty())
        return false;
    // FileName changes only after a confirmed answer; with DefaultExt xlsx, report becomes
    // report.xlsx and report.csv stays.
    FileName = *chosen;
    // as the system dialog does: a name without an extension takes the default one
    if (!DefaultExt.isEmpty() && QFileInfo(FileName).suffix().isEmpty())
        FileName += QLatin1Char('.') + DefaultExt;
    return true;
}
