// The database layer on the embedded stand-in: the component's name and parameters, attaching a host's
// connection, own connections, queries and fields, and the stand-in's Oracle-like behaviour.
#include "demo/shared/HostSession.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "standin/StandinServer.h"
#include "tests/support/DemoDb.h"
#include "tests/support/OdbcDsn.h"
#include "tests/support/SqlTrace.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QTest>
#include <memory>

namespace {
// A demo database attached as Data_Base for one test.
struct BoundDb {
    // Declared before db and so destroyed after it: the connection outlives the object attached to
    // it.
    DemoDb demo;
    TDatabase db;
    BoundDb()
    {
        // Tests built on BoundDb leave their queries' DatabaseName unset and reach the database
        // under this name.
        db.SetDatabaseName("Data_Base");
        db.SetHandle(demo.Handle());
    }
    // Detaches while demo still exists, as a destructor's body runs before the members are
    // destroyed.
    ~BoundDb() { db.SetHandle(nullptr); }
};

// One data source of the SQLite ODBC driver for the whole test process (ODBC reads its set-up from
// the environment the first time it is used).
OdbcDsn &odbc()
{
    // Made at the first call and kept until the process ends, so each caller gets the same data
    // source and the same trace.
    static OdbcDsn dsn;
    return dsn;
}

// A QODBC connection to the test's data source, removed when it goes.
struct OdbcConnection {
    QSqlDatabase db;
    // Registers the connection under the given name but doesn't open it; the test opens it if its
    // row needs ODBC.
    explicit OdbcConnection(const QString &name) : db(QSqlDatabase::addDatabase("QODBC", name))
    {
        db.setDatabaseName(odbc().Name());
    }
    ~OdbcConnection()
    {
        // The name is taken first because it is lost with the handle. Qt expects no QSqlDatabase
        // copy to be left when a connection is removed and warns if one is, so the member is
        // emptied before the removal.
        const QString name = db.connectionName();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};
} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    // Done once before the tests, as some of them let the library open a connection itself instead
    // of handing it one.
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
    void textReachesDriverAsWritten_data();
    void textReachesDriverAsWritten();
    void handedOverObjectMayGo();
    void closedConnectionFailsWithText();
    void odbcAccountQuoted_data();
    void odbcAccountQuoted();
    void standinDateArithmetic_data();
    void standinDateArithmetic();
    void standinSortsNullAsOracle();
    void standinBlocks();
    void standinRefusesRatherThanRunOther();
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
    // Find returns the live object itself, so the addresses are compared; an unknown name gives
    // null.
    QCOMPARE(TDatabase::Find("data_base"), &db);
    QCOMPARE(TDatabase::Find("DATA_BASE"), &db);
    QVERIFY(!TDatabase::Find("other"));
}

void TestDatabase::paramsLookupAndReplacement()
{
    DemoDb demo;
    TDatabase db;
    // "language" stands here twice in different case, to show which of the two a lookup returns.
    db.SetParams({"SERVER NAME=A", "language=2", "LANGUAGE=3", "EMPTY="});
    QCOMPARE(db.Params().Values("Language"), QString("2")); // first match, case ignored
    // Nothing after the "=" reads as empty text. QString's comparison treats null and empty alike,
    // so this and the next check accept either.
    QCOMPARE(db.Params().Values("empty"), QString(""));
    QCOMPARE(db.Params().Values("missing"), QString());
    db.SetHandle(demo.Handle());
    // Parameters can't be replaced while a connection is attached; the detach below makes it
    // possible again.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.SetParams({"X=1"}));
    db.SetHandle(nullptr);
    // Text is split at CR LF, and the line end after the last entry adds no empty third line.
    db.SetParamsText("A=1\r\nB=2\r\n");
    QCOMPARE(db.Params().Lines(), QStringList({"A=1", "B=2"}));
}

