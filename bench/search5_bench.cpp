// The multi-select report search over a large result: showing it, select-all, invert and reading the
// ticked values back, each timed, with the process's peak memory. Prints figures; never fails on a time.
#include "demo/shared/StandinDemo.h"
#include "library/Library.h"
#include "platform/db/TQuery.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "standin/StandinServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

// Works as a lap timer: reading t also restarts it, so successive calls time back-to-back
// stretches that never overlap.
double ms(QElapsedTimer &t)
{
    const double v = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    return v;
}

// ru_maxrss is in kilobytes on Linux and is a high-water mark for the whole process, so the figure
// printed at the end also covers building the database.
long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Runs Open; act runs once the dialog shows, then the dialog is accepted. Returns the answer's size.
qsizetype run(const std::function<void(TF_PesquisaGlobal5Report *, QElapsedTimer &)> &act, QElapsedTimer &t,
              double &shown, double &read)
{
    TF_PesquisaGlobal5Report *f = F_PesquisaGlobal5Report;
    QTimer poll;
    poll.setInterval(1);
    // Open blocks in its modal loop, so the dialog can only be driven by a timer firing inside
    // that loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != f)
            return;
        // Stopped before act, since a later tick with the dialog still active would run act and
        // the OK click again.
        poll.stop();
        shown = ms(t);
        act(f, t);
        // Leaves act's own time out of read, which then spans from the OK click to Open's return.
        t.restart();
        f->B_OK->click();
    });
    poll.start();
    t.restart();
    // The constant 0 makes each row start unticked; the second run writes 1 into this column to
    // tick one.
    f->parametrosPesquisa.Sql = QStringLiteral("SELECT 0 SEL, CODIGO, NOME, ATIVO FROM talma_pec.bench_item");
    f->parametrosPesquisa.ResultField = 1;
    f->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const auto answer = f->Open();
    read = ms(t);
    // -1 means no answer at all, as distinct from 0 for an empty one.
    return answer ? answer->size() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("db"));
    StandinServer::CreateDemo(folder);
    QSqlDatabase db = StandinServer::Connect(folder, QStringLiteral("bench"));
    // The recursion yields 1 before testing the limit: 3 gives codes 1, 2 and 3, but 0 still gives
    // one row.
    StandinServer::RunScript(
        db, QStringLiteral("CREATE TABLE talma_pec.bench_item (codigo INTEGER, nome VARCHAR2(40), ativo INTEGER);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                           " INSERT INTO talma_pec.bench_item SELECT i, 'Fornecedor ' || i, 1 FROM n;")
                .arg(rows));
    Library_Load();
    Library_DBSync(&db);
    F_PesquisaGlobal5Report->resize(526, 380);

    std::printf("== report search, multiple selection over %d rows\n", rows);
    QElapsedTimer t;
    double shown = 0, all = 0, invert = 0, read = 0;
    const qsizetype ticked = run(
        [&](TF_PesquisaGlobal5Report *f, QElapsedTimer &timer) {
            timer.restart();
            f->b_SelecionarTodos->click();
            all = ms(timer);
        },
        t, shown, read);
    std::printf("%-34s %10.1f ms\n", "open and first listing", shown);
    std::printf("%-34s %10.1f ms\n", "select all", all);
    std::printf("%-34s %10.1f ms  (%lld values)\n", "accept and read the ticked values", read, (long long)ticked);

    // Overwrites shown and read, so the first run's figures have to be printed before this call.
    const qsizetype inverted = run(
        [&](TF_PesquisaGlobal5Report *f, QElapsedTimer &timer) {
            // The tick is posted before the timer restarts, keeping the edit out of the invert
            // figure.
            f->Query->GotoBookmark(1);
            f->Query->Edit();
            f->Query->FieldByName(QStringLiteral("SEL")).SetAsString(QStringLiteral("1"));
            f->Query->Post();
            timer.restart();
            f->b_InverterSelecao->click();
            invert = ms(timer);
        },
        t, shown, read);
    std::printf("%-34s %10.1f ms\n", "invert (one row ticked before)", invert);
    std::printf("%-34s %10.1f ms  (%lld values)\n", "accept and read the ticked values", read, (long long)inverted);
    std::printf("%-34s %10ld KB\n", "peak resident memory", peakKb());
    Library_LibExit();
    Library_Unload();
    // The library holds the address passed to Library_DBSync, so the connection is closed only
    // after unloading.
    db.close();
    return 0;
}
