// Parameter parsing and the Oracle -> SQLite rewriting of every SQL text the library sends.
#include "platform/Exceptions.h"
#include "platform/db/SqlText.h"

#include <QSet>
#include <QTest>

namespace {
// Functions of the stand-in server, as a connection lists them.
bool serverFunction(const QString &name)
{
    // Names are stored in lower case and the lookup is case-sensitive, while the rows write
    // TALMA.PKG_TALMA.Get_Empresa or SYSDATE, so a name has to be lower-cased before it is looked
    // up here. A name added in upper case would not be found.
    static const QSet<QString> names{"sysdate",
                                     "user",
                                     "talma.pkg_talma.get_empresa",
                                     "talma.pkg_talma.set_empresa",
                                     "talma.set_nls_parameters",
                                     "talma.pkg_erro.mensagem_erro"};
    return names.contains(name);
}

// Runs the two steps in the order they depend on: named parameters become positional first, then
// the result is rewritten. The list holds one text per statement, in order. Parameter counts are
// dropped, so a wrong count does not show in the rows that use this helper. Exceptions pass
// through, which refused() relies on.
QStringList sqliteTexts(const QString &oracle)
{
    QStringList got;
    for (const auto &s : SqlText::ToSqlite(SqlText::PositionalText(oracle), serverFunction))
        got.append(s.text);
    return got;
}
} // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name plus
// _data, so renaming one of a pair without the other leaves the test without its rows.
class TestSqlText : public QObject {
    Q_OBJECT
private slots:
    void paramNames_data();
    void paramNames();
    void toSqlite_data();
    void toSqlite();
    void refused_data();
    void refused();
    void oracleTextUnchanged_data();
    void oracleTextUnchanged();
};

// In these rows :no and :neither sit where a colon must not count, and :yes follows them to show
// that scanning resumes after the literal or comment has ended.
void TestSqlText::paramNames_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("named") << "select * from t where a=:empresa and b = :WordSearch"
                           << QStringList{"empresa", "WordSearch"};
    QTest::newRow("numeric") << "select talma.pkg_erro.mensagem_erro(:1) mensagem from dual" << QStringList{"1"};
    // A repeated parameter is listed once per occurrence, not once per name, so the list can be
    // walked in step with positional markers.
    QTest::newRow("repeated") << "where a = :x or b = :x" << QStringList{"x", "x"};
    QTest::newRow("inside string") << "select ':no' from dual where a = :yes" << QStringList{"yes"};
    QTest::newRow("inside quoted name") << "select 1 \":no\" from dual" << QStringList{};
    // The line comment ends at \n, so :neither is skipped but :yes on the next line counts.
    QTest::newRow("inside comments") << "select 1 /* :no */ from dual -- :neither\n where a = :yes"
                                     << QStringList{"yes"};
    // Neither := nor :: starts a parameter. Looking just at a colon followed by a letter would
    // wrongly report "int" from a::int.
    QTest::newRow("assignment and cast") << "begin x := 1; select a::int from t; end;" << QStringList{};
    QTest::newRow("doubled quote") << "select 'it''s :no' from dual where a=:yes" << QStringList{"yes"};
    // Here ]' closes the literal, not the apostrophe in it's. Read as an ordinary string, the
    // literal would end after "it", :no would be reported, and the later quote would open a new
    // string that swallows :yes.
    QTest::newRow("q-quote with brackets") << "select q'[it's :no]' from dual where a = :yes" << QStringList{"yes"};
    QTest::newRow("q-quote, other pairs")
        << "select q'{:no}', Q'(:no)', q'<:no>' from dual where a = :yes" << QStringList{"yes"};
    // A delimiter that is no bracket closes itself: the literal runs from q'! to !'.
    QTest::newRow("q-quote, same delimiter") << "select q'!it's :no'!' from dual where a = :yes" << QStringList{"yes"};
    QTest::newRow("national literals") << "select N'it''s :no', nq'[:no]' from dual where a = :yes"
                                       << QStringList{"yes"};
    // Without a quote right after it, q is a plain identifier, and :q is still a parameter.
    QTest::newRow("q as a name") << "select q from t where q = :q" << QStringList{"q"};
    // If the apostrophe in the comment opened a string, that string would end at the quote before
    // HH24, and MI and SS would come out as parameters.
    QTest::newRow("comment with apostrophe")
        << "-- the company's code\nselect to_char(d, 'HH24:MI:SS') from t where a = :yes" << QStringList{"yes"};
}