void TestDatabase::handleChecks()
{
    DemoDb demo;
    TDatabase db;
    // Default-constructed, so it has no driver behind it.
    QSqlDatabase invalid;
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.SetHandle(&invalid));
    // Registered with a real driver but never opened: valid, yet unusable.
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
    // This copy is kept on purpose while the name is removed below, which leaves a connection
    // object whose name Qt no longer has registered.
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
    // The query finds its database by name, here in other capitals than the name was set with.
    TQuery q;
    q.DatabaseName = "detach_base";
    q.SQL().Add("select 1 one from dual");
    q.Open();
    QVERIFY(q.Active());
    // Detaches with the query still open, the case in which a dataset could be left on a
    // connection it no longer has.
    db.SetHandle(nullptr);
    QVERIFY(!q.Active()); // datasets close with the detach
    // The connection is the host's, so detaching must not close it.
    QVERIFY(demo.Db().isOpen());
}

void TestDatabase::afterConnectOnlyOnOwnConnection()
{
    DemoDb demo;
    TDatabase db;
    db.SetDatabaseName("Own_Base");
    int calls = 0;
    // The handler counts its calls and checks that it is given the TDatabase it was set on.
    db.AfterConnect = [&](TDatabase *sender) {
        ++calls;
        QCOMPARE(sender, &db);
    };
    db.SetHandle(demo.Handle());
    TQuery q;
    q.DatabaseName = "Own_Base";
    q.SQL().Add("select 1 one from dual");
    q.Open();
    // Opening a query on an attached connection must not run the handler: the host made that
    // connection.
    QCOMPARE(calls, 0);
    db.SetHandle(nullptr);
    // With nothing attached, the library has to connect by itself, and SERVER NAME tells it to use
    // the demo's folder.
    db.SetParams({"SERVER NAME=" + demo.Folder()});
    // The same query with unchanged text; opening it now makes the library's own connection and
    // runs the handler once.
    q.Open();
    QCOMPARE(calls, 1);
    QCOMPARE(q.FieldByName("ONE").AsInteger(), 1);
    q.Close();
    q.Open(); // the connection stays: no second after-connect
    QCOMPARE(calls, 1);
    // Closes the library's own connection while the demo's folder still exists.
    db.Close();
}

void TestDatabase::queryReadsRowsAndFields()
{
    BoundDb bound;
    TQuery q;
    q.SQL().Add("select id_especie_gado, descricao, ativo from talma_pec.especie_gado");
    q.SQL().Add(" where ativo = :ativo order by id_especie_gado");
    // The text says :ativo and the lookup ATIVO, so parameter names match whatever their case.
    q.ParamByName("ATIVO").SetAsFloat(1);
    q.Open();
    QVERIFY(q.Active());
    QVERIFY(!q.IsEmpty());
    QCOMPARE(q.FieldCount(), 3);
    // The field keeps the name as the SELECT wrote it, while FieldByName below finds it in any
    // case.
    QCOMPARE(q.Fields(1).FieldName(), QString("descricao"));
    QStringList seen;
    for (q.First(); !q.Eof(); q.Next())
        seen << q.FieldByName("ID_ESPECIE_GADO").AsString() + ":" + q.FieldByName("Descricao").AsString();
    // Ordered as numbers: as text, 10 and 11 would come before 2.
    QCOMPARE(seen, QStringList({"1:MACHO", "2:FÊMEA", "10:NOVILHA", "11:NOVILHO PRECOCE"}));
    // Asked after the loop has reached the end, where the count must still be that of all rows.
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
    // "BM" are the first two bytes of a BMP image, so the bytes arrive untouched by any text
    // conversion.
    QVERIFY(q.FieldByName("LOGOTIPO").AsBytes().startsWith("BM"));
    q.Next();
    // The second company has no logo: the field is null, and its bytes read as empty without an
    // error.
    QVERIFY(q.FieldByName("LOGOTIPO").IsNull());
    QVERIFY(q.FieldByName("LOGOTIPO").AsBytes().isEmpty());
    q.Next();
    QVERIFY(q.Eof());
    // an unset parameter is an error, not a silent null
    q.SQL().SetText("select * from dual where dummy = :nada");
    // :nada is given no value, so Open must throw instead of comparing with null and finding no
    // row.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.Open());
}

void TestDatabase::sqlChangeClosesQuery()
{
    BoundDb bound;
    TQuery q;
    q.SQL().Add("select :a x from dual");
    q.ParamByName("a").SetAsString("keep");
    q.Open();
    // Even an empty line counts as a change of text, although the statement's meaning stays the
    // same.
    q.SQL().Add("");
    QVERIFY(!q.Active());
    q.Open(); // the value of a parameter that remains is kept
    QCOMPARE(q.FieldByName("x").AsString(), QString("keep"));
}

