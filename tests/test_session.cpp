// Session and company queries, and the hand-over of the host's parameters, private to each
// connection as to each session on the server.
#include "library/GlobalVars.h"
#include "library/U_Datamodule_Library.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/TStrings.h"
#include "standin/StandinServer.h"
#include "tests/support/DemoDb.h"

#include <QSqlQuery>
#include <QTest>

// init and cleanup run around every data row, so each starts with a fresh library and demo
// database. That lets rows drop tables or switch the current company without affecting the next
// one.
class TestSession : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void companyName_data();
    void companyName();
    void allCompaniesRunsNoQuery();
    void logo_data();
    void logo();
    void userCompanyAndClock();
    void handOver_data();
    void handOver();
    void handOverConsumesRows();
    void handOverFailsWithoutTable();
    void handOverPrivateToTheConnection();

private:
    std::unique_ptr<LoadedLibrary> m_lib;
    std::unique_ptr<DemoDb> m_demo;
};

void TestSession::init()
{
    m_lib = std::make_unique<LoadedLibrary>();
    m_demo = std::make_unique<DemoDb>();
    // DataModule_Library is used only after the library is loaded, and the handle needs m_demo, so
    // this comes last.
    DataModule_Library->Database1->SetHandle(m_demo->Handle());
}

void TestSession::cleanup()
{
    // The library goes first because Database1 still holds the handle of m_demo's connection,
    // which must not disappear under it.
    m_lib.reset();
    m_demo.reset();
}

// Codes of zero or below stand for all companies and give a fixed text, while a positive code with
// no company gives an empty name and no error. Only a to z are turned into capitals, so í, ç and ã
// stay small.
void TestSession::companyName_data()
{
    QTest::addColumn<double>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("capitals") << 1.0 << "FRIGORíFICO BOI DOURADO LTDA";
    QTest::newRow("accents kept") << 2.0 << "AçOUGUE RIBEIRãO";
    QTest::newRow("no such company") << 99.0 << "";
    QTest::newRow("zero") << 0.0 << "<Todas>";
    QTest::newRow("negative") << -1.0 << "<Todas>";
}

void TestSession::companyName()
{
    QFETCH(double, code);
    QFETCH(QString, name);
    QCOMPARE(GetNomeEmpresa(code), name);
}

void TestSession::allCompaniesRunsNoQuery()
{
    // with no connection at all, a query would fail
    DataModule_Library->Database1->SetHandle(nullptr);
    // With the handle gone, Database1 could still try to connect by its own parameters; a folder
    // that does not exist rules that out.
    DataModule_Library->Database1->SetParams({"SERVER NAME=/nonexistent/folder"});
    QCOMPARE(GetNomeEmpresa(0), QString("<Todas>"));
    QCOMPARE(GetNomeEmpresa(-1), QString("<Todas>"));
    // Proves the set-up: a real code does need the connection and fails, so the two answers above
    // came without one.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, GetNomeEmpresa(1));
}

// Each setup is one SQL statement run before the call. Whatever keeps a logo from being had, even
// a missing table, must end in an empty result and not in an exception.
void TestSession::logo_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("hasLogo");
    QTest::newRow("company with logo") << "select \"talma.pkg_talma.set_empresa\"(1)" << true;
    QTest::newRow("company without logo") << "select \"talma.pkg_talma.set_empresa\"(2)" << false;
    QTest::newRow("no current company") << "select 1" << false;
    QTest::newRow("unknown company") << "select \"talma.pkg_talma.set_empresa\"(99)" << false;
    // The where clause does two jobs: it calls set_empresa with 1, and its "or 1" makes the
    // condition true for each row whatever the call returns.
    QTest::newRow("corrupt bitmap") << "update talma_fis.empresa set logotipo = x'424d00ff00' where codigo_empresa = "
                                       "\"talma.pkg_talma.set_empresa\"(1) or 1"
                                    << false;
    QTest::newRow("table missing") << "drop table talma_fis.empresa" << false;
}

