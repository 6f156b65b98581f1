// The database layer on the embedded stand-in: the component's name and parameters, attaching a host's
// connection, own connections, queries and fields, and the stand-in's Oracle-like behaviour.
#include "demo/server/StandinServer.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "tests/support/DemoDb.h"

#include <QTest>

namespace {
// A demo database attached as Data_Base for one test.
struct BoundDb {
    DemoDb demo;
    TDatabase db;
    BoundDb()
    {
        db.SetDatabaseName("Data_Base");
        db.SetHandle(demo.Handle());
    }
    ~BoundDb() { db.SetHandle(nullptr); }
};
} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { StandinServer::InstallEmbeddedOpener(); }
    void nameResolvesWithoutCase();
    void paramsLookupAndReplacement();
    void handleChecks();
    void detachLeavesHostConnectionOpen();
    void afterConnectOnlyOnOwnConnection();
    void queryReadsRowsAndFields();
    void sqlChangeClosesQuery();
    void failuresCarryServerText_data();
    void failuresCarryServerText();
    void blockRunsEveryStatement();
    void cachedEditsNeverReachDatabase();
    void oracleLikeBehaviour_data();
    void oracleLikeBehaviour();
    void serverClockOffset();
    void fieldTexts_data();
    void fieldTexts();
    void dateTimesAreWallClock();
    void valueErrorsQuoteShortly_data();
    void valueErrorsQuoteShortly();
};

void TestDatabase::nameResolvesWithoutCase()
{
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    QCOMPARE(TDatabase::Find("data_base"), &db);
    QCOMPARE(TDatabase::Find("DATA_BASE"), &db);
    QVERIFY(!TDatabase::Find("other"));
}

void TestDatabase::paramsLookupAndReplacement()
{
    DemoDb demo;
    TDatabase db;
    db.SetParams({"SERVER NAME=A", "language=2", "LANGUAGE=3", "EMPTY="});
    QCOMPARE(db.Params().Values("Language"), QString("2")); // first match, case ignored
    QCOMPARE(db.Params().Values("empty"), QString(""));
    QCOMPARE(db.Params().Values("missing"), QString());
    db.SetHandle(demo.Handle());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.SetParams({"X=1"}));
    db.SetHandle(nullptr);
    db.SetParamsText("A=1\r\nB=2\r\n");
    QCOMPARE(db.Params().Lines(), QStringList({"A=1", "B=2"}));
}

void TestDatabase::handleChecks()
{
    DemoDb demo;
    TDatabase db;
    QSqlDatabase invalid;
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.SetHandle(&invalid));
    QSqlDatabase closed = QSqlDatabase::addDatabase("QSQLITE", "closed-one");
    try {
        db.SetHandle(&closed);
        QFAIL("a closed connection was accepted");
    } catch (const EDatabaseError &e) {
        QVERIFY(e.Message().contains("not open"));
    }
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase("closed-one");
    // a connection object that this process no longer knows: owned by a different session
    QSqlDatabase stale = StandinServer::Connect(demo.Folder(), "stale-one");
    QSqlDatabase copy = stale;
    stale = QSqlDatabase();
    QSqlDatabase::removeDatabase("stale-one");
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.SetHandle(&copy));
}

void TestDatabase::detachLeavesHostConnectionOpen()
{
    DemoDb demo;
    TDatabase db;
    db.SetDatabaseName("Detach_Base");
    db.SetHandle(demo.Handle());
    TQuery q;
    q.DatabaseName = "detach_base";
    q.SQL().Add("select 1 one from dual");
    q.Open();
    QVERIFY(q.Active());
    db.SetHandle(nullptr);
    QVERIFY(!q.Active()); // datasets close with the detach
    QVERIFY(demo.Db().isOpen());
}

