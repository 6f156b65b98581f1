// Rows of the demo database's slaughter data written to JSON through the field maps and read back.
#include "library/U_Datamodule_Library.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "tests/support/DemoDb.h"
#include "json/BankSlipMaps.h"
#include "json/JSONValue.h"
#include "json/RowToJSON.h"
#include "json/TraceabilityMaps.h"

#include <QJsonDocument>
#include <QTest>

namespace {

using enum TJSONTipoCampo;

// Gives the compact text of an object. QJsonObject keeps its keys sorted, so two objects with
// equal fields give equal text whatever order the fields were inserted in, and a failed comparison
// prints readable JSON.
QString compact(const QJsonObject &json)
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// The same document, its fields in the order a QJsonObject keeps them.
QString normalized(const QString &jsonText) { return compact(QJsonDocument::fromJson(jsonText.toUtf8()).object()); }

// How a value read back differs from the row's column, or nothing when they are equal.
QString difference(const QVariant &read, const TField &field, TJSONTipoCampo type)
{
    // Starts as false, so a kind with no branch below, such as tpBoolean or tpDateTime, is
    // reported as a difference unless the column is null. A map with such a field needs a branch
    // here before roundTrip can use it.
    bool equal = false;
    // Null is settled before any typed accessor is used: a null column matches a null value and
    // nothing else, so a 0 or an empty string read back in its place counts as a difference.
    if (field.IsNull())
        equal = read.isNull();
    else if (type == tpDate)
        equal = read.toDate() == field.AsDateTime().date();
    else if (type == tpInteger)
        equal = read.toLongLong() == field.AsInteger();
    else if (type == tpNumeric || type == tpMoney)
        equal = read.toDouble() == field.AsFloat();
    else if (type == tpString)
        equal = read.toString() == field.AsString();
    if (equal)
        return QString();
    return QStringLiteral("%1: read back %2, row holds %3").arg(field.FieldName(), read.toString(), field.AsString());
}

} // namespace

// Checks RowToJSON and JSONToValues against rows queried from the demo database, with the maps of
// the program and two small maps built here. Qt Test runs initTestCase first and cleanupTestCase
// last; between them each test slot runs once per row of the table filled by the slot of the same
// name ending in _data, or once if there is none. The tests share the database, the library and
// the maps set up at the start, while each opens its own query. Refusals are checked by their
// complete message.
class TestJsonRow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void roundTrip_data();
    void roundTrip();
    void carcassDocument_data();
    void carcassDocument();
    void kindsWithoutColumn();
    void savingStartDay();
    void fixedValues();
    void writeRefused_data();
    void writeRefused();
    void readRefused_data();
    void readRefused();

private:
    // The caller owns the query, and it must be gone before cleanupTestCase releases the database;
    // the tests keep it in a local variable for that reason.
    std::unique_ptr<TQuery> open(const QString &sql);
    const TJSONMap &mapNamed(const QString &name) const;

    // Declared before m_library, so that if cleanupTestCase has not reset them, the destructor
    // still releases the library first and the database it was connected to afterwards.
    std::unique_ptr<DemoDb> m_db;
    std::unique_ptr<LoadedLibrary> m_library;
    // Both maps are filled by initTestCase. mapNamed dereferences them in its search, so it must
    // not be called earlier.
    std::unique_ptr<TJSONMap> m_repeatedField;
    std::unique_ptr<TJSONMap> m_secret;
};

void TestJsonRow::initTestCase()
{
    m_db = std::make_unique<DemoDb>();
    m_library = std::make_unique<LoadedLibrary>();
    // Connects the library's Database1 to the demo database. Both objects must exist by now, which
    // is why this follows the two make_unique calls; open() itself names no database on its
    // queries.
    DataModule_Library->Database1->SetHandle(m_db->Handle());
    // Two entries with different columns and kinds write to the same JSON field, in_peso. The
    // object could hold just one of them, and the "one field twice" row expects the map to be
    // refused.
    m_repeatedField = MapByColumn("MapaRepetido", {{"peso", tpNumeric, "in_peso"}, {"PESO", tpMoney, "in_peso"}});
    // Both entries are tpInteger, so a text value in either column fails to convert and produces a
    // message in which the secret could have been quoted.
    m_secret =
        MapByColumn("MapaSegredo", {{"codigo", tpInteger, "ConvenioApiSecret"}, {"senha", tpInteger, "in_senha"}});
}