void TestSqlText::paramNames()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, names);
    QCOMPARE(SqlText::ParamNames(sql), names);
}

// The expected value is a list because a block can yield several statements or none. Text that
// needs no rewriting must come back exactly, including its case and inner line breaks, but white
// space at the end is dropped.
void TestSqlText::toSqlite_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QStringList>("sqlite");
    // session queries
    QTest::newRow("company name") << "select RAZAO_SOCIAL NOME from TALMA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"
                                  << QStringList{
                                         "select RAZAO_SOCIAL NOME from TALMA_FIS.EMPRESA WHERE Codigo_Empresa=?"};
    // Oracle calls a function without parentheses; SQLite needs them. The whole dotted name
    // becomes one quoted identifier, since SQLite has no schemas or packages for functions.
    QTest::newRow("logo")
        << "SELECT LOGOTIPO FROM TALMA_FIS.EMPRESA\r\n WHERE CODIGO_EMPRESA = TALMA.PKG_TALMA.GET_EMPRESA\r\n"
        << QStringList{
               "SELECT LOGOTIPO FROM TALMA_FIS.EMPRESA\r\n WHERE CODIGO_EMPRESA = \"talma.pkg_talma.get_empresa\"()"};
    // The bare word is the function, while the quoted "USER" is a column alias and must stay as it
    // is.
    QTest::newRow("user") << "select user \"USER\" from dual" << QStringList{"select \"user\"() \"USER\" from dual"};
    QTest::newRow("current company") << "select TALMA.PKG_TALMA.Get_Empresa EMPRESA from dual"
                                     << QStringList{"select \"talma.pkg_talma.get_empresa\"() EMPRESA from dual"};
    QTest::newRow("server clock") << "SELECT SYSDATE \"Data\" FROM DUAL"
                                  << QStringList{"SELECT \"sysdate\"() \"Data\" FROM DUAL"};
    // Oracle puts NULLs last in ascending order and SQLite puts them first, so a key without an
    // explicit choice gets NULLS LAST.
    QTest::newRow("hand-over read")
        << "select * from talma.talma_session where name like '*BDE*%' order by n_value"
        << QStringList{"select * from talma.talma_session where name like '*BDE*%' order by n_value NULLS LAST"};
    // Oracle lets DELETE go without FROM; SQLite does not.
    QTest::newRow("hand-over delete") << "delete talma.talma_session where name like '*BDE*%'"
                                      << QStringList{"delete FROM talma.talma_session where name like '*BDE*%'"};
    // connection set-up
    QTest::newRow("role") << "SET ROLE TALMA_USER IDENTIFIED BY \"S3CR3T\""
                          << QStringList{"SELECT \"set_role\"('TALMA_USER', 'S3CR3T')"};
    // The password changes from a double-quoted identifier to a single-quoted literal, so an
    // apostrophe inside has to be doubled: A'B becomes 'A''B'. Otherwise the literal would end
    // after A.
    QTest::newRow("role password with quote")
        << "SET ROLE TALMA_USER IDENTIFIED BY \"A'B\"" << QStringList{"SELECT \"set_role\"('TALMA_USER', 'A''B')"};
    // BEGIN and END disappear, and the bare procedure call becomes a SELECT of a function with the
    // same name.
    QTest::newRow("nls") << "BEGIN TALMA.SET_NLS_PARAMETERS; END;"
                         << QStringList{"SELECT \"talma.set_nls_parameters\"()"};
    QTest::newRow("set company") << "BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;"
                                 << QStringList{"SELECT \"talma.pkg_talma.set_empresa\"(?)"};
    // exception form
    QTest::newRow("wording") << "select talma.pkg_erro.mensagem_erro(:1) mensagem from dual"
                             << QStringList{"select \"talma.pkg_erro.mensagem_erro\"(?) mensagem from dual"};
    // This procedure is not in serverFunction's list and is still rewritten: a bare name standing
    // as a statement in a block is a call, so it needs no lookup.
    QTest::newRow("record inconsistencies")
        << "BEGIN  TALMA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"
        << QStringList{"SELECT \"talma_fis.pkg_inconsistencia_contabil.grava_inconsistencia\"()"};
    // Two statements in the block give two entries, and their order has to be kept: the reset
    // comes before the DELETE.
    QTest::newRow("reset inconsistencies")
        << "BEGIN  TALMA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
           "TALMA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"
        << QStringList{"SELECT \"talma_fis.pkg_inconsistencia_contabil.zera_inconsistencia\"()",
                       "DELETE FROM TALMA_FIS.INCONSISTENCIA_CONTABILIZACAO"};
    // NULLS LAST goes directly after each sort key, before the comma or the trailing blank lines.
    // The commas in the select list and inside substr are left alone.
    QTest::newRow("inconsistency list")
        << "select i.*,\r\n       substr(i.descricao_erro, 1, 250) descricao\r\n  from "
           "talma_fis.inconsistencia_contabilizacao i\r\norder by i.data,\r\n         i.especie\r\n \r\n"
        << QStringList{"select i.*,\r\n       substr(i.descricao_erro, 1, 250) descricao\r\n  from "
                       "talma_fis.inconsistencia_contabilizacao i\r\norder by i.data NULLS LAST,\r\n         i.especie "
                       "NULLS LAST"};
    // template: plain SQL passes as written
    QTest::newRow("template union")
        << "SELECT * FROM (SELECT TRIM('xF5' || E.ID_ESPECIE_GADO) COD_BARRA FROM TALMA_PEC.ESPECIE_GADO E WHERE "
           "E.ATIVO = 1 UNION ALL SELECT NULL, 'xSAVE' FROM DUAL) TMP ORDER BY CODIGO_GRUPO, COD_BARRA"
        << QStringList{"SELECT * FROM (SELECT TRIM('xF5' || E.ID_ESPECIE_GADO) COD_BARRA FROM TALMA_PEC.ESPECIE_GADO E "
                       "WHERE E.ATIVO = 1 UNION ALL SELECT NULL, 'xSAVE' FROM DUAL) TMP ORDER BY CODIGO_GRUPO NULLS "
                       "LAST, COD_BARRA NULLS LAST"};
    // words that only look like the rewritten ones stay
    QTest::newRow("qualified user column") << "select t.user, 'SYSDATE', \"SYSDATE\" from t"
                                           << QStringList{"select t.user, 'SYSDATE', \"SYSDATE\" from t"};
    QTest::newRow("comment kept") << "select 1 /* talma.pkg.x */ from dual"
                                  << QStringList{"select 1 /* talma.pkg.x */ from dual"};
    QTest::newRow("delete from kept") << "delete from t where a = 1" << QStringList{"delete from t where a = 1"};
    // A three-part name has the same shape as a package function. It stays a column because
    // serverFunction does not know it.
    QTest::newRow("schema.table.column stays a column")
        << "select talma.talma_session.name from talma.talma_session"
        << QStringList{"select talma.talma_session.name from talma.talma_session"};
    // blocks
    QTest::newRow("nested block")
        << "BEGIN TALMA.SET_NLS_PARAMETERS; BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:e); END; DELETE t; END;"
        << QStringList{"SELECT \"talma.set_nls_parameters\"()", "SELECT \"talma.pkg_talma.set_empresa\"(?)",
                       "DELETE FROM t"};
    // NULL does nothing in PL/SQL, so the result is an empty list, not an empty statement.
    QTest::newRow("empty statement") << "BEGIN NULL; END;" << QStringList{};
    // A label between END and its semicolon belongs to the block; text after that semicolon is
    // refused, as refused_data() shows.
    QTest::newRow("labelled END") << "BEGIN NULL; TALMA.SET_NLS_PARAMETERS; END bloco;"
                                  << QStringList{"SELECT \"talma.set_nls_parameters\"()"};
    QTest::newRow("comments after END") << "BEGIN NULL; END; -- fim\n/* fim */" << QStringList{};
    // date arithmetic on the server clock
    QTest::newRow("SYSDATE - 1") << "select SYSDATE - 1 ontem from dual"
                                 << QStringList{"select \"date_minus\"(\"sysdate\"(), 1) ontem from dual"};
    // The operators nest from left to right: the subtraction is the inner call, the addition the
    // outer one. The factor 1.0 prevents integer division, where 1/24 would be 0 in SQLite and the
    // clock would not move; 1*1.0/24 is about 0.0417 of a day, one hour.
    QTest::newRow("SYSDATE - 1/24 + :h")
        << "select 1 from t where d > sysdate - 1/24 + :h"
        << QStringList{"select 1 from t where d > \"date_plus\"(\"date_minus\"(\"sysdate\"(), 1*1.0/24), ?)"};
    // The text does not tell whether e.data is a number or a date, so the same date_minus call is
    // written for both.
    QTest::newRow("SYSDATE - a date") << "select sysdate - e.data dias from t e"
                                      << QStringList{"select \"date_minus\"(\"sysdate\"(), e.data) dias from t e"};
    // Multiplication binds tighter than the addition, so the whole product becomes the second
    // argument, not just the parenthesis.
    QTest::newRow("SYSDATE + (expression)")
        << "select SYSDATE + (1 + 2) * :n from dual"
        << QStringList{"select \"date_plus\"(\"sysdate\"(), (1 + 2) * ?) from dual"};
    // NULL sorts as on Oracle
    QTest::newRow("ordering directions")
        << "select a from t order by a desc, b nulls first, c asc"
        << QStringList{"select a from t order by a desc NULLS FIRST, b nulls first, c asc NULLS LAST"};
    // The window, the subquery and the outer query each have their own ORDER BY, and all three are
    // completed. PARTITION BY takes no NULLS clause and stays as it is.
    QTest::newRow("ordering in a window and a subquery")
        << "select row_number() over (partition by a order by b) r from (select a, b from t order by a) order by 1"
        << QStringList{"select row_number() over (partition by a order by b NULLS LAST) r from (select a, b from t "
                       "order by a NULLS LAST) order by 1 NULLS LAST"};
    // Words inside the marker comments must not be taken for a real ORDER BY. The comments before
    // the clause are kept; the one at the very end is dropped.
    QTest::newRow("ordering after the markers")
        << "select a from t\r\n/* Clausula WHERE */\r\n/* Clausula ORDER BY */\r\nORDER BY \"A\" ASC /* ORDER ASC */"
        << QStringList{
               "select a from t\r\n/* Clausula WHERE */\r\n/* Clausula ORDER BY */\r\nORDER BY \"A\" ASC NULLS LAST"};
    // Oracle's literal forms
    QTest::newRow("q-quote and national literals") << "select q'[it's]' a, N'x' b, nq'{y}' c, 'z' d from dual"
                                                   << QStringList{"select 'it''s' a, 'x' b, 'y' c, 'z' d from dual"};
}