void TestDatabase::afterConnectOnlyOnOwnConnection()
{
    DemoDb demo;
    TDatabase db;
    db.SetDatabaseName("Own_Base");
    int calls = 0;
    db.AfterConnect = [&](TDatabase *sender) {
        ++calls;
        QCOMPARE(sender, &db);
    };
    db.SetHandle(demo.Handle());
    TQuery q;
    q.DatabaseName = "Own_Base";
    q.SQL().Add("select 1 one from dual");
    q.Open();
    QCOMPARE(calls, 0);
    db.SetHandle(nullptr);
    db.SetParams({"SERVER NAME=" + demo.Folder()});
    q.Open();
    QCOMPARE(calls, 1);
    QCOMPARE(q.FieldByName("ONE").AsInteger(), 1);
    q.Close();
    q.Open(); // the connection stays: no second after-connect
    QCOMPARE(calls, 1);
    db.Close();
}

void TestDatabase::queryReadsRowsAndFields()
{
    BoundDb bound;
    TQuery q;
    q.SQL().Add("select id_especie_gado, descricao, ativo from talma_pec.especie_gado");
    q.SQL().Add(" where ativo = :ativo order by id_especie_gado");
    q.ParamByName("ATIVO").SetAsFloat(1);
    q.Open();
    QVERIFY(q.Active());
    QVERIFY(!q.IsEmpty());
    QCOMPARE(q.FieldCount(), 3);
    QCOMPARE(q.Fields(1).FieldName(), QString("descricao"));
    QStringList seen;
    for (q.First(); !q.Eof(); q.Next())
        seen << q.FieldByName("ID_ESPECIE_GADO").AsString() + ":" + q.FieldByName("Descricao").AsString();
    QCOMPARE(seen, QStringList({"1:MACHO", "2:FÊMEA", "10:NOVILHA", "11:NOVILHO PRECOCE"}));
    QCOMPARE(q.RecordCount(), 4);
    QCOMPARE(q.Fields(0).DataType(), TFieldType::Integer);
    try {
        q.FieldByName("NAO_EXISTE");
        QFAIL("absent field was found");
    } catch (const EDatabaseError &e) {
        QVERIFY(e.Message().contains("NAO_EXISTE"));
    }
    // large objects and nulls
    q.SQL().Clear();
    q.SQL().Add("select logotipo, codigo_empresa from talma_fis.empresa order by codigo_empresa");
    q.Open();
    QVERIFY(q.FieldByName("LOGOTIPO").AsBytes().startsWith("BM"));
    q.Next();
    QVERIFY(q.FieldByName("LOGOTIPO").IsNull());
    QVERIFY(q.FieldByName("LOGOTIPO").AsBytes().isEmpty());
    q.Next();
    QVERIFY(q.Eof());
    // an unset parameter is an error, not a silent null
    q.SQL().SetText("select * from dual where dummy = :nada");
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.Open());
}

void TestDatabase::sqlChangeClosesQuery()
{
    BoundDb bound;
    TQuery q;
    q.SQL().Add("select :a x from dual");
    q.ParamByName("a").SetAsString("keep");
    q.Open();
    q.SQL().Add("");
    QVERIFY(!q.Active());
    q.Open(); // the value of a parameter that remains is kept
    QCOMPARE(q.FieldByName("x").AsString(), QString("keep"));
}

void TestDatabase::failuresCarryServerText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing table") << "select * from talma.nao_existe" << "no such table: talma.nao_existe";
    QTest::newRow("role password") << "SET ROLE TALMA_USER IDENTIFIED BY \"WRONG\"" << "ORA-01979";
    QTest::newRow("syntax") << "selec 1 from dual" << "syntax error";
}

void TestDatabase::failuresCarryServerText()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    BoundDb bound;
    TQuery q;
    q.SQL().SetText(sql);
    try {
        q.ExecSQL();
        QFAIL("no error");
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.Message().contains(text), qPrintable(e.Message()));
    }
}

