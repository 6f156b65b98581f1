// Renders the final classification template without a display: binds to a database like a host
// and writes the sheet through the template form's own report, to a PDF file, to PNG pages or to a
// report archive; or prints a report archive again, without the database.
#include "demo/shared/HostSession.h"
#include "demo/shared/ProgramHeap.h"
#include "demo/shared/ProgramSignals.h"
#include "demo/shared/ProgramText.h"
#include "library/Library.h"
#include "platform/Exceptions.h"
#include "platform/OutputFile.h"
#include "platform/app/Application.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppReport.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>

using ProgramText::Phrase;
using ProgramText::Say;

namespace Text {
// QT_TRANSLATE_NOOP only marks a text for the translation tools under the context "ProgramText"
// and leaves it as it is. The translation happens when a phrase goes through Say, so Say must run
// after SetLanguage in main.
constexpr Phrase Description = QT_TRANSLATE_NOOP(
    "ProgramText", "Writes the final classification template to a PDF file or to PNG pages (300 dpi).");
constexpr Phrase Pdf = QT_TRANSLATE_NOOP("ProgramText", "Write the sheet to this PDF file (- for standard output).");
constexpr Phrase Png = QT_TRANSLATE_NOOP(
    "ProgramText", "Write one PNG a page (300 dpi) into this folder, replacing the pages of an earlier run.");
constexpr Phrase Archive = QT_TRANSLATE_NOOP("ProgramText", "Write the sheet to this report archive.");
constexpr Phrase FromArchive =
    QT_TRANSLATE_NOOP("ProgramText", "Print this report archive to --pdf, without the database.");
constexpr Phrase OneOutput = QT_TRANSLATE_NOOP(
    "ProgramText", "give one of --archive FILE, --pdf FILE or --png DIR (with --from-archive: --pdf FILE)");
constexpr Phrase CannotCreateFolder = QT_TRANSLATE_NOOP("ProgramText", "Cannot create the folder %1");
constexpr Phrase NotRegular =
    QT_TRANSLATE_NOOP("ProgramText", "%1 is not a regular file; give a file name, or - for standard output");
// Kept apart from NotRegular because an archive has no "-" form: the message must not offer
// standard output.
constexpr Phrase NotRegularArchive = QT_TRANSLATE_NOOP("ProgramText", "%1 is not a regular file; give a file name");
// %1 is the file and %2 the reason. QString::arg goes by number, so a translation may put them in
// another order.
constexpr Phrase CannotRead = QT_TRANSLATE_NOOP("ProgramText", "Cannot read %1: %2");
constexpr Phrase CannotWriteStdout = QT_TRANSLATE_NOOP("ProgramText", "Cannot write the PDF to standard output: %1");
constexpr Phrase CannotMakeTemporary = QT_TRANSLATE_NOOP("ProgramText", "Cannot make a temporary folder: %1");
} // namespace Text

namespace {
// A file replaces its target when complete: a FIFO, a device or a folder of that name would be
// replaced by a regular file, so those are refused, in the session's language.
void refuseSpecialFile(const QString &target, Phrase message)
{
    OutputFile::Wording wording;
    wording.notRegular = Say(message);
    OutputFile::RefuseSpecial(target, wording);
}

void copyToStandardOutput(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(Say(Text::CannotRead).arg(fileName, file.errorString()));
    // The whole file is in memory before the first byte goes out, so a file that cannot be opened
    // leaves standard output untouched.
    const QByteArray bytes = file.readAll();
    // fwrite may only fill the stdio buffer. The flush forces the bytes out here, so that a full
    // disk becomes an exception and a failing exit status instead of going unnoticed at exit.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) ||
        std::fflush(stdout) != 0)
        throw Exception(Say(Text::CannotWriteStdout).arg(qt_error_string(errno)));
}

// Writes a PDF to target through write, or to standard output for "-": the whole file first, so a
// failing run writes nothing there. Returns the file written, if any.
QStringList writePdf(const QString &target, const std::function<void(const QString &)> &write)
{
    if (target == QLatin1String("-")) {
        // The folder and the PDF in it are deleted when staging goes out of scope, also when write
        // or the copy throws.
        QTemporaryDir staging;
        if (!staging.isValid())
            throw Exception(Say(Text::CannotMakeTemporary).arg(staging.errorString()));
        const QString file = staging.filePath(QStringLiteral("gabarito.pdf"));
        write(file);
        copyToStandardOutput(file);
        // The empty list keeps main from printing a file name into the stream that has just
        // received the PDF.
        return {};
    }
    // Checked before write runs, because by the time the report has been written the target would
    // already have been replaced.
    refuseSpecialFile(target, Text::NotRegular);
    write(target);
    return {QFileInfo(target).absoluteFilePath()};
}
} // namespace