void TestSqlText::toSqlite()
{
    QFETCH(QString, oracle);
    QFETCH(QStringList, sqlite);
    QCOMPARE(sqliteTexts(oracle), sqlite);
}

// Texts with no faithful rewriting must raise an error instead of running with another meaning.
// The reason is a fragment of the message, so a row may stop partway through the sentence.
void TestSqlText::refused_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text after the block") << "BEGIN NULL; END; DELETE t"
                                          << "text after the block's END: DELETE t";
    QTest::newRow("END without ;") << "BEGIN NULL; END"
                                   << "END of a block not followed by ;";
    QTest::newRow("BEGIN without END") << "BEGIN NULL;"
                                       << "BEGIN without END";
    QTest::newRow("exception handler") << "BEGIN NULL; EXCEPTION WHEN OTHERS THEN NULL; END;"
                                       << "EXCEPTION inside BEGIN ... END";
    QTest::newRow("IF") << "BEGIN IF 1 = 1 THEN NULL; END IF; END;"
                        << "IF inside BEGIN ... END";
    QTest::newRow("SELECT in a block") << "BEGIN SELECT 1 FROM dual; END;"
                                       << "SELECT inside BEGIN ... END";
    QTest::newRow("assignment") << "BEGIN x := 1; END;"
                                << "assignments (:=)";
    QTest::newRow("DECLARE") << "DECLARE x NUMBER; BEGIN NULL; END;"
                             << "DECLARE sections";
    // Date arithmetic is rewritten from SYSDATE rightwards, so SYSDATE as the right operand is
    // refused.
    QTest::newRow("SYSDATE on the right") << "select 1 + SYSDATE from dual"
                                          << "SYSDATE on the right";
    QTest::newRow("SYSDATE multiplied") << "select SYSDATE * 2 from dual"
                                        << "SYSDATE multiplied or divided";
    // The word after the minus is the keyword FROM, not an operand, so there is nothing to pass to
    // date_minus.
    QTest::newRow("SYSDATE minus a keyword") << "select SYSDATE - from dual"
                                             << "SYSDATE - something that is not";
    // The apostrophe after abc does not follow a ], so the literal never closes.
    QTest::newRow("unterminated q-quote") << "select q'[abc' from dual"
                                          << "quoted string not properly terminated";
    QTest::newRow("unterminated national") << "select N'abc from dual"
                                           << "quoted string not properly terminated";
}