void TestDatabase::failuresCarryServerText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing table") << "select * from talma.nao_existe"
                                   << "no such table: talma.nao_existe";
    QTest::newRow("role password") << "SET ROLE TALMA_USER IDENTIFIED BY \"WRONG\""
                                   << "ORA-01979";
    QTest::newRow("syntax") << "selec 1 from dual"
                            << "syntax error";
}

void TestDatabase::failuresCarryServerText()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    BoundDb bound;
    TQuery q;
    q.SQL().SetText(sql);
    try {
        // ExecSQL serves every row, the SELECT among them, because the statement fails before
        // there are rows to read.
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
    // One pending row, so the first block has exactly one inconsistency to record.
    demo.Exec("insert into talma_fis.inconsistencia_pendente (codigo_empresa, descricao_erro) values (1, 'x')");
    TQuery q;
    // The uneven spacing, two blanks after BEGIN and none before END, must not disturb the block's
    // reading.
    q.SQL().SetText("BEGIN  TALMA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    q.ExecSQL();
    QCOMPARE(demo.Scalar("select count(*) from talma_fis.inconsistencia_contabilizacao").toInt(), 1);
    // A procedure call and a plain DELETE in one block; afterwards both tables must be empty.
    q.SQL().SetText("BEGIN  TALMA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                    "TALMA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    q.ExecSQL();
    QCOMPARE(demo.Scalar("select count(*) from talma_fis.inconsistencia_contabilizacao").toInt(), 0);
    QCOMPARE(demo.Scalar("select count(*) from talma_fis.inconsistencia_pendente").toInt(), 0);
    q.SQL().SetText("BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;");
    // A parameter inside a block is bound as in any other statement.
    q.ParamByName("empresa").SetAsFloat(2);
    q.ExecSQL();
    // The double quotes turn the dotted name into a single identifier, which is how SQLite can
    // call the function. It gives back the company that the block has just set.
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
    // Post must fail while CachedUpdates is off, as there is then no row cache to take the edit.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.Post()); // not a cached-updates query
    // Leaves the edit that could not be posted before the mode is switched.
    q.Cancel();
    q.CachedUpdates = true;
    // Taken before the edit, so the test can return to the changed row after moving off it.
    const auto mark = q.GetBookmark();
    q.Edit();
    q.FieldByName("descricao").SetAsString("MUDADO");
    q.Next(); // moving posts into the row cache
    q.GotoBookmark(mark);
    QCOMPARE(q.FieldByName("descricao").AsString(), QString("MUDADO"));
    // Read straight from the table: the query shows the new text while the database keeps the old
    // one.
    QCOMPARE(demo.Scalar("select descricao from talma_pec.idade where id_idade = 1").toString(),
             QString("DENTE DE LEITE"));
}

void TestDatabase::oracleLikeBehaviour_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // SQLite's LIKE ignores the case of ASCII letters by default and would count the row MACHO;
    // Oracle's does not, so 0 is expected.
    QTest::newRow("LIKE is case-sensitive")
        << "select count(*) n from talma_pec.especie_gado where descricao like 'macho%'"
        << "0";
    // SQLite's built-in upper() changes ASCII letters only and would leave the accented ones
    // small.
    QTest::newRow("UPPER maps accents") << "select upper('fêmea ção') n from dual"
                                        << "FÊMEA ÇÃO";
    QTest::newRow("LOWER maps accents") << "select lower('FÊMEA') n from dual"
                                        << "fêmea";
    // The code points are Z 90, a 97, b 98 and É 201, so a capital comes before the small letters
    // and the accented letter last.
    QTest::newRow("code point order")
        << "select group_concat(c, '') n from (select 'b' c from dual union all select 'Z' from dual union all select "
           "'É' from dual union all select 'a' from dual order by c)"
        << "ZabÉ";
    // The number must join the text as 10, not as 10.0.
    QTest::newRow("whole number as text")
        << "select 'xF5' || id_especie_gado n from talma_pec.especie_gado where id_especie_gado = 10"
        << "xF510";
    QTest::newRow("user") << "select user n from dual"
                          << "CLASSIFICADOR";
    QTest::newRow("schema.table.column")
        << "select talma_pec.especie_gado.descricao n from talma_pec.especie_gado where id_especie_gado = 1"
        << "MACHO";
    // Inside q'[...]' the apostrophe doesn't end the literal and :x is no parameter. If it were
    // taken for one, Open would fail for want of a value.
    QTest::newRow("q-quote literal") << "select q'[it's :x]' n from dual"
                                     << "it's :x";
    QTest::newRow("national literal") << "select N'fêmea' n from dual"
                                      << "fêmea";
    // 0.25 + 1.5 = 1.75. SQLite's own division of whole numbers would cut this to 0 + 1 = 1.
    QTest::newRow("division of whole numbers") << "select 1/4 + 3/2 n from dual"
                                               << "1.75";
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
    // Set before the query opens, since that is when SYSDATE is evaluated.
    StandinServer::SetClockOffset(3 * 3600);
    q.Open();
    // The difference is in days, so times 86400 it is in seconds: three hours are 0.125 days, or
    // 10800 seconds.
    const double ahead =
        (DateTime::ToDays(q.FieldByName("Data").AsDateTime()) - DateTime::ToDays(QDateTime::currentDateTime())) * 86400;
    // Put back before the checks, because a failed check leaves the function at once.
    StandinServer::SetClockOffset(0);
    // Two seconds are allowed for the time between the server's reading of the clock and the
    // test's.
    QVERIFY2(qAbs(ahead - 3 * 3600) <= 2, qPrintable(QString::number(ahead)));
    QCOMPARE(q.FieldByName("Data").DataType(), TFieldType::DateTime);
}

void TestDatabase::textReachesDriverAsWritten_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sent"); // what the driver must prepare (the query's lines end in CR LF)
    // a comment holding an apostrophe before a literal holding ":word": Qt's own scan would take the
    // literal's ":MI" and ":SS" for parameters
    QTest::newRow("QSQLITE (stand-in)")
        << "QSQLITE"
        << "select :empresa e, -- the company's code\n 'HH24:MI:SS' f /* it's :no */ from dual where :n = 1"
        << "select ? e, -- the company's code\r\n 'HH24:MI:SS' f /* it's :no */ from dual where ? = 1";
    // (the Debian SQLite ODBC driver counts "?" markers itself, knowing quotes but not comments: an
    // apostrophe in a comment is beyond it, so here the comments hold ":word"s only)
    QTest::newRow("QODBC (SQLite ODBC driver)")
        << "QODBC"
        << "-- the company code, :no\nselect :empresa e, 'HH24:MI:SS' f /* :no either */ from t where :n = 1"
        << "-- the company code, :no\r\nselect ? e, 'HH24:MI:SS' f /* :no either */ from t where ? = 1\r\n";
}