void TestJsonRow::cleanupTestCase()
{
    // The reverse of the order of creation: Database1 was given the handle of m_db, so the library
    // goes while that handle is still valid.
    m_library.reset();
    m_db.reset();
}

std::unique_ptr<TQuery> TestJsonRow::open(const QString &sql)
{
    auto query = std::make_unique<TQuery>();
    query->SQL().SetText(sql);
    // Empty SQL leaves the query closed on purpose. The "query not open" row passes an empty
    // string to get a query in that state.
    if (!sql.isEmpty())
        query->Open();
    return query;
}

const TJSONMap &TestJsonRow::mapNamed(const QString &name) const
{
    // The search covers just the maps listed here and compares names exactly, so a map used by
    // name in a data table has to be added to this list first.
    for (const TJSONMap *map :
         {MapaCarcaca.get(), MapaCarcacaPeso.get(), MapaCarcacaPesoLote.get(), MapaBoletoConta.get(),
          MapaBoletoImpressao.get(), m_repeatedField.get(), m_secret.get()})
        if (map->Name() == name)
            return *map;
    throw std::runtime_error("no map " + name.toStdString());
}

void TestJsonRow::roundTrip_data()
{
    QTest::addColumn<QString>("mapName");
    QTest::addColumn<QString>("sql");
    QTest::newRow("MapaCarcaca") << "MapaCarcaca"
                                 << "SELECT * FROM talma_pec.carcaca ORDER BY id_carcaca";
    // The aliases rename the table's columns to the column names this map looks up; the map of the
    // first row matches the table's own names and can use SELECT *.
    QTest::newRow("MapaCarcacaPesoLote")
        << "MapaCarcacaPesoLote"
        << "SELECT data_abate DATA_ABATE, nr_sequencial SEQUENCIA, nr_banda CARCACA, peso PESO,"
           " nr_lote_abate ID_LOTE_ECOTRACE FROM talma_pec.carcaca ORDER BY id_carcaca";
}

// Every carcass of the demo lot, nulls included, comes back equal to its row.
void TestJsonRow::roundTrip()
{
    QFETCH(QString, mapName);
    QFETCH(QString, sql);
    const TJSONMap &map = mapNamed(mapName);
    auto query = open(sql);
    int rows = 0;
    int nulls = 0;
    for (; !query->Eof(); query->Next(), ++rows) {
        const QJsonObject json = RowToJSON(*query, map);
        // The object has one field per entry. A skipped entry, or two entries sharing a field
        // name, would make it smaller than the map.
        QCOMPARE(json.size(), map.Count());
        // The object is turned into text and parsed again before it is read, so the comparison
        // also covers what happens to numbers and dates in the written JSON, not just in memory.
        const QVariantMap values = JSONToValues(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object(), map);
        QCOMPARE(values.size(), map.Count());
        for (int i = 0; i < map.Count(); ++i) {
            // Values read back are keyed by the column name, not by the JSON field name, so the
            // same name finds both the value and the field of the row.
            const TDeDadosParaJSON &entry = map.Objects(i);
            const TField &field = query->FieldByName(entry.NomeColunaDataSet());
            // The bool adds 1 for a null column and 0 otherwise.
            nulls += field.IsNull();
            const QString diff = difference(values.value(entry.NomeColunaDataSet()), field, entry.TipoDoCampoJSON());
            QVERIFY2(diff.isEmpty(), qPrintable(diff));
        }
    }
    // These totals keep the test from passing on nothing: with an empty result the loop body would
    // not run, and without a null column the null branch of difference() would go untested.
    QCOMPARE(rows, 4);
    QVERIFY(nulls > 0);
}

