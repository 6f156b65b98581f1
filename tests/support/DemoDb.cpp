/*
 * Builds a throwaway demo database and binds the library to it for a test. DemoDb creates the
 * database in its temporary folder and keeps one named connection, through which the set-up SQL
 * and the hand-over rows go. LoadedLibrary must exist before a BoundSession, whose constructor
 * writes those rows and then has the library read the connection, and whose destructor lets that
 * connection go while DemoDb still holds it.
 */
#include "tests/support/DemoDb.h"

#include "demo/shared/ProgramText.h"
#include "demo/shared/StandinDemo.h"
#include "library/Library.h"
#include "library/U_Datamodule_Library.h"
#include "platform/db/TDatabase.h"
#include "standin/StandinServer.h"

#include <QSqlQuery>
#include <QTest>

DemoDb::DemoDb()
{
    static int counter = 0;
    m_name = QStringLiteral("test-host-%1").arg(++counter);
    StandinServer::CreateDemo(Folder());
    m_db = StandinServer::Connect(Folder(), m_name);
}

DemoDb::~DemoDb()
{
    m_db.close();
    // Qt wants no handle left on a connection when its name is removed, so the member is emptied
    // first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QString DemoDb::Folder() const { return m_dir.filePath(QStringLiteral("db")); }

void DemoDb::Exec(const QString &sql, const QVariantList &binds) { StandinServer::Exec(m_db, sql, binds); }

QVariant DemoDb::Scalar(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = StandinServer::Exec(m_db, sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

void DemoDb::HandOver(const QList<QPair<QString, QVariant>> &rows)
{
    // Rows are numbered from 1 in list order: a first pair named LANGUAGE is stored as
    // *BDE*LANGUAGE with n_value 1.
    int n = 0;
    for (const auto &row : rows)
        Exec(QStringLiteral("INSERT INTO talma.talma_session (name, c_value, n_value) VALUES (?, ?, ?)"),
             {QStringLiteral("*BDE*") + row.first, row.second, ++n});
}

LoadedLibrary::LoadedLibrary()
{
    StandinServer::InstallEmbeddedOpener();
    Library_Load();
}

LoadedLibrary::~LoadedLibrary() { Library_Unload(); }

BoundSession::BoundSession(DemoDb &db, int language)
{
    ProgramText::SetLanguage(language);
    db.HandOver({{QStringLiteral("LANGUAGE"), language}, {QStringLiteral("DEFAULT COMPANY"), 1}});
    Library_DBSync(db.Handle());
}

BoundSession::~BoundSession()
{
    ProgramText::SetLanguage(1);
    DataModule_Library->Database1->SetHandle(nullptr);
}