void TestDatabase::textReachesDriverAsWritten()
{
    QFETCH(QString, driver);
    QFETCH(QString, text);
    QFETCH(QString, sent);
    DemoDb demo;
    OdbcConnection odbcConnection("as-written");
    // Both rows share the code below through this reference; the ODBC connection is opened for its
    // own row alone.
    QSqlDatabase &connection = driver == "QODBC" ? odbcConnection.db : demo.Db();
    if (driver == "QODBC")
        QVERIFY2(connection.open(), qPrintable(connection.lastError().text()));
    // Attached before the query exists, so the preparation of its text is caught.
    SqlTrace trace(connection); // what SQLite prepares on the stand-in's handle
    {
        // An inner scope, so the query and the TDatabase are gone before the trace is read and
        // before the connection goes.
        TDatabase db;
        db.SetDatabaseName("Data_Base");
        db.SetHandle(&connection);
        TQuery q;
        q.SQL().SetText(text);
        // Just empresa and n get values. If a :no from a comment had been taken for a parameter,
        // it would have none and Open would fail.
        q.ParamByName("empresa").SetAsInteger(7);
        q.ParamByName("n").SetAsInteger(1);
        q.Open();
        QCOMPARE(q.FieldByName("e").AsInteger(), 7);
        // The literal comes back whole, so its ":MI" and ":SS" were not replaced.
        QCOMPARE(q.FieldByName("f").AsString(), QString("HH24:MI:SS"));
        q.Next();
        QVERIFY(q.Eof());
    }
    const QStringList prepared = driver == "QODBC" ? QStringList{odbc().Trace()} : trace.Statements();
    const QString marker = driver == "QODBC" ? "-- sqlite3_prepare_v2: " + sent : sent;
    bool found = false;
    for (const QString &p : prepared)
        found = found || (driver == "QODBC" ? p.contains(marker) : p == marker);
    QVERIFY2(found, qPrintable("not prepared as written; the driver saw:\n" + prepared.join("\n")));
}