void TestJsonRow::carcassDocument_data()
{
    QTest::addColumn<int>("carcass");
    QTest::addColumn<QString>("json");
    QTest::newRow("classified") << 1 << R"({"in_id_acabamento":3,"in_id_conformacao":2,"in_flag_contusao":0,
        "in_dt_abate":"2024-05-17","in_id_destino_abate":1,"in_id_destino_mercado":2,"in_st_genero_animal":"M",
        "in_st_forn_cpf_cnpj":"11222333000181","in_nr_escala_abate":4512,"in_id_empresa_abate":"0001",
        "in_st_forn_ie":"283001234","in_id_status_integracao":0,"in_nr_banda":1,"in_id_maturidade":2,
        "in_nr_lote_abate":"L240517-01","in_id_raca":7,"in_nr_sequencial":101,"in_nr_sequencial_final":124,
        "in_st_sisbov":"105350012345678","in_st_chip":"982000123456789","in_peso":142.35,"in_dif":"N",
        "in_cod_barra_ind":"789123400010101"})";
    // Nine columns of this carcass are null and appear as explicit nulls, so the document has the
    // same 23 fields as the classified one. A zero such as in_flag_contusao stays 0 and is not
    // confused with null.
    QTest::newRow("not yet classified") << 4 << R"({"in_id_acabamento":null,"in_id_conformacao":null,
        "in_flag_contusao":0,"in_dt_abate":"2024-05-17","in_id_destino_abate":1,"in_id_destino_mercado":2,
        "in_st_genero_animal":"M","in_st_forn_cpf_cnpj":"11222333000181","in_nr_escala_abate":4512,
        "in_id_empresa_abate":"0001","in_st_forn_ie":"283001234","in_id_status_integracao":0,"in_nr_banda":1,
        "in_id_maturidade":null,"in_nr_lote_abate":"L240517-01","in_id_raca":null,"in_nr_sequencial":103,
        "in_nr_sequencial_final":124,"in_st_sisbov":null,"in_st_chip":null,"in_peso":null,"in_dif":null,
        "in_cod_barra_ind":null})";
}

void TestJsonRow::carcassDocument()
{
    QFETCH(int, carcass);
    QFETCH(QString, json);
    // The id selects a single row, and RowToJSON writes the row the query stands on, so no loop is
    // needed.
    auto query = open(QStringLiteral("SELECT * FROM talma_pec.carcaca WHERE id_carcaca = %1").arg(carcass));
    QCOMPARE(compact(RowToJSON(*query, *MapaCarcaca)), normalized(json));
}

// Money, date and time and a flag through a row; an entry whose column is a blank gives null.
void TestJsonRow::kindsWithoutColumn()
{
    const auto map = MapByColumn("MapaTipos", {{"valor", tpMoney, "valor"},
                                               {"momento", tpDateTime, "momento"},
                                               {"ativo", tpBoolean, "ativo"},
                                               {" ", tpDate, "sem_coluna"},
                                               {"nada", tpString, "nada"}});
    auto query =
        open(QStringLiteral("SELECT 1234.565 valor, '2024-05-17 06:45:10' momento, 'S' ativo, NULL nada FROM dual"));
    const QJsonObject json = RowToJSON(*query, *map);
    // The amount is rounded to cents with the half going up, 1234.565 to 1234.57, and the text 'S'
    // becomes true. The blank column name is not looked up in the row, which has no such column.
    QCOMPARE(compact(json), normalized(R"({"valor":1234.57,"momento":"2024-05-17T06:45:10","ativo":true,
                                           "sem_coluna":null,"nada":null})"));
    const QVariantMap values = JSONToValues(json, *map);
    // Reading returns the rounded amount; the third decimal was given up when the row was written.
    QCOMPARE(values.value("valor"), QVariant(1234.57));
    QCOMPARE(values.value("momento"), QVariant(DateTime::Wall(QDate(2024, 5, 17), QTime(6, 45, 10))));
    QCOMPARE(values.value("ativo"), QVariant(true));
    // An entry without a column is keyed by its JSON field name. contains() is needed because
    // value() also returns a null QVariant for a key that is absent.
    QVERIFY(values.contains("sem_coluna") && values.value("sem_coluna").isNull());
    QVERIFY(values.contains("nada") && values.value("nada").isNull());
}

