// Parameter parsing and the Oracle -> SQLite rewriting of every SQL text the library sends.
#include "platform/db/SqlText.h"

#include <QTest>

class TestSqlText : public QObject {
    Q_OBJECT
private slots:
    void paramNames_data();
    void paramNames();
    void toSqlite_data();
    void toSqlite();
    void oracleTextUnchanged();
};

void TestSqlText::paramNames_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("named") << "select * from t where a=:empresa and b = :WordSearch" << QStringList{"empresa", "WordSearch"};
    QTest::newRow("numeric") << "select talma.pkg_erro.mensagem_erro(:1) mensagem from dual" << QStringList{"1"};
    QTest::newRow("repeated") << "where a = :x or b = :x" << QStringList{"x", "x"};
    QTest::newRow("inside string") << "select ':no' from dual where a = :yes" << QStringList{"yes"};
    QTest::newRow("inside quoted name") << "select 1 \":no\" from dual" << QStringList{};
    QTest::newRow("inside comments") << "select 1 /* :no */ from dual -- :neither\n where a = :yes" << QStringList{"yes"};
    QTest::newRow("assignment and cast") << "begin x := 1; select a::int from t; end;" << QStringList{};
    QTest::newRow("doubled quote") << "select 'it''s :no' from dual where a=:yes" << QStringList{"yes"};
}

void TestSqlText::paramNames()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, names);
    QCOMPARE(SqlText::ParamNames(sql), names);
}

void TestSqlText::toSqlite_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QStringList>("sqlite");
    // session queries
    QTest::newRow("company name") << "select RAZAO_SOCIAL NOME from TALMA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"
                                  << QStringList{"select RAZAO_SOCIAL NOME from TALMA_FIS.EMPRESA WHERE Codigo_Empresa=?"};
    QTest::newRow("logo") << "SELECT LOGOTIPO FROM TALMA_FIS.EMPRESA\r\n WHERE CODIGO_EMPRESA = TALMA.PKG_TALMA.GET_EMPRESA\r\n"
                          << QStringList{"SELECT LOGOTIPO FROM TALMA_FIS.EMPRESA\r\n WHERE CODIGO_EMPRESA = \"talma.pkg_talma.get_empresa\"()"};
    QTest::newRow("user") << "select user \"USER\" from dual" << QStringList{"select \"user\"() \"USER\" from dual"};
    QTest::newRow("current company") << "select TALMA.PKG_TALMA.Get_Empresa EMPRESA from dual"
                                     << QStringList{"select \"talma.pkg_talma.get_empresa\"() EMPRESA from dual"};
    QTest::newRow("server clock") << "SELECT SYSDATE \"Data\" FROM DUAL" << QStringList{"SELECT \"sysdate\"() \"Data\" FROM DUAL"};
    QTest::newRow("hand-over read") << "select * from talma.talma_session where name like '*BDE*%' order by n_value"
                                    << QStringList{"select * from talma.talma_session where name like '*BDE*%' order by n_value"};
    QTest::newRow("hand-over delete") << "delete talma.talma_session where name like '*BDE*%'"
                                      << QStringList{"delete FROM talma.talma_session where name like '*BDE*%'"};
    // connection set-up
    QTest::newRow("role") << "SET ROLE TALMA_USER IDENTIFIED BY \"S3CR3T\""
                          << QStringList{"SELECT \"set_role\"('TALMA_USER', 'S3CR3T')"};
    QTest::newRow("role password with quote") << "SET ROLE TALMA_USER IDENTIFIED BY \"A'B\""
                                              << QStringList{"SELECT \"set_role\"('TALMA_USER', 'A''B')"};
    QTest::newRow("nls") << "BEGIN TALMA.SET_NLS_PARAMETERS; END;" << QStringList{"SELECT \"talma.set_nls_parameters\"()"};
    QTest::newRow("set company") << "BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;"
                                 << QStringList{"SELECT \"talma.pkg_talma.set_empresa\"(?)"};
    // exception form
    QTest::newRow("wording") << "select talma.pkg_erro.mensagem_erro(:1) mensagem from dual"
                             << QStringList{"select \"talma.pkg_erro.mensagem_erro\"(?) mensagem from dual"};
    QTest::newRow("record inconsistencies") << "BEGIN  TALMA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"
                                            << QStringList{"SELECT \"talma_fis.pkg_inconsistencia_contabil.grava_inconsistencia\"()"};
    QTest::newRow("reset inconsistencies")
        << "BEGIN  TALMA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE TALMA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"
        << QStringList{"SELECT \"talma_fis.pkg_inconsistencia_contabil.zera_inconsistencia\"()",
                       "DELETE FROM TALMA_FIS.INCONSISTENCIA_CONTABILIZACAO"};
    QTest::newRow("inconsistency list")
        << "select i.*,\r\n       substr(i.descricao_erro, 1, 250) descricao\r\n  from talma_fis.inconsistencia_contabilizacao i\r\norder by i.data,\r\n         i.especie\r\n \r\n"
        << QStringList{"select i.*,\r\n       substr(i.descricao_erro, 1, 250) descricao\r\n  from talma_fis.inconsistencia_contabilizacao i\r\norder by i.data,\r\n         i.especie"};
    // template: plain SQL passes as written
    QTest::newRow("template union") << "SELECT * FROM (SELECT TRIM('xF5' || E.ID_ESPECIE_GADO) COD_BARRA FROM TALMA_PEC.ESPECIE_GADO E WHERE E.ATIVO = 1 UNION ALL SELECT NULL, 'xSAVE' FROM DUAL) TMP ORDER BY CODIGO_GRUPO, COD_BARRA"
                                    << QStringList{"SELECT * FROM (SELECT TRIM('xF5' || E.ID_ESPECIE_GADO) COD_BARRA FROM TALMA_PEC.ESPECIE_GADO E WHERE E.ATIVO = 1 UNION ALL SELECT NULL, 'xSAVE' FROM DUAL) TMP ORDER BY CODIGO_GRUPO, COD_BARRA"};
    // words that only look like the rewritten ones stay
    QTest::newRow("qualified user column") << "select t.user, 'SYSDATE', \"SYSDATE\" from t"
                                           << QStringList{"select t.user, 'SYSDATE', \"SYSDATE\" from t"};
    QTest::newRow("comment kept") << "select 1 /* talma.pkg.x */ from dual" << QStringList{"select 1 /* talma.pkg.x */ from dual"};
    QTest::newRow("delete from kept") << "delete from t where a = 1" << QStringList{"delete from t where a = 1"};
}

void TestSqlText::toSqlite()
{
    QFETCH(QString, oracle);
    QFETCH(QStringList, sqlite);
    QStringList got;
    for (const auto &s : SqlText::ToSqlite(SqlText::PositionalText(oracle)))
        got.append(s.text);
    QCOMPARE(got, sqlite);
}

void TestSqlText::oracleTextUnchanged()
{
    const QString text = "BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;";
    const auto statements = SqlText::ToOracle(SqlText::PositionalText(text));
    QCOMPARE(statements.size(), 1);
    QCOMPARE(statements[0].text, QString("BEGIN TALMA.PKG_TALMA.SET_EMPRESA(?); END;"));
    QCOMPARE(statements[0].paramCount, 1);
}

QTEST_APPLESS_MAIN(TestSqlText)
#include "test_sqltext.moc"