void TestDatabase::blockRunsEveryStatement()
{
    BoundDb bound;
    DemoDb &demo = bound.demo;
    demo.Exec("insert into talma_fis.inconsistencia_pendente (codigo_empresa, descricao_erro) values (1, 'x')");
    TQuery q;
    q.SQL().SetText("BEGIN  TALMA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    q.ExecSQL();
    QCOMPARE(demo.Scalar("select count(*) from talma_fis.inconsistencia_contabilizacao").toInt(), 1);
    q.SQL().SetText("BEGIN  TALMA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE TALMA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    q.ExecSQL();
    QCOMPARE(demo.Scalar("select count(*) from talma_fis.inconsistencia_contabilizacao").toInt(), 0);
    QCOMPARE(demo.Scalar("select count(*) from talma_fis.inconsistencia_pendente").toInt(), 0);
    q.SQL().SetText("BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa").SetAsFloat(2);
    q.ExecSQL();
    QCOMPARE(demo.Scalar("select \"talma.pkg_talma.get_empresa\"()").toInt(), 2);
}

void TestDatabase::cachedEditsNeverReachDatabase()
{
    BoundDb bound;
    DemoDb &demo = bound.demo;
    TQuery q;
    q.SQL().SetText("select descricao from talma_pec.idade order by id_idade");
    q.Open();
    q.Edit();
    q.FieldByName("descricao").SetAsString("MUDADO");
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.Post()); // not a cached-updates query
    q.Cancel();
    q.CachedUpdates = true;
    const auto mark = q.GetBookmark();
    q.Edit();
    q.FieldByName("descricao").SetAsString("MUDADO");
    q.Next(); // moving posts into the row cache
    q.GotoBookmark(mark);
    QCOMPARE(q.FieldByName("descricao").AsString(), QString("MUDADO"));
    QCOMPARE(demo.Scalar("select descricao from talma_pec.idade where id_idade = 1").toString(), QString("DENTE DE LEITE"));
}

void TestDatabase::oracleLikeBehaviour_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LIKE is case-sensitive") << "select count(*) n from talma_pec.especie_gado where descricao like 'macho%'" << "0";
    QTest::newRow("UPPER maps accents") << "select upper('fêmea ção') n from dual" << "FÊMEA ÇÃO";
    QTest::newRow("LOWER maps accents") << "select lower('FÊMEA') n from dual" << "fêmea";
    QTest::newRow("code point order") << "select group_concat(c, '') n from (select 'b' c from dual union all select 'Z' from dual union all select 'É' from dual union all select 'a' from dual order by c)" << "ZabÉ";
    QTest::newRow("whole number as text") << "select 'xF5' || id_especie_gado n from talma_pec.especie_gado where id_especie_gado = 10" << "xF510";
    QTest::newRow("user") << "select user n from dual" << "CLASSIFICADOR";
}

void TestDatabase::oracleLikeBehaviour()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    BoundDb bound;
    TQuery q;
    q.SQL().SetText(sql);
    q.Open();
    QCOMPARE(q.FieldByName("n").AsString(), expected);
}

void TestDatabase::serverClockOffset()
{
    BoundDb bound;
    TQuery q;
    q.SQL().SetText("SELECT SYSDATE \"Data\" FROM DUAL");
    StandinServer::SetClockOffset(3 * 3600);
    q.Open();
    const double ahead = (DateTime::ToDays(q.FieldByName("Data").AsDateTime()) - DateTime::ToDays(QDateTime::currentDateTime())) * 86400;
    StandinServer::SetClockOffset(0);
    QVERIFY2(qAbs(ahead - 3 * 3600) <= 2, qPrintable(QString::number(ahead)));
    QCOMPARE(q.FieldByName("Data").DataType(), TFieldType::DateTime);
}

void TestDatabase::fieldTexts_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole number") << "NUMBER" << "100000.0" << "100000";
    QTest::newRow("CNPJ-sized number") << "NUMBER" << "12345678000195.0" << "12345678000195";
    QTest::newRow("beyond 1e15") << "NUMBER" << "1e16" << "10000000000000000";
    QTest::newRow("fraction") << "NUMBER" << "142.35" << "142.35";
    QTest::newRow("small fraction") << "NUMBER" << "0.00001" << "0.00001";
    QTest::newRow("whole beyond 2^53") << "INTEGER" << "9007199254740993" << "9007199254740993";
    QTest::newRow("date") << "DATE" << "'2024-05-17'" << "17/05/2024";
    // 4 November 2018 began at 01:00 in Sao Paulo: its 00:30 is still read as 00:30
    QTest::newRow("date-time on a saving start") << "DATE" << "'2018-11-04 00:30:00'" << "04/11/2018 00:30:00";
}

