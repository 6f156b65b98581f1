// The final classification template on the embedded database, for the gabarito benchmark:
//   gabarito_bench grow DIR N            adds N active storage addresses in a cold room to the demo
//                                        database in DIR (the sheet gains N codes)
//   gabarito_bench rows DIR ROWS LOGO    writes the sheet's rows (as the template's query returns them)
//                                        and the page header's user and logo, for the ReportLab peer
//   gabarito_bench screen DIR            times "&Visualiza" until page 1 is painted in the preview
//   gabarito_bench print DIR PRINTER     "&Imprime" to a CUPS printer, as the print dialog sends it
//                                        (the dialog answered with the printer); returns once the
//                                        server has accepted the job
#include "demo/server/ProgramHeap.h"
#include "demo/server/StandinServer.h"
#include "forms/U_Preview.h"
#include "library/GlobalVars.h"
#include "library/Library.h"
#include "platform/Exceptions.h"
#include "platform/app/Application.h"
#include "platform/db/TQuery.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

namespace {

void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw EDatabaseError(q.lastError().text());
}

// The library loaded and bound to the database in folder, as a host binds it, for company 1.
struct BoundLibrary {
    explicit BoundLibrary(const QString &folder)
    {
        StandinServer::InstallEmbeddedOpener();
        Library_Load();
        db = StandinServer::Connect(folder, QStringLiteral("bench-host"));
        exec(db, QStringLiteral("select \"talma.pkg_talma.set_empresa\"(1)"));
        Library_DBSync(&db);
    }
    ~BoundLibrary() { Library_Unload(); }
    QSqlDatabase db;
};

void grow(const QString &folder, int n)
{
    QSqlDatabase db = StandinServer::Connect(folder, QStringLiteral("bench-grow"));
    exec(db, QStringLiteral("WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < %1) "
                            "INSERT INTO talma_mat.endereco_almoxarifado "
                            "SELECT 1000 + i, 'CÂM. 02 - GANCHO ' || i, 1, 1, 2 FROM seq")
                 .arg(n));
    db.close();
}

void rows(const QString &folder, const QString &rowsFile, const QString &logoFile)
{
    BoundLibrary library(folder);
    TF_RGabaritoClassificacaoFinal form;
    form.RefreshData();
    QFile file(rowsFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Cannot write %1").arg(rowsFile));
    QTextStream out(&file);
    out << "user\t" << GetUsuarioBanco() << '\n';
    TQuery &q = *form.Q_Relatorio;
    for (q.First(); !q.Eof(); q.Next())
        out << q.FieldByName(QStringLiteral("CODIGO_GRUPO")).AsString() << '\t'
            << q.FieldByName(QStringLiteral("DESCRICAO_GRUPO")).AsString() << '\t'
            << q.FieldByName(QStringLiteral("DESCRICAO")).AsString() << '\t'
            << q.FieldByName(QStringLiteral("COD_BARRA")).AsString() << '\n';
    const std::unique_ptr<QImage> logo = GetLogotipoEmpresa();
    if (!logo || !logo->save(logoFile, "PNG"))
        throw Exception(QStringLiteral("No logo written to %1").arg(logoFile));
}

// Stamps the time once the preview's viewer has painted a page, then closes the preview.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QElapsedTimer &clock) : m_clock(clock)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *preview = qobject_cast<TF_Preview *>(QApplication::activeModalWidget());
            if (preview && !m_viewer) {
                m_viewer = preview->ppViewer1;
                m_viewer->viewport()->installEventFilter(this);
            }
        });
        m_poll.start(0);
    }
    double Milliseconds = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_viewer->CurrentPage() && Milliseconds < 0) {
            // runs right after this paint has been done
            QTimer::singleShot(0, this, [this] {
                Milliseconds = m_clock.nsecsElapsed() / 1e6;
                m_poll.stop();
                m_viewer->window()->close();
            });
        }
        return false;
    }

private:
    QElapsedTimer &m_clock;
    QTimer m_poll;
    TppViewer *m_viewer = nullptr;
};

void screen(const QString &folder)
{
    BoundLibrary library(folder);
    auto *form = Application->CreateForm<TF_RGabaritoClassificacaoFinal>();
    const std::unique_ptr<TF_RGabaritoClassificacaoFinal> release(form);
    form->show();
    QApplication::processEvents();
    for (const char *round : {"first preview", "second preview"}) {
        QElapsedTimer clock;
        FirstPaint watch(clock);
        QTimer::singleShot(30000, form, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        clock.start();
        form->B_Visualiza->click(); // returns when the preview closes
        if (watch.Milliseconds < 0)
            throw Exception(QStringLiteral("The preview painted no page"));
        std::printf("  %s: page 1 on screen %.1f ms after the click\n", round, watch.Milliseconds);
    }
}

void print(const QString &folder, const QString &printer)
{
    KeepHeapBetweenPages(); // as the hosts that print do
    BoundLibrary library(folder);
    QString failure;
    Application->SetOnException([&](QObject *, const std::exception &e) { failure = ExceptionMessage(e); });
    PrintDialog::SetHandler([&](QPrinter &chosen) {
        chosen.setPrinterName(printer);
        return chosen.outputFormat() == QPrinter::NativeFormat;
    });
    TF_RGabaritoClassificacaoFinal form;
    QElapsedTimer clock;
    clock.start();
    form.B_Imprime->click(); // returns once the server has accepted the job
    if (!failure.isEmpty())
        throw Exception(failure);
    std::fprintf(stderr, "  job accepted %.0f ms after the click\n", clock.nsecsElapsed() / 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4 && args[1] == QLatin1String("grow")) {
            grow(args[2], args[3].toInt());
            return 0;
        }
        if (args.size() == 5 && args[1] == QLatin1String("rows")) {
            rows(args[2], args[3], args[4]);
            return 0;
        }
        if (args.size() == 4 && args[1] == QLatin1String("print")) {
            print(args[2], args[3]);
            return 0;
        }
        if (args.size() == 3 && args[1] == QLatin1String("screen")) {
            screen(args[2]);
            return 0;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gabarito_bench: %s\n", qPrintable(ExceptionMessage(e)));
        return 1;
    }
    std::fprintf(stderr, "usage: gabarito_bench grow DIR N | rows DIR ROWS LOGO | screen DIR | print DIR PRINTER\n");
    return 2;
}