// 4 November 2018 began at 01:00 in Sao Paulo: the day and its 00:30 are written and read back as
// the database holds them, whatever the machine's zone.
void TestJsonRow::savingStartDay()
{
    const auto map =
        MapByColumn("MapaHorario", {{"data_abate", tpDate, "in_dt_abate"}, {"momento", tpDateTime, "momento"}});
    auto query = open(QStringLiteral("SELECT '2018-11-04' data_abate, '2018-11-04 00:30:00' momento FROM dual"));
    const QJsonObject json = RowToJSON(*query, *map);
    QCOMPARE(compact(json), normalized(R"({"in_dt_abate":"2018-11-04","momento":"2018-11-04T00:30:00"})"));
    const QVariantMap values = JSONToValues(json, *map);
    QCOMPARE(values.value("data_abate"), QVariant(QDate(2018, 11, 4)));
    // Equality with the row's own value would still hold if both sides were shifted alike, so the
    // next line checks the time against a literal 00:30.
    QCOMPARE(values.value("momento").toDateTime(), query->FieldByName("momento").AsDateTime());
    QCOMPARE(values.value("momento").toDateTime().time(), QTime(0, 30));
}

// Fields that no column supplies take the caller's values by JSON field name, or are null.
void TestJsonRow::fixedValues()
{
    // The values go through the same conversion as columns do: "S" for a flag field is written as
    // true, while a bool passes as it is.
    const QVariantMap fixed{{"ContaCodigoBanco", "237"},
                            {"ContaAgencia", "1234"},
                            {"ContaValidacaoAtiva", "S"},
                            {"ContaImpressaoAtualizada", false}};
    // The selected value is not used, but RowToJSON refuses a query without a current row, so one
    // row has to exist.
    auto query = open(QStringLiteral("SELECT 1 FROM dual"));
    const QJsonObject json = RowToJSON(*query, *MapaBoletoConta, fixed);
    QCOMPARE(compact(json), normalized(R"({"ContaCodigoBanco":"237","ContaAgencia":"1234","ContaAgenciaDV":null,
        "ContaNumero":null,"ContaNumeroDV":null,"ContaTipo":null,"ContaCodigoBeneficiario":null,
        "ContaCodigoEmpresa":null,"ContaValidacaoAtiva":true,"ContaImpressaoAtualizada":false})"));
    const QVariantMap values = JSONToValues(json, *MapaBoletoConta);
    // Ten values for ten fields shows that those written as null are present in the result, which
    // the isNull() check on ContaTipo could not show by itself.
    QCOMPARE(values.size(), 10);
    QCOMPARE(values.value("ContaAgencia"), QVariant("1234"));
    QCOMPARE(values.value("ContaValidacaoAtiva"), QVariant(true));
    QVERIFY(values.value("ContaTipo").isNull());
}

