// The template's data: which records become codes, their text, grouping and order.
#include "library/Library.h"
#include "platform/Exceptions.h"
#include "platform/db/TQuery.h"
#include "reports/GabaritoQuery.h"
#include "tests/support/DemoDb.h"

#include <QTest>

// Runs the sheet's query against a demo database and checks its columns, row order, grouping and
// its behaviour on empty or missing tables. Qt Test calls init before each test function and each
// data row, so every case gets a newly built library and DemoDb, and the cases that delete or drop
// tables work on their own objects. Apart from the column check, the tests read the result through
// rows(), which turns it into lists of strings addressed by position.
class TestGabaritoQuery : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void columnsInOrder();
    void demoSheet();
    void groups_data();
    void groups();
    void emptyTablesLeaveTheCommand();
    void missingTableRaisesServerError();

private:
    QList<QStringList> rows(); // group code, code, description, group title
    std::unique_ptr<LoadedLibrary> m_lib;
    std::unique_ptr<DemoDb> m_demo;
};

void TestGabaritoQuery::init()
{
    m_lib = std::make_unique<LoadedLibrary>();
    m_demo = std::make_unique<DemoDb>();
    // Needs both objects above: the library is synced through the handle of the demo database.
    Library_DBSync(m_demo->Handle());
}

void TestGabaritoQuery::cleanup()
{
    // The library goes before the database whose handle it was synced with.
    m_lib.reset();
    m_demo.reset();
}

// Each row becomes five strings: 0 group code, 1 code, 2 description, 3 group title, 4 record id.
// The tests index by these positions, so a new field belongs at the end. Query errors pass through
// to the caller.
QList<QStringList> TestGabaritoQuery::rows()
{
    TQuery q;
    q.SQL().Assign(GabaritoQuerySQL());
    q.Open();
    QList<QStringList> out;
    for (; !q.Eof(); q.Next())
        out << QStringList{q.FieldByName("CODIGO_GRUPO").AsString(), q.FieldByName("COD_BARRA").AsString(),
                           q.FieldByName("DESCRICAO").AsString(), q.FieldByName("DESCRICAO_GRUPO").AsString(),
                           q.FieldByName("ID_ESPECIE_GADO").AsString()};
    return out;
}

// The columns of the result, by name and in the order the query text gives them.
void TestGabaritoQuery::columnsInOrder()
{
    TQuery q;
    q.SQL().Assign(GabaritoQuerySQL());
    q.Open();
    QStringList names;
    for (int i = 0; i < q.FieldCount(); ++i)
        names << q.Fields(i).FieldName().toUpper();
    const QStringList expected{"ID_ESPECIE_GADO", "DESCRICAO", "COD_BARRA", "DESCRICAO_GRUPO", "CODIGO_GRUPO"};
    QVERIFY2(names == expected,
             qPrintable(QString("columns %1, expected %2").arg(names.join(", "), expected.join(", "))));
}

void TestGabaritoQuery::demoSheet()
{
    const auto all = rows();
    // One term per group, 1 to 7, in all 60 rows; a change to the demo data must be matched here
    // and in groups_data().
    QCOMPARE(all.size(), 4 + 4 + 5 + 6 + 5 + 35 + 1);
    QCOMPARE(all.first(), QStringList({"1", "xF51", "MACHO", "GÊNERO", "1"}));
    // The command row has no record id, which reads as empty text.
    QCOMPARE(all.last(), QStringList({"7", "xSAVE", "CONFIRMA", "COMANDOS", ""}));
}

void TestGabaritoQuery::groups_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("genders: inactive out, text order")
        << 1 << "GÊNERO" << QStringList{"xF51", "xF510", "xF511", "xF52"};
    QTest::newRow("destinations") << 2 << "DESTINO" << QStringList{"xF61", "xF62", "xF63", "xF64"};
    QTest::newRow("typifications") << 3 << "TIPIFICAÇÃO" << QStringList{"xF71", "xF72", "xF73", "xF74", "xF75"};
    QTest::newRow("qualities: all rows") << 4 << "QUALIDADE"
                                         << QStringList{"xF81", "xF812", "xF813", "xF82", "xF83", "xF84"};
    QTest::newRow("ages: all rows") << 5 << "IDADE" << QStringList{"xF101", "xF102", "xF103", "xF104", "xF105"};
    QStringList addresses;
    for (int i = 1; i <= 35; ++i)
        addresses << QString("xF11%1").arg(i);
    // Sorting as text puts xF1110 to xF1119 between xF111 and xF112, so the loop's numeric order
    // would not match.
    addresses.sort(); // text order
    QTest::newRow("addresses: active, visible warehouse, chamber C") << 6 << "ENDERECO" << addresses;
    QTest::newRow("command") << 7 << "COMANDOS" << QStringList{"xSAVE"};
}

void TestGabaritoQuery::groups()
{
    QFETCH(int, group);
    QFETCH(QString, title);
    QFETCH(QStringList, codes);
    QStringList got;
    for (const QStringList &r : rows()) {
        if (r[0].toInt() == group) {
            got << r[1];
            QCOMPARE(r[3], title);
        }
    }
    // Compares order as well as content, so a missing, extra or repeated code fails too.
    QCOMPARE(got, codes);
}

void TestGabaritoQuery::emptyTablesLeaveTheCommand()
{
    for (const char *t : {"talma_pec.especie_gado", "talma_pec.tipificacao_gado", "talma_pec.tipificacao_carcaca",
                          "talma_pec.qualidade_carcaca", "talma_pec.idade", "talma_mat.endereco_almoxarifado"})
        m_demo->Exec(QString("delete from %1").arg(t));
    const auto all = rows();
    // The command's row does not depend on any of the emptied tables.
    QCOMPARE(all.size(), 1);
    QCOMPARE(all[0][1], QString("xSAVE"));
}

void TestGabaritoQuery::missingTableRaisesServerError()
{
    m_demo->Exec("drop table talma_pec.idade");
    try {
        rows();
        // Reached only if the query succeeds without the table.
        QFAIL("no error");
    } catch (const EDatabaseError &e) {
        QVERIFY(e.Message().contains("IDADE", Qt::CaseInsensitive));
    }
}

QTEST_MAIN(TestGabaritoQuery)
#include "test_gabarito_query.moc"
