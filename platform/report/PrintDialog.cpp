#include "platform/report/PrintDialog.h"

#include "platform/report/ReportArchive.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace PrintDialog {

namespace {
// The dialog's own texts in the session's language: the catalogue's context PrintDialog.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(PrintDialog)
};

Handler &handler()
{
    static Handler h;
    return h;
}

// Without a printer the file is the only output: it is chosen, named, at once. With printers the
// printer stays the choice and the file field of the dialog shows the default name (below).
void applyFileDefaults(QPrinter &printer)
{
    if (printer.outputFileName().isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(DefaultPdfFile());
}

// The dialog's own tab for the archive: a check box and the file it writes.
struct ArchiveTab {
    QWidget *page;
    QCheckBox *chosen;
    QLineEdit *file;

    explicit ArchiveTab(QWidget *dialog)
        : page(new QWidget(dialog)), chosen(new QCheckBox(Words::tr("Imprimir em arquivo de relatório"), page)),
          file(new QLineEdit(DefaultArchiveFile(), page))
    {
        page->setObjectName(QStringLiteral("ArchiveTab"));
        page->setWindowTitle(Words::tr("Arquivo"));
        chosen->setObjectName(QStringLiteral("ArchiveChosen"));
        file->setObjectName(QStringLiteral("ArchiveFile"));
        auto *layout = new QFormLayout(page);
        layout->addRow(chosen);
        layout->addRow(Words::tr("Arquivo:"), file);
    }
    // The archive's name, its extension added when missing.
    QString FileName() const
    {
        const QString name = file->text().trimmed();
        return QFileInfo(name).suffix().compare(QLatin1String(ReportArchive::Suffix), Qt::CaseInsensitive) == 0
                   ? name
                   : name + QLatin1Char('.') + QLatin1String(ReportArchive::Suffix);
    }
};

bool askUser(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // the file field of the platform's dialog, when it has one, offers the default name too
    if (auto *fileField = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
        fileField && printer.outputFileName().isEmpty())
        fileField->setText(DefaultPdfFile());
    ArchiveTab archive(&dialog);
    dialog.setOptionTabs({archive.page});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (archive.chosen->isChecked() && !archive.file->text().trimmed().isEmpty())
        printer.setOutputFileName(archive.FileName());
    return true;
}
} // namespace

void SetHandler(Handler h) { handler() = std::move(h); }

QString DefaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString DefaultPdfFile() { return QDir(DefaultFolder()).filePath(QStringLiteral("Report.pdf")); }

QString DefaultArchiveFile() { return QDir(DefaultFolder()).filePath(QLatin1String(ReportArchive::DefaultFileName)); }

bool ArchiveChosen(const QPrinter &printer)
{
    return QFileInfo(printer.outputFileName())
               .suffix()
               .compare(QLatin1String(ReportArchive::Suffix), Qt::CaseInsensitive) == 0;
}

bool Execute(QPrinter &printer, QWidget *parent)
{
    applyFileDefaults(printer);
    return handler() ? handler()(printer) : askUser(printer, parent);
}

} // namespace PrintDialog