void TestSqlText::refused()
{
    QFETCH(QString, oracle);
    QFETCH(QString, reason);
    try {
        const QStringList got = sqliteTexts(oracle);
        // QFAIL leaves the function, and its message shows the statements that were produced
        // instead of the refusal.
        QFAIL(qPrintable("rewritten instead of refused: " + got.join(" | ")));
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.Message().startsWith("The embedded database server cannot run this as Oracle would: "),
                 qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(reason), qPrintable(e.Message()));
    }
}

// For Oracle just the parameters change, to question marks; the rest must be sent as written.
void TestSqlText::oracleTextUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<int>("params");
    // The block stays one statement, whereas toSqlite_data() expects the same text to become a
    // SELECT.
    QTest::newRow("block") << "BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;"
                           << "BEGIN TALMA.PKG_TALMA.SET_EMPRESA(?); END;" << 1;
    // The count is 2, for :empresa and :1. The colons in the format string, the q-quoted literal
    // and the comment do not count.
    QTest::newRow("comments and literals") << "-- the company's code\nselect to_char(sysdate, 'HH24:MI:SS'), q'[:no "
                                              "']' /* it's :no */ from dual where a = :empresa and b = :1"
                                           << "-- the company's code\nselect to_char(sysdate, 'HH24:MI:SS'), q'[:no "
                                              "']' /* it's :no */ from dual where a = ? and b = ?"
                                           << 2;
    // For SQLite the same text would gain date_minus and NULLS LAST.
    QTest::newRow("nulls and dates as written") << "select sysdate - 1 from t order by a"
                                                << "select sysdate - 1 from t order by a" << 0;
}

void TestSqlText::oracleTextUnchanged()
{
    QFETCH(QString, text);
    QFETCH(QString, sent);
    QFETCH(int, params);
    const auto statements = SqlText::ToOracle(SqlText::PositionalText(text));
    // This check has to come first: QCOMPARE returns on a mismatch, so statements[0] is not read
    // from an empty list.
    QCOMPARE(statements.size(), 1);
    QCOMPARE(statements[0].text, sent);
    QCOMPARE(statements[0].paramCount, params);
}

// The tests handle text in memory and need no application object. The .moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestSqlText)
#include "test_sqltext.moc"