void TestDatabase::handedOverObjectMayGo()
{
    DemoDb demo;
    TDatabase db;
    db.SetDatabaseName("Copy_Base");
    {
        // The QSqlDatabase object is freed at the end of this scope while the connection stays
        // registered, so TDatabase must not go on using the pointer it was given.
        const auto handle = std::make_unique<QSqlDatabase>(demo.Db()); // the host frees it at once
        db.SetHandle(handle.get());
    }
    // Reads through Handle() after the host's object is gone: it must still name the same
    // connection.
    QCOMPARE(db.Handle()->connectionName(), demo.Db().connectionName());
    TQuery q;
    q.DatabaseName = "copy_base";
    q.SQL().SetText("select descricao from talma_pec.especie_gado where id_especie_gado = 2");
    q.Open();
    QCOMPARE(q.FieldByName("descricao").AsString(), QString("FÊMEA"));
    db.SetHandle(nullptr);
    QVERIFY(demo.Db().isOpen());
}

void TestDatabase::closedConnectionFailsWithText()
{
    BoundDb bound;
    TQuery rows;
    rows.SQL().SetText("select nome from talma_pec.fornecedor_gado");
    rows.Open(); // reads rows as they are asked for
    bound.demo.Db().close();
    TQuery q;
    q.SQL().SetText("select 1 one from dual");
    // Two moments of failure: q is opened after the connection has closed, while rows was already
    // open and has to fetch more to count its rows.
    for (TQuery *query : {&q, &rows}) {
        try {
            if (query == &q)
                q.Open();
            else
                rows.RecordCount();
            QFAIL("no error");
        } catch (const EDatabaseError &e) {
            QVERIFY2(e.Message().contains("connection") && e.Message().contains("closed"), qPrintable(e.Message()));
        }
    }
}

// Attributes of an ODBC connection string as the ODBC grammar reads it: name=value pairs split by
// ";", a value in braces running to its closing brace ("}}" inside standing for "}").
static QList<QPair<QString, QString>> odbcAttributes(const QString &s)
{
    // Pairs are kept in the order found, and a repeated name is not merged, so a stray attribute
    // shows up as an extra entry.
    QList<QPair<QString, QString>> out;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype eq = s.indexOf('=', i);
        // What is left without a "=" holds no further pair and is ignored.
        if (eq < 0)
            break;
        QString value;
        qsizetype j = eq + 1;
        // Inside braces a ";" is plain text: UID={a;b}}c};PWD=x gives UID the value a;b}c, then
        // PWD the value x.
        if (j < s.size() && s[j] == '{') {
            for (++j; j < s.size(); ++j) {
                // The doubled brace is tested first; otherwise its first half would end the value.
                if (s[j] == '}' && j + 1 < s.size() && s[j + 1] == '}') {
                    value += '}';
                    ++j;
                } else if (s[j] == '}') {
                    // Steps past the closing brace, so j stands on the ";" or at the end, as it
                    // does after a value without braces.
                    ++j;
                    break;
                } else {
                    value += s[j];
                }
            }
        } else {
            j = s.indexOf(';', j);
            // The last attribute needs no ";" after it.
            if (j < 0)
                j = s.size();
            value = s.mid(eq + 1, j - eq - 1);
        }
        // i still marks where the name began, so the name runs from there to the "=".
        out.append({s.mid(i, eq - i), value});
        i = j + 1;
    }
    return out;
}

void TestDatabase::odbcAccountQuoted_data()
{
    QTest::addColumn<bool>("host"); // the host's connection (talma-host --odbc) or the library's own
    QTest::newRow("own connection") << false;
    QTest::newRow("host's connection") << true;
}

