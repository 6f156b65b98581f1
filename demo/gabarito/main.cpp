// Renders the final classification template without a display: binds to a database like a host
// and writes the sheet through the template form's own report, to a PDF file or to PNG pages.
#include "demo/server/StandinServer.h"
#include "library/Application.h"
#include "library/Library.h"
#include "platform/Exceptions.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/report/TppReport.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>
#include <memory>

namespace {

void execOn(const QString &databaseName, const QString &sql, const QVariantList &values)
{
    TQuery q;
    q.DatabaseName = databaseName;
    q.SQL().SetText(sql);
    for (int i = 0; i < values.size(); ++i)
        q.Params()[i].SetValue(values[i]);
    q.ExecSQL();
}

QSqlDatabase openDatabase(const QCommandLineParser &args)
{
    if (args.isSet(QStringLiteral("odbc"))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("gabarito"));
        db.setDatabaseName(args.value(QStringLiteral("odbc")));
        if (!db.open(args.value(QStringLiteral("odbc-user")), qEnvironmentVariable("TALMA_DATABASE_PASSWORD")))
            throw EDatabaseError(db.lastError().text());
        return db;
    }
    const QString folder = args.isSet(QStringLiteral("db")) ? args.value(QStringLiteral("db"))
                                                              : QDir::current().filePath(QStringLiteral("demo-db"));
    return StandinServer::Connect(folder, QStringLiteral("gabarito"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gabarito"));
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Writes the final classification template to a PDF file or to PNG pages (300 dpi)."));
    args.addHelpOption();
    args.addOptions({
        {QStringLiteral("db"), QStringLiteral("Embedded database folder (default: ./demo-db)."), QStringLiteral("DIR")},
        {QStringLiteral("odbc"), QStringLiteral("ODBC data source of an Oracle server (password: TALMA_DATABASE_PASSWORD)."), QStringLiteral("DSN")},
        {QStringLiteral("odbc-user"), QStringLiteral("Account for --odbc."), QStringLiteral("USER")},
        {QStringLiteral("company"), QStringLiteral("Company of the session."), QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("lang"), QStringLiteral("Language: 1 Portuguese, 2 Spanish, 3 English."), QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("pdf"), QStringLiteral("Write the sheet to this PDF file."), QStringLiteral("FILE")},
        {QStringLiteral("png"), QStringLiteral("Write one PNG a page (300 dpi) into this folder."), QStringLiteral("DIR")},
    });
    args.process(app);
    if (args.isSet(QStringLiteral("pdf")) == args.isSet(QStringLiteral("png"))) {
        std::fprintf(stderr, "gabarito: give one of --pdf FILE or --png DIR\n");
        return 2;
    }
    try {
        QSqlDatabase db = openDatabase(args);
        {
            TDatabase host;
            host.SetDatabaseName(QStringLiteral("Gabarito_Host"));
            host.SetHandle(&db);
            execOn(host.DatabaseName(), QStringLiteral("BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;"),
                   {args.value(QStringLiteral("company")).toDouble()});
            execOn(host.DatabaseName(), QStringLiteral("delete talma.talma_session where name like '*BDE*%'"), {});
            const QList<QPair<QString, QString>> rows = {{QStringLiteral("LANGUAGE"), args.value(QStringLiteral("lang"))},
                                                         {QStringLiteral("DEFAULT COMPANY"), args.value(QStringLiteral("company"))}};
            int n = 0;
            for (const auto &row : rows)
                execOn(host.DatabaseName(),
                       QStringLiteral("insert into talma.talma_session (name, c_value, n_value) values (:name, :value, :n)"),
                       {QStringLiteral("*BDE*") + row.first, row.second, ++n});
            host.SetHandle(nullptr);
        }
        Library_Load();
        Library_DBSync(&db);
        QString written;
        {
            const std::unique_ptr<TF_RGabaritoClassificacaoFinal> form(Application->CreateForm<TF_RGabaritoClassificacaoFinal>());
            form->RefreshData();
            TppReport *report = form->ppReport1;
            report->ShowPrintDialog = false;
            if (args.isSet(QStringLiteral("pdf"))) {
                report->DeviceType = QStringLiteral("PDFFile");
                report->TextFileName = args.value(QStringLiteral("pdf"));
                written = QFileInfo(report->TextFileName).absoluteFilePath();
            } else {
                const QDir dir(args.value(QStringLiteral("png")));
                if (!dir.exists() && !QDir().mkpath(dir.path()))
                    throw Exception(QStringLiteral("Cannot create the folder %1").arg(dir.path()));
                report->DeviceType = QStringLiteral("PNGFile");
                report->ImageResolution = 300;
                report->TextFileName = dir.absoluteFilePath(QStringLiteral("gabarito.png"));
                written = dir.absoluteFilePath(QStringLiteral("gabarito-N.png"));
            }
            report->Print();
        }
        Library_Unload();
        std::printf("%s\n", qPrintable(written));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gabarito: %s\n", qPrintable(ExceptionMessage(e)));
        return 1;
    }
    return 0;
}
