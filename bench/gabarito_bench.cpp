// The final classification template on the embedded database, for the gabarito benchmark:
//   gabarito_bench grow DIR N            adds N active storage addresses in a cold room to the demo
//                                        database in DIR (the sheet gains N codes)
//   gabarito_bench rows DIR ROWS LOGO    writes the sheet's rows (as the template's query returns them)
//                                        and the page header's user and logo, for the ReportLab peer
//   gabarito_bench screen DIR            times "&Visualiza" until page 1 is painted in the preview
//   gabarito_bench print DIR PRINTER     "&Imprime" to a CUPS printer, as the print dialog sends it
//                                        (the dialog answered with the printer); returns once the
//                                        server has accepted the job
//   gabarito_bench find DIR              times the preview's find: Enter to the first match on page 1
//                                        and on page 900, and to the final count, beside laying out
//                                        the whole sheet; the longest the window waits for a turn
#include "demo/shared/ProgramHeap.h"
#include "forms/PreviewFindBar.h"
#include "forms/U_Preview.h"
#include "library/GlobalVars.h"
#include "library/Library.h"
#include "platform/Exceptions.h"
#include "platform/app/Application.h"
#include "platform/db/TQuery.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"
#include "standin/StandinServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <unistd.h>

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

// Runs work in the preview "&Visualiza" opens, once its page 1 is on screen; then closes it.
void inPreview(TF_RGabaritoClassificacaoFinal &form, const std::function<void(TF_Preview &)> &work)
{
    QTimer poll;
    bool started = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *preview = qobject_cast<TF_Preview *>(QApplication::activeModalWidget());
        if (started || !preview || !preview->ppViewer1->CurrentPage())
            return;
        started = true;
        poll.stop();
        work(*preview);
        preview->close();
    });
    poll.start(10);
    form.B_Visualiza->click(); // returns when the preview closes
    if (!started)
        throw Exception(QStringLiteral("The preview did not open"));
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The longest gap between two turns of the event loop while it runs: a 1 ms timer cannot fire
// while a turn holds the window. Each tick may look at what the loop has done meanwhile.
class LoopWatch {
public:
    explicit LoopWatch(std::function<void(double now)> onTick = {}) : m_onTick(std::move(onTick))
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const double now = Milliseconds();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
            if (m_onTick)
                m_onTick(now);
        });
        m_clock.start();
        m_tick.start();
    }
    double Milliseconds() const { return m_clock.nsecsElapsed() / 1e6; }
    double Longest() const { return m_longest; }
    // Runs the event loop until done (or a time-out, in milliseconds).
    void Until(const std::function<bool()> &done, double timeout) const
    {
        while (!done() && Milliseconds() < timeout)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    std::function<void(double)> m_onTick;
    QElapsedTimer m_clock;
    QTimer m_tick;
    double m_last = 0;
    double m_longest = 0;
};

// Enter in the find bar with text, the page on view being from: the time until the first match is
// painted on its page and until the count is final, and the longest wait for the event loop.
void timeFind(TF_Preview &preview, const QString &text, int from, int matchPage)
{
    PreviewFindBar *bar = preview.FindBar;
    TppViewer *viewer = preview.ppViewer1;
    viewer->GotoPage(from);
    bar->Open();
    bar->FindText->setText(text);
    double first = -1, final = -1;
    struct PaintWatch : QObject {
        std::function<void()> painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                QTimer::singleShot(0, this, painted); // once this paint is done
            return false;
        }
    } watch;
    const double before = residentMegabytes();
    LoopWatch loop([&](double now) {
        if (final < 0 && bar->Search() && bar->Search()->Complete())
            final = now;
    });
    watch.painted = [&] {
        const PageTextSearch *search = bar->Search();
        if (first < 0 && search && search->Current() && search->Current()->page == matchPage &&
            viewer->AbsolutePageNo() == matchPage)
            first = loop.Milliseconds();
    };
    viewer->viewport()->installEventFilter(&watch);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(bar->FindText, &enter);
    const double handled = loop.Milliseconds();
    loop.Until([&] { return final >= 0 && first >= 0; }, 600000);
    viewer->viewport()->removeEventFilter(&watch);
    if (final < 0 || first < 0)
        throw Exception(QStringLiteral("The find of %1 did not finish").arg(text));
    std::printf("  \"%s\" from page %d: first match (page %d) on screen %.1f ms, final count \"%s\" %.0f ms; "
                "Enter handled in %.1f ms, longest wait for the event loop %.1f ms; resident memory %.0f MB "
                "before, %.0f MB after\n",
                qPrintable(text), from, matchPage, first, qPrintable(bar->FindCount->text()), final, handled,
                loop.Longest(), before, residentMegabytes());
}

// The text of the last description on a page: a code's description is printed just before it.
QString lastDescription(const Page &page)
{
    for (qsizetype i = page.items.size() - 1; i > 0; --i)
        if (page.items[i].kind == PageItem::Kind::BarCode && page.items[i - 1].kind == PageItem::Kind::Text)
            return page.items[i - 1].text;
    throw Exception(QStringLiteral("Page %1 has no code").arg(page.number));
}

void find(const QString &folder)
{
    BoundLibrary library(folder);
    auto *form = Application->CreateForm<TF_RGabaritoClassificacaoFinal>();
    const std::unique_ptr<TF_RGabaritoClassificacaoFinal> release(form);
    form->show();
    QApplication::processEvents();
    // the floor: a run laying out every page, none shown (twice: the first run also fills the text
    // measures' cache); and a text on page 1 and on page 900
    int far = 0;
    QString onFirst, onFar;
    for (const char *round : {"first", "second"}) {
        form->RefreshData();
        const std::shared_ptr<PageGenerator> run = form->ppReport1->Generate();
        QElapsedTimer clock;
        clock.start();
        const int pages = run->PageCount();
        const double whole = clock.nsecsElapsed() / 1e6;
        std::printf("  laying out the whole sheet, %s run: %d pages in %.0f ms (%.2f ms a page)\n", round, pages, whole,
                    whole / pages);
        far = qMin(900, pages);
        onFirst = lastDescription(*run->PageAt(1));
        onFar = lastDescription(*run->PageAt(far));
    }
    inPreview(*form, [&](TF_Preview &preview) {
        // the preview's own work while idle (its panes lay the run out a page at a time), no search
        LoopWatch idle;
        idle.Until([] { return false; }, 1000);
        std::printf("  preview idle, no search, first second: longest wait for the event loop %.1f ms\n",
                    idle.Longest());
        preview.ppViewer1->FirstPage();
        timeFind(preview, onFirst, 1, 1);
    });
    inPreview(*form, [&](TF_Preview &preview) {
        timeFind(preview, onFar, 1, far);
        // once the preview's panes have laid the run out, pages 1 to 900 have left its cache
        while (!preview.ppViewer1->Run()->Complete())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        preview.FindBar->FindText->setText(QString());
        std::printf("  again, the whole run laid out before:\n");
        timeFind(preview, onFar, 1, far);
    });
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
        if (args.size() == 3 && args[1] == QLatin1String("find")) {
            find(args[2]);
            return 0;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gabarito_bench: %s\n", qPrintable(ExceptionMessage(e)));
        return 1;
    }
    std::fprintf(stderr,
                 "usage: gabarito_bench grow DIR N | rows DIR ROWS LOGO | screen DIR | print DIR PRINTER | find DIR\n");
    return 2;
}