void TestDatabase::odbcAccountQuoted()
{
    QFETCH(bool, host);
    // A ";" in an account value must not end it: what follows would become an attribute of its
    // own. The driver manager's trace shows the connection string it was handed (the password
    // masked, so the ";" rides in the user name here; both go through the same quoting).
    const QString user = "ana;SAVEFILE=leak";
    // Holds both kinds of brace, and the closing one must be doubled in a quoted value. The trace
    // masks it, so its part of the test is that the connection still opens.
    const QString password = "s}3{";
    if (host) {
        QCommandLineParser args;
        HostSession::AddDatabaseOptions(args);
        // parse() takes the first entry as the program's name, not as an argument.
        QVERIFY(args.parse({"talma-host", "--odbc", odbc().Name(), "--odbc-user", user}));
        // The host takes the password from the environment; the variable is removed again below so
        // that it doesn't reach later tests.
        qputenv("TALMA_DATABASE_PASSWORD", password.toUtf8());
        {
            // The handle lives in a scope of its own, so no copy is left when the connection is
            // removed.
            QSqlDatabase db = HostSession::Open(args, "quoted-host");
            QVERIFY(db.isOpen());
            db.close();
        }
        QSqlDatabase::removeDatabase("quoted-host");
        qunsetenv("TALMA_DATABASE_PASSWORD");
    } else {
        TDatabase db;
        db.SetDatabaseName("Quoted_Base");
        db.SetParams({"SERVER NAME=" + odbc().Name(), "USER NAME=" + user, "PASSWORD=" + password});
        TQuery q;
        q.DatabaseName = "Quoted_Base";
        q.SQL().SetText("select x from t");
        q.Open();
        // Reading a known value shows that the connection reached the test's data source.
        QCOMPARE(q.FieldByName("x").AsString(), QString("good"));
        q.Close();
        db.Close();
    }
    const QString trace = odbc().ManagerTrace();
    // Other tests connect through the same data source, so the last entry is the one made here. 10
    // is the length of the text searched for.
    const qsizetype from = trace.lastIndexOf("Str In = [") + 10;
    const QString handed = trace.mid(from, trace.indexOf("][length", from) - from);
    QList<QPair<QString, QString>> attributes = odbcAttributes(handed);
    // DSN, UID and PWD. Had the ";" in the user name ended the value, SAVEFILE would stand as a
    // fourth. The size is tested first, so index 2 exists when it is read.
    QVERIFY2(attributes.size() == 3 && attributes[2].first == "PWD", qPrintable(handed));
    attributes.removeLast(); // masked
    QCOMPARE(attributes, (QList<QPair<QString, QString>>{{"DSN", odbc().Name()}, {"UID", user}}));
}

void TestDatabase::standinDateArithmetic_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QDateTime>("expected");
    // The same reading as the fixed clock in the test below. It is tagged UTC so that adding days
    // or seconds crosses no change to or from summer time.
    const QDateTime now(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    QTest::newRow("SYSDATE - 1") << "select SYSDATE - 1 n from dual" << now.addDays(-1);
    // 1/24 of a day is 3600 seconds; divided as whole numbers it would be 0 and the date would not
    // move.
    QTest::newRow("SYSDATE - 1/24") << "select SYSDATE - 1/24 n from dual" << now.addSecs(-3600);
    QTest::newRow("SYSDATE + :dias") << "select SYSDATE + :dias n from dual" << now.addSecs(12 * 3600);
    // Worked from left to right: one day back and two forward make one day forward. Read as 1 + 2
    // taken away, it would be three days back.
    QTest::newRow("SYSDATE - 1 + 2") << "select SYSDATE - 1 + 2 n from dual" << now.addDays(1);
    // The date passes through a subquery, a comparison and max(), and must still be a date at the
    // end.
    QTest::newRow("compared") << "select max(d) n from (select SYSDATE - 2 d from dual) where d < SYSDATE - 1"
                              << now.addDays(-2);
}

