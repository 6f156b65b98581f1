// A program that writes a workbook of many rows through one of the print form's spreadsheet
// exports, run as a child process by the tests that stop it at a step of its file work.
//
//   test-export-host typed|guessed DEMO_FOLDER TARGET ROWS
#include "forms/SpreadsheetExport.h"
#include "library/Library.h"
#include "platform/Exceptions.h"
#include "platform/db/TQuery.h"
#include "standin/StandinServer.h"

#include <QApplication>
#include <QSqlDatabase>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: test-export-host typed|guessed DEMO_FOLDER TARGET ROWS\n");
        return 2;
    }
    QApplication app(argc, argv);
    const bool typed = qstrcmp(argv[1], "typed") == 0;
    const QString target = QString::fromLocal8Bit(argv[3]);
    try {
        QSqlDatabase db = StandinServer::Connect(QString::fromLocal8Bit(argv[2]), QStringLiteral("export-host"));
        Library_Load();
        Library_DBSync(&db);
        {
            TQuery q;
            q.SQL().Add(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                       "select i, 'linha ' || i texto, i * 0.5 valor from n")
                            .arg(QString::fromLatin1(argv[4])));
            q.Open();
            if (typed)
                SpreadsheetExport::WriteTyped(q, target);
            else
                SpreadsheetExport::WriteGuessed(q, target, 0);
        }
        Library_Unload();
        db.close();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "test-export-host: %s\n", qPrintable(ExceptionMessage(e)));
        return 1;
    }
    return 0;
}
