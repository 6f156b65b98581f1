// Renders the final classification template without a display: binds to a database like a host
// and writes the sheet through the template form's own report, to a PDF file, to PNG pages or to a
// report archive; or prints a report archive again, without the database.
#include "demo/server/HostSession.h"
#include "demo/server/ProgramText.h"
#include "library/Application.h"
#include "library/Library.h"
#include "platform/Exceptions.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppReport.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

using ProgramText::Phrase;
using ProgramText::Say;

namespace Text {
constexpr Phrase Description{"Grava o gabarito de classificação final num arquivo PDF ou em páginas PNG (300 dpi).",
                             "Graba la plantilla de clasificación final en un archivo PDF o en páginas PNG (300 dpi).",
                             "Writes the final classification template to a PDF file or to PNG pages (300 dpi)."};
constexpr Phrase Pdf{"Grava o gabarito neste arquivo PDF.", "Graba la plantilla en este archivo PDF.", "Write the sheet to this PDF file."};
constexpr Phrase Png{"Grava um PNG por página (300 dpi) nesta pasta.", "Graba un PNG por página (300 dpi) en esta carpeta.",
                     "Write one PNG a page (300 dpi) into this folder."};
constexpr Phrase Archive{"Grava o gabarito neste arquivo de relatório.", "Graba la plantilla en este archivo de informe.",
                         "Write the sheet to this report archive."};
constexpr Phrase FromArchive{"Imprime este arquivo de relatório em --pdf, sem o banco de dados.",
                             "Imprime este archivo de informe en --pdf, sin la base de datos.",
                             "Print this report archive to --pdf, without the database."};
constexpr Phrase OneOutput{"informe uma de --archive ARQUIVO, --pdf ARQUIVO ou --png PASTA (com --from-archive: --pdf ARQUIVO)",
                           "indique una de --archive ARCHIVO, --pdf ARCHIVO o --png CARPETA (con --from-archive: --pdf ARCHIVO)",
                           "give one of --archive FILE, --pdf FILE or --png DIR (with --from-archive: --pdf FILE)"};
constexpr Phrase CannotCreateFolder{"Não foi possível criar a pasta %1", "No se pudo crear la carpeta %1", "Cannot create the folder %1"};
} // namespace Text

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gabarito"));
    ProgramText::SetLanguage(ProgramText::LanguageOf(argc, argv));
    QCommandLineParser args;
    args.setApplicationDescription(Say(Text::Description));
    args.addHelpOption();
    HostSession::AddDatabaseOptions(args);
    HostSession::AddSessionOptions(args);
    args.addOptions({
        {QStringLiteral("pdf"), Say(Text::Pdf), QStringLiteral("FILE")},
        {QStringLiteral("png"), Say(Text::Png), QStringLiteral("DIR")},
        {QStringLiteral("archive"), Say(Text::Archive), QStringLiteral("FILE")},
        {QStringLiteral("from-archive"), Say(Text::FromArchive), QStringLiteral("FILE")},
    });
    args.process(app);
    const bool fromArchive = args.isSet(QStringLiteral("from-archive"));
    const int outputs = int(args.isSet(QStringLiteral("pdf"))) + int(args.isSet(QStringLiteral("png")))
                        + int(args.isSet(QStringLiteral("archive")));
    if (outputs != 1 || (fromArchive && !args.isSet(QStringLiteral("pdf")))) {
        std::fprintf(stderr, "gabarito: %s\n", qPrintable(Say(Text::OneOutput)));
        return 2;
    }
    try {
        HostSession::CheckOptions(args);
        for (const QString &output : {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("archive")}) {
            HostSession::RequiredValue(args, output);
            if (!fromArchive)
                HostSession::CheckOutsideDatabase(args, output);
        }
        if (fromArchive) {
            ArchivedReport archive(args.value(QStringLiteral("from-archive")));
            const QString written = QFileInfo(args.value(QStringLiteral("pdf"))).absoluteFilePath();
            ReportDevices::WritePdf(archive, archive.DocumentName(), written);
            std::printf("%s\n", qPrintable(written));
            return 0;
        }
        QSqlDatabase db = HostSession::Open(args, QStringLiteral("gabarito"));
        HostSession::CheckCompany(db, HostSession::Company(args));
        HostSession::Prepare(db, HostSession::Company(args), HostSession::HandOver(args));
        Library_Load();
        Library_DBSync(&db);
        QString written;
        {
            const std::unique_ptr<TF_RGabaritoClassificacaoFinal> form(Application->CreateForm<TF_RGabaritoClassificacaoFinal>());
            form->RefreshData();
            TppReport *report = form->ppReport1;
            report->ShowPrintDialog = false;
            if (args.isSet(QStringLiteral("pdf")) || args.isSet(QStringLiteral("archive"))) {
                const bool pdf = args.isSet(QStringLiteral("pdf"));
                report->DeviceType = pdf ? QStringLiteral("PDFFile") : QStringLiteral("ArchiveFile");
                report->TextFileName = args.value(pdf ? QStringLiteral("pdf") : QStringLiteral("archive"));
                written = QFileInfo(report->TextFileName).absoluteFilePath();
            } else {
                const QDir dir(args.value(QStringLiteral("png")));
                if (!dir.exists() && !QDir().mkpath(dir.path()))
                    throw Exception(Say(Text::CannotCreateFolder).arg(dir.path()));
                report->DeviceType = QStringLiteral("PNGFile");
                report->ImageResolution = 300;
                report->TextFileName = dir.absoluteFilePath(QStringLiteral("gabarito.png"));
                written = dir.absoluteFilePath(QStringLiteral("gabarito-N.png"));
            }
            report->Print();
        }
        Library_Unload();
        std::printf("%s\n", qPrintable(written));
    } catch (const HostSession::UsageError &e) {
        std::fprintf(stderr, "gabarito: %s\n", qPrintable(e.Message()));
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gabarito: %s\n", qPrintable(ExceptionMessage(e)));
        return 1;
    }
    return 0;
}