void TestSession::logo()
{
    QFETCH(QString, setup);
    QFETCH(bool, hasLogo);
    m_demo->Exec(setup);
    const auto image = GetLogotipoEmpresa();
    QCOMPARE(bool(image), hasLogo);
    if (image)
        QVERIFY(image->width() > 0 && image->height() > 0);
}

void TestSession::userCompanyAndClock()
{
    QCOMPARE(GetUsuarioBanco(), QString("CLASSIFICADOR"));
    // No company has been set yet, which reads as 0, and GetNomeEmpresa turns that into "<Todas>".
    QCOMPARE(GetEmpresaAtual().toInt(), 0);
    QCOMPARE(GetNomeEmpresa(GetEmpresaAtual().toDouble()), QString("<Todas>"));
    m_demo->Exec("select \"talma.pkg_talma.set_empresa\"(2)");
    QCOMPARE(GetEmpresaAtual().toInt(), 2);
    // toInt() would also accept a text or a double, so the type is checked separately.
    QCOMPARE(GetEmpresaAtual().typeId(), QMetaType::Int);
    const double now = DateTime::ToDays(QDateTime::currentDateTime());
    // Both times are in days, and a day has 86400 seconds, so the clocks may differ by less than
    // five seconds.
    QVERIFY(qAbs(GetDataHoraServidor() - now) < 5.0 / 86400);
}

// A row is taken only if its name begins with the marker in capitals; "left" lists the names that
// must remain in the table afterwards. Lines come in n_value order, so the first case, inserted as
// 2, 3, 1, comes out as 1, 2, 3.
void TestSession::handOver_data()
{
    QTest::addColumn<QStringList>("rows"); // name|value|n_value, value "<null>" for null
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("in n_value order") << QStringList{"*BDE*LANGUAGE|2|2", "*BDE*DEFAULT COMPANY|1|3",
                                                     "*BDE*SERVER NAME|TALMA|1"}
                                      << "SERVER NAME=TALMA\r\nLANGUAGE=2\r\nDEFAULT COMPANY=1\r\n"
                                      << QStringList{};
    QTest::newRow("marker stripped everywhere") << QStringList{"*BDE*LAN*BDE*GUAGE|3|1"} << "LANGUAGE=3\r\n"
                                                << QStringList{};
    QTest::newRow("text before the marker")
        << QStringList{"x*BDE*LANGUAGE|2|1", "*BDE*USER NAME|ANA|2"} << "USER NAME=ANA\r\n"
        << QStringList{"x*BDE*LANGUAGE"};
    QTest::newRow("lower-case marker") << QStringList{"*bde*LANGUAGE|2|1"} << "" << QStringList{"*bde*LANGUAGE"};
    // A null value still gives a line, with nothing after the equals sign.
    QTest::newRow("null value") << QStringList{"*BDE*PASSWORD|<null>|1"} << "PASSWORD=\r\n" << QStringList{};
    QTest::newRow("same name twice") << QStringList{"*BDE*LANGUAGE|3|2", "*BDE*LANGUAGE|2|1"}
                                     << "LANGUAGE=2\r\nLANGUAGE=3\r\n"
                                     << QStringList{};
    QTest::newRow("no rows") << QStringList{} << "" << QStringList{};
}