void TestDatabase::standinDateArithmetic()
{
    QFETCH(QString, sql);
    QFETCH(QDateTime, expected);
    BoundDb bound;
    StandinServer::SetFixedClock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    TQuery q;
    q.SQL().SetText(sql);
    // One row alone has a parameter; there half a day stands for twelve hours.
    if (q.Params().Count() > 0)
        q.ParamByName("dias").SetAsFloat(0.5);
    q.Open();
    const QDateTime got = q.FieldByName("n").AsDateTime();
    // a date minus a date is the days between them
    TQuery days;
    days.SQL().SetText("select SYSDATE - :d n from dual");
    // From 27 February 22:00 to 1 March 10:00 is one day and twelve hours, as February 2026 has 28
    // days: 1.5.
    days.ParamByName("d").SetAsString("2026-02-27 22:00:00");
    days.Open();
    const double between = days.FieldByName("n").AsFloat();
    // The fixed time is withdrawn before the checks, which on failure would leave it in force for
    // later tests.
    StandinServer::SetFixedClock(QDateTime());
    // Compared as day counts, so the differing time zone tags of the two values play no part.
    QCOMPARE(DateTime::ToDays(got), DateTime::ToDays(expected));
    QCOMPARE(between, 1.5);
}

void TestDatabase::standinSortsNullAsOracle()
{
    BoundDb bound;
    const QString rows =
        "select x from (select 2 x from dual union all select null from dual union all select 1 from dual)";
    for (const auto &[order, expected] : {std::pair{QString(" order by x"), QStringList{"1", "2", "<null>"}},
                                          std::pair{QString(" order by x desc"), QStringList{"<null>", "2", "1"}}}) {
        TQuery q;
        q.SQL().SetText(rows + order);
        q.Open();
        QStringList got;
        for (; !q.Eof(); q.Next())
            got << (q.FieldByName("x").IsNull() ? "<null>" : q.FieldByName("x").AsString());
        QCOMPARE(got, expected);
    }
}

void TestDatabase::standinBlocks()
{
    BoundDb bound;
    TQuery q;
    q.SQL().SetText("BEGIN NULL; END;");
    q.ExecSQL(); // runs nothing, fails nothing
    // A block within a block, a NULL statement beside it and a name after the last END, all of
    // which PL/SQL allows.
    q.SQL().SetText("BEGIN\n  BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;\n  NULL;\nEND bloco;");
    q.ParamByName("empresa").SetAsFloat(2);
    q.ExecSQL();
    QCOMPARE(bound.demo.Scalar("select \"talma.pkg_talma.get_empresa\"()").toInt(), 2);
}

void TestDatabase::standinRefusesRatherThanRunOther()
{
    BoundDb bound;
    // Leaves one row in talma.talma_session, which the DELETE at the end of the text would remove
    // if it ran.
    bound.demo.HandOver({{"LANGUAGE", "2"}});
    TQuery q;
    // the DELETE after the block's END would be dropped by a reader that stops at END
    q.SQL().SetText("BEGIN TALMA.PKG_TALMA.SET_EMPRESA(3); END; DELETE talma.talma_session");
    try {
        q.ExecSQL();
        QFAIL("ran");
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.Message().contains("text after the block's END"), qPrintable(e.Message()));
    }
    // The session row is still there, so the DELETE did not run.
    QCOMPARE(bound.demo.Scalar("select count(*) from talma.talma_session").toInt(), 1);
    // Still null and not 3: the whole text was refused before its first statement ran.
    QVERIFY(bound.demo.Scalar("select \"talma.pkg_talma.get_empresa\"()").isNull()); // nothing of it ran
}

