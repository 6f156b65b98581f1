// The second lookup dialog over a large supplier list:
//   bench_pesquisa ROWS   prints how long the dialog takes to show its first rows, how long a
//                         "Contendo" search takes to show its first rows (a frequent and a rare value),
//                         and how long Ctrl+End takes to read every row and show the last one
#include "demo/shared/StandinDemo.h"
#include "library/Library.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"
#include "search/C_PesquisaGlobal2.h"
#include "standin/StandinServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

// Runs once the dialog is on screen, from inside its modal loop.
void whenShown(const std::function<void()> &action)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (QApplication::activeModalWidget() != F_PesquisaGlobal2)
            return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(0);
}

// Paints the grid now; returns how many rows are then on screen.
int paintGrid()
{
    TDBGrid *grid = F_PesquisaGlobal2->DBGrid1;
    grid->viewport()->repaint();
    const int last = grid->rowAt(grid->viewport()->height() - 1);
    return last >= 0 ? last + 1 : grid->QueryModel()->rowCount();
}

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000000;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("db"));
    StandinServer::CreateDemo(folder);
    QSqlDatabase db = StandinServer::Connect(folder, QStringLiteral("bench"));
    {
        // the demo's 3,000 suppliers, repeated with new codes up to the wanted size
        QSqlQuery q(db);
        q.exec(
            QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 3001 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                           "INSERT INTO talma_pec.fornecedor_gado SELECT x, f.nome, f.propriedade, f.municipio, f.uf, "
                           "f.cpf_cnpj, f.ativo FROM n JOIN talma_pec.fornecedor_gado f "
                           "ON f.codigo_fornecedor = 1 + (x - 1) % 3000 WHERE x <= %1")
                .arg(rows));
    }
    StandinServer::InstallEmbeddedOpener();
    Library_Load();
    Library_DBSync(&db);

    const QString sql =
        QStringLiteral("select codigo_fornecedor \"CODIGO\", nome \"NOME\", propriedade \"PROPRIEDADE\", "
                       "municipio \"MUNICIPIO\", uf \"UF\" from talma_pec.fornecedor_gado");
    int floorRows = 0;
    double floorMs = 0;
    {
        // the floor of Ctrl+End: the same rows read into a query's row cache with no grid
        TQuery floor;
        floor.SQL().Assign({sql});
        QElapsedTimer timer;
        timer.start();
        floor.Open();
        floorRows = floor.RecordCount();
        floorMs = ms(timer);
    }
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    QElapsedTimer timer;
    double open = 0, frequent = 0, rare = 0, last = 0;
    int shown = 0, frequentRows = 0, rareRows = 0, lastRow = -1;
    whenShown([&] {
        shown = paintGrid();
        open = ms(timer);
        const auto search = [&](const QString &value, int &visible) {
            f->Word_Search->setText(value);
            QElapsedTimer t;
            t.start();
            f->B_Pesquisa->click();
            visible = paintGrid();
            return ms(t);
        };
        frequent = search(QStringLiteral("sant"), frequentRows);
        rare = search(QStringLiteral("nenhum fornecedor"), rareRows);
        // every row again, then Ctrl+End in the grid
        f->Word_Search->clear();
        f->B_Pesquisa->click();
        QElapsedTimer t;
        t.start();
        QKeyEvent ctrlEnd(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(f->DBGrid1, &ctrlEnd);
        paintGrid();
        last = ms(t);
        lastRow = f->Query->RecNo() + 1;
        f->B_Cancela->click();
    });
    timer.start();
    f->Open(sql, 1, 2, 1, pgWordSearch);
    std::printf("lookup over %d suppliers: %d rows on screen %.1f ms after Open\n", rows, shown, open);
    std::printf("  \"Contendo\" sant (frequent): %d rows on screen %.1f ms after the click\n", frequentRows, frequent);
    std::printf("  \"Contendo\" with no match (reads the whole table): %.1f ms\n", rare);
    std::printf("  Ctrl+End: row %d of %d current and on screen %.1f ms after the key\n", lastRow, rows, last);
    std::printf("  (floor, measured first: %d rows read into a query with no grid in %.1f ms)\n", floorRows, floorMs);
    Library_LibExit();
    Library_Unload();
    return 0;
}
