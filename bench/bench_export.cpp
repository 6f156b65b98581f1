// exportar_excel2 of a large query: time and peak memory, each step in a process of its own so the
// peak is the export's alone.
//   bench_export create DB_FOLDER ROWS   the demo database with ROWS rows x 10 columns to export
//   bench_export export DB_FOLDER OUT    exportar_excel2 of every row into OUT (.xlsx)
//   bench_export floor SHEET.xml         the floor: zlib deflating the sheet's XML alone, as the
//                                        workbook's zip does (default level, raw deflate)
#include "demo/shared/StandinDemo.h"
#include "forms/C_Print_Form5.h"
#include "library/Library.h"
#include "platform/app/Dialogs.h"
#include "platform/db/TQuery.h"
#include "standin/StandinServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <cstdio>
#include <sys/resource.h>
#include <vector>
#include <zlib.h>

namespace {

// Processor time of the whole process so far (every thread), in ms.
double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

int create(const QString &folder, int rows)
{
    StandinServer::CreateDemo(folder);
    QSqlDatabase db = StandinServer::Connect(folder, QStringLiteral("bench"));
    StandinServer::RunScript(
        db, QStringLiteral(
                "CREATE TABLE talma.bench_export (c1 VARCHAR2(40), c2 NUMBER, c3 INTEGER, c4 DATE, c5 VARCHAR2(40),"
                " c6 NUMBER, c7 INTEGER, c8 NUMBER, c9 VARCHAR2(40), c10 NUMBER);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                " INSERT INTO talma.bench_export SELECT 'Carcaça ' || i, i * 1.25, i, date('2020-01-01', '+' || (i % "
                "3000) || ' days'),"
                " 'Lote ' || (i % 97), i / 7.0, i % 1000, i * 0.001, 'Câmara ' || (i % 12), i * 3.5 FROM n;")
                .arg(rows));
    db.close();
    return 0;
}

int exportRows(const QString &folder, const QString &out)
{
    QSqlDatabase db = StandinServer::Connect(folder, QStringLiteral("bench"));
    Library_Load();
    Library_DBSync(&db);
    Dialogs::SetHandler([](const Dialogs::Request &) { return int(Dialogs::No); });
    {
        TQuery q;
        q.SQL().Add(QStringLiteral("select * from talma.bench_export"));
        TF_Print_Form5 form;
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMilliseconds();
        q.Open();
        form.exportar_excel2(q, out);
        // wall time, and processor time: the sheet is compressed on a second thread
        std::printf("  exportar_excel2 (C++)                  %8.0f ms   peak %6.1f MB   (%.0f ms of processor time)\n",
                    double(t.nsecsElapsed()) / 1e6, peakMegabytes(), cpuMilliseconds() - cpu);
    }
    Library_Unload();
    db.close();
    return 0;
}

int floor(const QString &xml)
{
    QFile in(xml);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    QElapsedTimer t;
    t.start();
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> chunk(1 << 16), packed(1 << 17);
    qint64 read = 0, written = 0;
    for (;;) {
        read = in.read(reinterpret_cast<char *>(chunk.data()), qint64(chunk.size()));
        const int flush = read <= 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = chunk.data();
        z.avail_in = uInt(qMax<qint64>(read, 0));
        do {
            z.next_out = packed.data();
            z.avail_out = uInt(packed.size());
            deflate(&z, flush);
            written += qint64(packed.size() - z.avail_out);
        } while (z.avail_out == 0);
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&z);
    std::printf("  floor (zlib deflate of the sheet XML)  %8.0f ms   peak %6.1f MB   (%lld bytes of XML to %lld)\n",
                double(t.nsecsElapsed()) / 1e6, peakMegabytes(), static_cast<long long>(in.size()),
                static_cast<long long>(written));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "create" && argc == 4)
        return create(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    if (mode == "export" && argc == 4)
        return exportRows(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (mode == "floor" && argc == 3)
        return floor(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: bench_export create DB ROWS | export DB OUT.xlsx | floor SHEET.xml\n");
    return 2;
}