void TestDatabase::fieldTexts_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // Values are written as SQL literals and put into the INSERT as they stand, which is why the
    // dates below carry their own quotes.
    QTest::newRow("whole number") << "NUMBER"
                                  << "100000.0"
                                  << "100000";
    // Fourteen digits, more than the six that number formatting commonly keeps; it must not turn
    // into 1.23457e+13.
    QTest::newRow("CNPJ-sized number") << "NUMBER"
                                       << "12345678000195.0"
                                       << "12345678000195";
    QTest::newRow("beyond 1e15") << "NUMBER"
                                 << "1e16"
                                 << "10000000000000000";
    QTest::newRow("fraction") << "NUMBER"
                              << "142.35"
                              << "142.35";
    // Common number formatting would write this as 1e-05.
    QTest::newRow("small fraction") << "NUMBER"
                                    << "0.00001"
                                    << "0.00001";
    // 2^53 + 1 has no exact double, so the value must stay a whole number all the way; by way of a
    // double it would end in 2.
    QTest::newRow("whole beyond 2^53") << "INTEGER"
                                       << "9007199254740993"
                                       << "9007199254740993";
    // A date stored without a time shows none, and the day comes first.
    QTest::newRow("date") << "DATE"
                          << "'2024-05-17'"
                          << "17/05/2024";
    // 4 November 2018 began at 01:00 in Sao Paulo: its 00:30 is still read as 00:30
    QTest::newRow("date-time on a saving start") << "DATE"
                                                 << "'2018-11-04 00:30:00'"
                                                 << "04/11/2018 00:30:00";
}

// Values as the system shows them: all digits, no exponent; dates as the database holds them.
void TestDatabase::fieldTexts()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, text);
    BoundDb bound;
    // The table is made in this row's own demo database, so the rows can share its name.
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
    // A wall-clock value, a local one and one tagged nine hours ahead of UTC. Moved to UTC, the
    // last would be stored as 14:00 instead of 23:00.
    const QList<QDateTime> written{DateTime::Wall(savingStart, QTime(0, 30)),
                                   QDateTime(QDate(2024, 5, 17), QTime(6, 45, 10)),
                                   QDateTime(QDate(2024, 5, 17), QTime(23, 0), Qt::OffsetFromUTC, 9 * 3600)};
    for (int i = 0; i < written.size(); ++i) {
        TQuery insert;
        insert.SQL().SetText("insert into talma.momento values (:n, :v)");
        // The index is stored as well, so the rows can be read back in the order they were
        // written.
        insert.ParamByName("n").SetAsFloat(i);
        insert.ParamByName("v").SetAsDateTime(written[i]);
        insert.ExecSQL();
    }
    TQuery q;
    // Joined to brackets, the value shows the text the database holds, before any conversion to a
    // date-time.
    q.SQL().SetText("select v, '[' || v || ']' texto from talma.momento order by n");
    q.Open();
    const QStringList stored{"[2018-11-04 00:30:00]", "[2024-05-17 06:45:10]", "[2024-05-17 23:00:00]"};
    // The index and the query's row advance together.
    for (int i = 0; i < written.size(); ++i, q.Next()) {
        QCOMPARE(q.FieldByName("texto").AsString(), stored[i]);
        const QDateTime read = q.FieldByName("v").AsDateTime();
        QCOMPARE(read.date(), written[i].date());
        QCOMPARE(read.time(), written[i].time());
        // Compared with the wall-clock form of what was written, since the offset-tagged value
        // itself denotes another instant.
        QCOMPARE(read, DateTime::Wall(written[i]));
    }
    // a date the driver hands out as a date, and the day count of a wall-clock value
    QCOMPARE(DateTime::ToDays(DateTime::Wall(savingStart, QTime(12, 0))), 43408.5);
    // Day 0 is 30 December 1899, which makes 4 November 2018 day 43408; noon adds the half.
    QCOMPARE(DateTime::FromDays(43408.5), DateTime::Wall(savingStart, QTime(12, 0)));
}

void TestDatabase::valueErrorsQuoteShortly_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    // 100000 zero bytes give 200000 hex digits, each replaced by x. The message shows the first 40
    // and tells the full length.
    QTest::newRow("long text") << "select replace(hex(zeroblob(100000)), '0', 'x') valor from dual"
                               << "'" + QString(40, 'x') + "…' (200000 characters) is not a valid integer value";
    // Above 2147483647, the largest 32-bit signed integer. It must be refused, not wrapped round
    // to a negative number.
    QTest::newRow("beyond 32 bits") << "select 3000000000 valor from dual"
                                    << "'3000000000' is not a valid integer value";
    // The column's name decides here: the message gives the field and nothing of its value.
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
        // The whole message is compared, so a longer quotation or any added part of the value
        // would fail.
        QCOMPARE(e.Message(), message);
    }
}

// Makes an application object, which Qt's SQL module needs in order to load its drivers as
// plug-ins.
QTEST_MAIN(TestDatabase)
#include "test_database.moc"
