// exportar_excel2 of a large query: time and peak memory. Prints the database folder it made so the
// peer can read the same rows.
#include "demo/server/StandinServer.h"
#include "forms/C_Print_Form5.h"
#include "library/Library.h"
#include "platform/Dialogs.h"
#include "platform/db/TQuery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_export DB_FOLDER ROWS OUT.xlsx\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int rows = QByteArray(argv[2]).toInt();
    StandinServer::CreateDemo(folder);
    QSqlDatabase db = StandinServer::Connect(folder, QStringLiteral("bench"));
    StandinServer::RunScript(db, QStringLiteral(
        "CREATE TABLE talma.bench_export (c1 VARCHAR2(40), c2 NUMBER, c3 INTEGER, c4 DATE, c5 VARCHAR2(40),"
        " c6 NUMBER, c7 INTEGER, c8 NUMBER, c9 VARCHAR2(40), c10 NUMBER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
        " INSERT INTO talma.bench_export SELECT 'Carcaça ' || i, i * 1.25, i, date('2020-01-01', '+' || (i % 3000) || ' days'),"
        " 'Lote ' || (i % 97), i / 7.0, i % 1000, i * 0.001, 'Câmara ' || (i % 12), i * 3.5 FROM n;").arg(rows));
    Library_Load();
    Library_DBSync(&db);
    Dialogs::SetHandler([](const Dialogs::Request &) { return int(Dialogs::No); });
    {
        TQuery q;
        q.SQL().Add(QStringLiteral("select * from talma.bench_export"));
        TF_Print_Form5 form;
        QElapsedTimer t;
        t.start();
        q.Open();
        form.exportar_excel2(q, QString::fromLocal8Bit(argv[3]));
        const double ms = double(t.nsecsElapsed()) / 1e6;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("exportar_excel2 (C++/libxlsxwriter): %d rows x 10 columns in %.0f ms, peak memory %.1f MB\n", rows, ms,
                    double(usage.ru_maxrss) / 1024.0);
    }
    Library_Unload();
    db.close();
    return 0;
}