void TestSession::handOver()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, text);
    QFETCH(QStringList, left);
    for (const QString &row : rows) {
        // The fields are cut at each '|', so no name or value in the table above may contain one.
        const QStringList p = row.split('|');
        m_demo->Exec("insert into talma.talma_session values (?, ?, ?)",
                     {p[0], p[1] == "<null>" ? QVariant() : QVariant(p[1]), p[2].toInt()});
    }
    const QString got = GetParametrosSessaoBDE();
    QCOMPARE(got, text);
    TStrings lines;
    lines.SetText(got);
    // Repeated names are not merged. Values() finds the name regardless of case and returns the
    // first match, so the row with the lower n_value wins.
    if (text.startsWith("LANGUAGE=2\r\nLANGUAGE=3"))
        QCOMPARE(lines.Values("language"), QString("2"));
    QStringList remaining;
    // Uses the demo's own connection, since the rows are visible only there.
    QSqlQuery q(m_demo->Db());
    q.exec("select name from talma.talma_session order by name");
    while (q.next())
        remaining << q.value(0).toString();
    QCOMPARE(remaining, left);
}

// Reading deletes the rows taken, so a second call finds nothing and returns an empty text.
void TestSession::handOverConsumesRows()
{
    m_demo->HandOver({{"LANGUAGE", "2"}});
    QCOMPARE(GetParametrosSessaoBDE(), QString("LANGUAGE=2\r\n"));
    QCOMPARE(GetParametrosSessaoBDE(), QString());
}

// Unlike the logo, a missing table is not passed over here: the error reaches the caller and names
// the table.
void TestSession::handOverFailsWithoutTable()
{
    m_demo->Exec("drop table talma.talma_session");
    try {
        GetParametrosSessaoBDE();
        QFAIL("no error");
    } catch (const EDatabaseError &e) {
        QVERIFY(e.Message().contains("talma_session"));
    }
}

// Two hosts on one database folder, each on its own connection: each reads and deletes only the rows
// it wrote (English for one, Spanish for the other), and a connection's rows go when it closes.
void TestSession::handOverPrivateToTheConnection()
{
    auto count = [](QSqlDatabase &db) {
        QSqlQuery q = StandinServer::Exec(db, "select count(*) from talma.talma_session");
        // -1 sets a count that returned no row apart from an empty table.
        return q.next() ? q.value(0).toInt() : -1;
    };
    {
        QSqlDatabase other = StandinServer::Connect(m_demo->Folder(), "outro-host");
        StandinServer::Exec(other, "insert into talma.talma_session values ('*BDE*LANGUAGE', '2', 1)");
        m_demo->HandOver({{"LANGUAGE", "3"}, {"USER NAME", "ANA"}});
        QCOMPARE(count(m_demo->Db()), 2);
        QCOMPARE(count(other), 1);
        QCOMPARE(GetParametrosSessaoBDE(), QString("LANGUAGE=3\r\nUSER NAME=ANA\r\n"));
        QCOMPARE(count(other), 1); // untouched by the other host's hand-over
        // Detaches Database1 before attaching the next connection, so each hand-over starts from a
        // newly set handle.
        auto bindTo = [](QSqlDatabase *db) {
            DataModule_Library->Database1->SetHandle(nullptr);
            DataModule_Library->Database1->SetHandle(db);
        };
        bindTo(&other);
        QCOMPARE(GetParametrosSessaoBDE(), QString("LANGUAGE=2\r\n"));
        // Database1 must let go of the other connection before that one is closed and its variable
        // goes out of scope.
        bindTo(m_demo->Handle());
        // Left unread on purpose: this row has to vanish because its connection closes, not
        // because a hand-over deleted it.
        StandinServer::Exec(other, "insert into talma.talma_session values ('*BDE*LANGUAGE', '1', 1)");
        other.close();
    }
    // Comes after the inner block, because Qt wants no QSqlDatabase object still using a
    // connection when it is removed.
    QSqlDatabase::removeDatabase("outro-host");
    QSqlDatabase again = StandinServer::Connect(m_demo->Folder(), "de-novo");
    QCOMPARE(count(again), 0);
    again.close();
    // Assigning an empty object drops the reference for the same reason, as this variable is still
    // in scope.
    again = QSqlDatabase();
    QSqlDatabase::removeDatabase("de-novo");
}

QTEST_MAIN(TestSession)
#include "test_session.moc"