void TestJsonRow::writeRefused_data()
{
    QTest::addColumn<QString>("mapName");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("fixed");
    QTest::addColumn<QString>("message");
    QTest::newRow("column the row lacks")
        << "MapaCarcacaPeso"
        << "SELECT data_abate DATA_ABATE, nr_sequencial SEQUENCIA, nr_banda CARCACA FROM talma_pec.carcaca"
        << QVariantMap() << R"(MapaCarcacaPeso: the row has no column "PESO" (field "in_peso"))";
    // The condition 1 = 0 opens the query with no rows. It must give the same message as a query
    // that was not opened at all.
    QTest::newRow("no row") << "MapaCarcaca"
                            << "SELECT * FROM talma_pec.carcaca WHERE 1 = 0" << QVariantMap()
                            << "MapaCarcaca: the query has no current row";
    QTest::newRow("query not open") << "MapaCarcaca" << QString() << QVariantMap()
                                    << "MapaCarcaca: the query has no current row";
    QTest::newRow("value not of its kind")
        << "MapaCarcacaPeso"
        << "SELECT data_abate DATA_ABATE, nr_sequencial SEQUENCIA, nr_banda CARCACA, 'pesado' PESO FROM "
           "talma_pec.carcaca"
        << QVariantMap() << R"(MapaCarcacaPeso, column "PESO" (field "in_peso", tpNumeric): 'pesado' is not a number)";
    // A fixed value whose name matches no field is refused rather than ignored, so a misspelt name
    // does not end up as a null in the document.
    QTest::newRow("fixed value of no field") << "MapaBoletoConta"
                                             << "SELECT 1 FROM dual" << QVariantMap{{"ContaBanco", "237"}}
                                             << R"(MapaBoletoConta has no field "ContaBanco" without a column)";
    // TipoImpressao gets its value from a column, so the caller may not override it even though
    // the name is a field of the map.
    QTest::newRow("fixed value of a column's field")
        << "MapaBoletoImpressao"
        << "SELECT 1 TIPO_IMPRESSAO_PLUGBOLETO FROM dual" << QVariantMap{{"TipoImpressao", 2}}
        << R"(MapaBoletoImpressao has no field "TipoImpressao" without a column)";
    // a secret is named by its JSON field or by its column; its value never reaches the message
    QTest::newRow("secret field")
        << "MapaSegredo"
        << "SELECT 'chave-9f2c' codigo, 1 senha FROM dual" << QVariantMap()
        << R"(MapaSegredo, column "codigo" (field "ConvenioApiSecret", tpInteger): The value is not a number)";
    // The codigo value is a valid 1 here, so the conversion gets past the first entry and the
    // failure comes from senha.
    QTest::newRow("secret column")
        << "MapaSegredo"
        << "SELECT 1 codigo, 'pw-81x' senha FROM dual" << QVariantMap()
        << R"(MapaSegredo, column "senha" (field "in_senha", tpInteger): The value is not a number)";
    // zeroblob(100000) in hex is 200000 zeros, which replace() turns into x. The message quotes
    // the first 40 characters and gives the full length.
    QTest::newRow("long value") << "MapaCarcacaPeso"
                                << "SELECT data_abate DATA_ABATE, nr_sequencial SEQUENCIA, nr_banda CARCACA, "
                                   "replace(hex(zeroblob(100000)), '0', 'x') PESO "
                                   "FROM talma_pec.carcaca"
                                << QVariantMap()
                                << R"(MapaCarcacaPeso, column "PESO" (field "in_peso", tpNumeric): ')" +
                                       QString(40, 'x') + "…' (200000 characters) is not a number";
    QTest::newRow("one field twice") << "MapaRepetido"
                                     << "SELECT peso FROM talma_pec.carcaca" << QVariantMap()
                                     << R"(MapaRepetido names the JSON field "in_peso" twice)";
}

void TestJsonRow::writeRefused()
{
    QFETCH(QString, mapName);
    QFETCH(QString, sql);
    QFETCH(QVariantMap, fixed);
    QFETCH(QString, message);
    // Opened outside the try block, so that a failure of the SQL itself is not taken for the
    // refusal under test.
    auto query = open(sql);
    try {
        RowToJSON(*query, mapNamed(mapName), fixed);
        // Reached when nothing was thrown. QFAIL records the failure and returns from the slot, so
        // a value that is wrongly accepted cannot pass.
        QFAIL("no failure");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), message);
    }
}

void TestJsonRow::readRefused_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("message");
    // A field that is absent is refused, unlike a field that is present with null, which reads
    // back as a null value.
    QTest::newRow("field missing") << R"({"in_dt_abate":"2024-05-17","in_nr_sequencial":101,"in_nr_banda":1})"
                                   << R"(MapaCarcacaPeso: the JSON object has no field "in_peso")";
    QTest::newRow("field of another kind")
        << R"({"in_dt_abate":"2024-05-17","in_nr_sequencial":101,"in_nr_banda":1,"in_peso":"142,35"})"
        << R"(MapaCarcacaPeso, field "in_peso" (tpNumeric): expected a number, found "142,35")";
    // The message says "found text" in place of the quoted value, unlike the row above, where the
    // offending "142,35" is shown.
    QTest::newRow("secret field")
        << R"({"ConvenioApiSecret":"chave-9f2c","in_senha":1})"
        << R"(MapaSegredo, field "ConvenioApiSecret" (tpInteger): expected a whole number, found text)";
}

void TestJsonRow::readRefused()
{
    QFETCH(QString, json);
    QFETCH(QString, message);
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    try {
        // The table has no column for the map: the presence of ConvenioApiSecret selects m_secret
        // and anything else goes to MapaCarcacaPeso. Text that fails to parse would give an empty
        // object and so the latter map.
        JSONToValues(object, object.contains("ConvenioApiSecret") ? *m_secret : *MapaCarcacaPeso);
        QFAIL("no failure");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), message);
    }
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output is included here, after the
// class it refers to.
QTEST_MAIN(TestJsonRow)
#include "test_json_row.moc"