int main(int argc, char **argv)
{
    KeepHeapBetweenPages();
    LetOversizedWritesFail();
    // QApplication picks its platform plug-in while it is constructed, so the variable has to be
    // set before that. A value the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gabarito"));
    // The language is read from the raw arguments because the option descriptions below are
    // translated before the parser has processed anything.
    ProgramText::SetLanguage(ProgramText::LanguageOf(argc, argv));
    QCommandLineParser args;
    HostSession::AddProgramOptions(args, Say(Text::Description));
    args.addOptions({
        {QStringLiteral("pdf"), Say(Text::Pdf), QStringLiteral("FILE")},
        {QStringLiteral("png"), Say(Text::Png), QStringLiteral("DIR")},
        {QStringLiteral("archive"), Say(Text::Archive), QStringLiteral("FILE")},
        {QStringLiteral("from-archive"), Say(Text::FromArchive), QStringLiteral("FILE")},
    });
    // An unknown option or a missing option value ends the program inside process, so the code
    // below sees only options declared above.
    args.process(app);
    const bool fromArchive = args.isSet(QStringLiteral("from-archive"));
    // Each isSet counts as 0 or 1: --pdf with --png gives 2, no output option gives 0, and both
    // are refused below.
    const int outputs = int(args.isSet(QStringLiteral("pdf"))) + int(args.isSet(QStringLiteral("png"))) +
                        int(args.isSet(QStringLiteral("archive")));
    // With --from-archive a count of 1 is not enough: --from-archive with --png also counts 1, but
    // an archive is printed only to a PDF.
    if (outputs != 1 || (fromArchive && !args.isSet(QStringLiteral("pdf")))) {
        std::fprintf(stderr, "gabarito: %s\n", qPrintable(Say(Text::OneOutput)));
        return 2;
    }
    try {
        HostSession::CheckOptions(args);
        // All three are checked although just one is set: RequiredValue lets an option that was
        // not given pass. This happens before the database is opened, so a bad path costs nothing.
        // A run from an archive opens no database, so it has no folder to keep clear of.
        for (const QString &output : {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("archive")}) {
            HostSession::RequiredValue(args, output);
            if (!fromArchive)
                HostSession::CheckOutsideDatabase(args, output);
        }
        // This branch returns before the database is opened and the library loaded; the archive
        // alone supplies the report.
        if (fromArchive) {
            ArchivedReport archive(args.value(QStringLiteral("from-archive")));
            const QString written = QFileInfo(args.value(QStringLiteral("pdf"))).absoluteFilePath();
            ReportDevices::WritePdf(archive, archive.DocumentName(), written);
            std::printf("%s\n", qPrintable(written));
            return 0;
        }
        QSqlDatabase db = HostSession::Open(args, QStringLiteral("gabarito"));
        // The company is checked before Prepare, which selects it and replaces the session rows:
        // an unknown one is refused while those rows are still unchanged.
        HostSession::CheckCompany(db, HostSession::Company(args));
        // Must come before Library_DBSync, which consumes the hand-over rows written here.
        HostSession::Prepare(db, HostSession::Company(args), HostSession::HandOver(args));
        Library_Load();
        Library_DBSync(&db);
        QStringList written;
        {
            // The enclosing block destroys the form before Library_Unload runs; the form must not
            // outlive the library's binding to the database.
            const std::unique_ptr<TF_RGabaritoClassificacaoFinal> form(
                Application->CreateForm<TF_RGabaritoClassificacaoFinal>());
            form->RefreshData();
            // A borrowed pointer into the form. The lambda below may capture it because writePdf
            // calls the lambda before it returns, while the form still exists.
            TppReport *report = form->ppReport1;
            // Nobody could answer a dialog on the offscreen platform.
            report->ShowPrintDialog = false;
            if (args.isSet(QStringLiteral("pdf"))) {
                // The lambda takes the file name as a parameter because writePdf decides it: the
                // given target, or a staging file when the target is "-".
                written = writePdf(args.value(QStringLiteral("pdf")), [report](const QString &file) {
                    report->DeviceType = QStringLiteral("PDFFile");
                    report->TextFileName = file;
                    report->Print();
                });
            } else if (args.isSet(QStringLiteral("archive"))) {
                refuseSpecialFile(args.value(QStringLiteral("archive")), Text::NotRegularArchive);
                report->DeviceType = QStringLiteral("ArchiveFile");
                report->TextFileName = args.value(QStringLiteral("archive"));
                report->Print();
                written << QFileInfo(report->TextFileName).absoluteFilePath();
            } else {
                const QDir dir(args.value(QStringLiteral("png")));
                // mkpath also creates missing parent folders. A regular file of that name does not
                // count as an existing folder, so mkpath is tried, fails, and the run ends with
                // the exception.
                if (!dir.exists() && !QDir().mkpath(dir.path()))
                    throw Exception(Say(Text::CannotCreateFolder).arg(dir.path()));
                written = ReportDevices::WritePng(*report, dir.absoluteFilePath(QStringLiteral("gabarito.png")), 300);
            }
        }
        Library_Unload();
        // Names are printed only after every step has succeeded, one a line, so a script can read
        // them as the list of finished files.
        for (const QString &file : written)
            std::printf("%s\n", qPrintable(file));
    } catch (const HostSession::UsageError &e) {
        std::fprintf(stderr, "gabarito: %s\n", qPrintable(e.Message()));
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gabarito: %s\n", qPrintable(ExceptionMessage(e)));
        return 1;
    }
    return 0;
}
