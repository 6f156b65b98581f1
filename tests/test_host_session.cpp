// What a host runs on its connection before it hands it over: on the Oracle server the role and the
// national-language parameters, then the company and the hand-over rows; on the embedded stand-in
// the company and the rows only.
#include "demo/shared/HostSession.h"
#include "tests/support/DemoDb.h"
#include "tests/support/OdbcDsn.h"
#include "tests/support/SqlTrace.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QTest>

namespace {

const QList<QPair<QString, QString>> kHandOver = {{QStringLiteral("LANGUAGE"), QStringLiteral("3")},
                                                  {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("2")}};

// Sets (or, with a null value, removes) an environment variable for one test.
struct Environment {
    QByteArray name;
    Environment(const char *n, const QByteArray &value) : name(n)
    {
        if (value.isNull())
            qunsetenv(n);
        else
            qputenv(n, value);
    }
    ~Environment() { qunsetenv(name.constData()); }
};

int handOverRows(DemoDb &db)
{
    return db.Scalar("select count(*) from talma.talma_session where name like '*BDE*%'").toInt();
}

} // namespace

class TestHostSession : public QObject {
    Q_OBJECT
private slots:
    void setUpByConnection_data();
    void setUpByConnection();
    void statementsInOrder_data();
    void statementsInOrder();
    void refusedRoleWritesNoRow_data();
    void refusedRoleWritesNoRow();
    void oracleConnectionGetsTheRole();
};

void TestHostSession::setUpByConnection_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<bool>("role");
    QTest::newRow("embedded stand-in") << "QSQLITE" << false;
    QTest::newRow("Oracle through ODBC") << "QODBC" << true;
}

void TestHostSession::setUpByConnection()
{
    QFETCH(QString, driver);
    QFETCH(bool, role);
    {
        const QSqlDatabase db = QSqlDatabase::addDatabase(driver, "setup");
        QCOMPARE(HostSession::SetUpFor(db) == HostSession::SessionSetUp::RoleAndLanguage, role);
    }
    QSqlDatabase::removeDatabase("setup");
}

// The statements that reach the server, in order (the stand-in runs the role and language set-up as
// Oracle would, checking the role's password).
void TestHostSession::statementsInOrder_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<QStringList>("expected");
    const QStringList company{"set_empresa", "delete from talma.talma_session", "insert into talma.talma_session",
                              "insert into talma.talma_session"};
    QTest::newRow("company only") << false << company;
    QTest::newRow("role and language first") << true << QStringList{"set_role", "set_nls_parameters"} + company;
}

void TestHostSession::statementsInOrder()
{
    QFETCH(bool, full);
    QFETCH(QStringList, expected);
    const Environment server("TALMA_STANDIN_ROLE_PASSWORD", "K7Q2");
    const Environment host("TALMA_DATABASE_ROLE_PASSWORD", "K7Q2");
    DemoDb db;
    SqlTrace trace(db.Db());
    HostSession::Prepare(db.Db(), 2, kHandOver,
                         full ? HostSession::SessionSetUp::RoleAndLanguage : HostSession::SessionSetUp::CompanyOnly);
    int at = 0;
    for (const QString &step : expected) {
        const int found = trace.IndexOf(step, at);
        QVERIFY2(found >= 0, qPrintable(step + " after statement " + QString::number(at) + " in:\n" +
                                        trace.Statements().join('\n')));
        at = found + 1;
    }
    if (!full)
        QCOMPARE(trace.IndexOf("set_role"), -1);
    QCOMPARE(handOverRows(db), 2);
}

// A role the server refuses, or no role password at all, stops the session before any hand-over row.
void TestHostSession::refusedRoleWritesNoRow_data()
{
    QTest::addColumn<QByteArray>("password"); // null: not configured
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password") << QByteArray("ERRADA") << "ORA-01979";
    QTest::newRow("no password") << QByteArray() << "TALMA_DATABASE_ROLE_PASSWORD";
    QTest::newRow("a quote cannot be sent") << QByteArray("K7\"Q2") << "TALMA_DATABASE_ROLE_PASSWORD";
}

void TestHostSession::refusedRoleWritesNoRow()
{
    QFETCH(QByteArray, password);
    QFETCH(QString, message);
    const Environment server("TALMA_STANDIN_ROLE_PASSWORD", "K7Q2");
    const Environment host("TALMA_DATABASE_ROLE_PASSWORD", password);
    const Environment noFile("TALMA_CONFIG", "/nonexistent/talma.ini");
    DemoDb db;
    db.HandOver({{"LANGUAGE", 1}}); // rows of an earlier session stay as they were
    try {
        HostSession::Prepare(db.Db(), 1, kHandOver, HostSession::SessionSetUp::RoleAndLanguage);
        QFAIL("the session was prepared");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
    }
    QCOMPARE(handOverRows(db), 1);
}

// On an ODBC connection the host sends the role first (here to the SQLite ODBC driver, whose trace
// shows what it was handed; SQLite itself knows no roles and refuses the statement).
void TestHostSession::oracleConnectionGetsTheRole()
{
    const Environment host("TALMA_DATABASE_ROLE_PASSWORD", "K7Q2");
    OdbcDsn dsn;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", "oracle");
        db.setDatabaseName(dsn.Name());
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, HostSession::Prepare(db, 1, kHandOver));
        db.close();
    }
    QSqlDatabase::removeDatabase("oracle");
    QVERIFY2(dsn.Trace().contains("SET ROLE TALMA_USER IDENTIFIED BY"), qPrintable(dsn.Trace()));
    QVERIFY(!dsn.Trace().contains("SET_EMPRESA"));
}

QTEST_MAIN(TestHostSession)
#include "test_host_session.moc"