// Values as the system shows them: all digits, no exponent; dates as the database holds them.
void TestDatabase::fieldTexts()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, text);
    BoundDb bound;
    bound.demo.Exec(QStringLiteral("create table talma.valor (v %1)").arg(column));
    bound.demo.Exec(QStringLiteral("insert into talma.valor values (%1)").arg(value));
    TQuery q;
    q.SQL().SetText("select v from talma.valor");
    q.Open();
    QCOMPARE(q.FieldByName("v").AsString(), text);
}

// Date-times come out as wall-clock values and go in as such: a local, a UTC-tagged or an
// offset-tagged value is stored as its own reading, never moved by the machine's zone.
void TestDatabase::dateTimesAreWallClock()
{
    BoundDb bound;
    bound.demo.Exec("create table talma.momento (n INTEGER, v DATE)");
    const QDate savingStart(2018, 11, 4);
    const QList<QDateTime> written{DateTime::Wall(savingStart, QTime(0, 30)),
                                   QDateTime(QDate(2024, 5, 17), QTime(6, 45, 10)),
                                   QDateTime(QDate(2024, 5, 17), QTime(23, 0), Qt::OffsetFromUTC, 9 * 3600)};
    for (int i = 0; i < written.size(); ++i) {
        TQuery insert;
        insert.SQL().SetText("insert into talma.momento values (:n, :v)");
        insert.ParamByName("n").SetAsFloat(i);
        insert.ParamByName("v").SetAsDateTime(written[i]);
        insert.ExecSQL();
    }
    TQuery q;
    q.SQL().SetText("select v, '[' || v || ']' texto from talma.momento order by n");
    q.Open();
    const QStringList stored{"[2018-11-04 00:30:00]", "[2024-05-17 06:45:10]", "[2024-05-17 23:00:00]"};
    for (int i = 0; i < written.size(); ++i, q.Next()) {
        QCOMPARE(q.FieldByName("texto").AsString(), stored[i]);
        const QDateTime read = q.FieldByName("v").AsDateTime();
        QCOMPARE(read.date(), written[i].date());
        QCOMPARE(read.time(), written[i].time());
        QCOMPARE(read, DateTime::Wall(written[i]));
    }
    // a date the driver hands out as a date, and the day count of a wall-clock value
    QCOMPARE(DateTime::ToDays(DateTime::Wall(savingStart, QTime(12, 0))), 43408.5);
    QCOMPARE(DateTime::FromDays(43408.5), DateTime::Wall(savingStart, QTime(12, 0)));
}

void TestDatabase::valueErrorsQuoteShortly_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::newRow("long text") << "select replace(hex(zeroblob(100000)), '0', 'x') valor from dual"
                               << "'" + QString(40, 'x') + "…' (200000 characters) is not a valid integer value";
    QTest::newRow("beyond 32 bits") << "select 3000000000 valor from dual" << "'3000000000' is not a valid integer value";
    QTest::newRow("secret column") << "select 's3nh4-123' senha_usuario from dual"
                                   << "The value of field 'senha_usuario' is not a valid integer value";
}

// A bad value is quoted by a short prefix at most, and a secret's value not at all.
void TestDatabase::valueErrorsQuoteShortly()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    BoundDb bound;
    TQuery q;
    q.SQL().SetText(sql);
    q.Open();
    try {
        q.Fields(0).AsInteger();
        QFAIL("no failure");
    } catch (const EDatabaseError &e) {
        QCOMPARE(e.Message(), message);
    }
}

QTEST_MAIN(TestDatabase)
#include "test_database.moc"
