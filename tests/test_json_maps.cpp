// The bank-slip and traceability field maps: their entries, lookups by key, and their life from the
// library's load to its unload.
#include "library/Library.h"
#include "library/U_Datamodule_Library.h"
#include "tests/support/DemoDb.h"
#include "tests/support/Golden.h"
#include "json/BankSlipMaps.h"
#include "json/RowToJSON.h"
#include "json/TraceabilityMaps.h"

#include <QJsonDocument>
#include <QTest>

namespace {

struct NamedMap {
    const char *name;
    std::unique_ptr<TJSONMap> *map;
};

// Every map in the order the library builds them.
const std::vector<NamedMap> &allMaps()
{
    static const std::vector<NamedMap> maps{
        {"MapaBoletoTitulo", &MapaBoletoTitulo},       {"MapaBoletoImpressao", &MapaBoletoImpressao},
        {"MapaBoletoCedente", &MapaBoletoCedente},     {"MapaBoletoConta", &MapaBoletoConta},
        {"MapaBoletoConvenio", &MapaBoletoConvenio},   {"MapaLoteAbate", &MapaLoteAbate},
        {"MapaNotaProdutor", &MapaNotaProdutor},       {"MapaCarcaca", &MapaCarcaca},
        {"MapaCarcacaPesoLote", &MapaCarcacaPesoLote}, {"MapaCarcacaPeso", &MapaCarcacaPeso},
        {"MapaCarcacaLote", &MapaCarcacaLote},         {"MapaLoteFornecedor", &MapaLoteFornecedor},
        {"MapaCarcacaLado", &MapaCarcacaLado}};
    return maps;
}

const TJSONMap &mapNamed(const QString &name)
{
    for (const NamedMap &m : allMaps())
        if (name == QLatin1String(m.name) && *m.map)
            return **m.map;
    throw std::runtime_error("no map " + name.toStdString());
}

// The value a golden row gives an entry of that kind at that position; text entries get their label.
QVariant sampleValue(TJSONTipoCampo kind, int position, const QString &label)
{
    switch (kind) {
    case TJSONTipoCampo::tpString:
        return label;
    case TJSONTipoCampo::tpInteger:
        return position;
    case TJSONTipoCampo::tpNumeric:
        return position + 0.25;
    case TJSONTipoCampo::tpMoney:
        return position + 0.5;
    case TJSONTipoCampo::tpBoolean:
        return position % 2 == 1;
    case TJSONTipoCampo::tpDate:
        return QDate(2024, 1, 1).addDays(position);
    case TJSONTipoCampo::tpDateTime:
        return QDateTime(QDate(2024, 1, 1).addDays(position), QTime(6, 45, 10));
    }
    return QVariant();
}

// The value as the select list of a one-row query spells it.
QString sqlLiteral(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        return QString::number(value.toInt());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'f', 2);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("'S'") : QStringLiteral("'N'");
    case QMetaType::QDate:
        return "'" + value.toDate().toString(Qt::ISODate) + "'";
    case QMetaType::QDateTime:
        return "'" + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + "'";
    default:
        return "'" + value.toString().replace('\'', QStringLiteral("''")) + "'";
    }
}

} // namespace

class TestJsonMaps : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void thirteenMaps();
    void goldenRow_data();
    void goldenRow();
    void emptyKeyFindsFirstOnly();
    void blankKeysReachedByWalking();
    void lookupIgnoresCase_data();
    void lookupIgnoresCase();
    void buildingTwiceKeepsTheMaps();
    void unloadReleasesEverything();

private:
    std::unique_ptr<DemoDb> m_db;
    std::unique_ptr<LoadedLibrary> m_library;
};

void TestJsonMaps::initTestCase()
{
    m_db = std::make_unique<DemoDb>();
    m_library = std::make_unique<LoadedLibrary>();
    DataModule_Library->Database1->SetHandle(m_db->Handle());
}

void TestJsonMaps::cleanupTestCase()
{
    m_library.reset();
    m_db.reset();
}

void TestJsonMaps::thirteenMaps()
{
    int entries = 0;
    for (const NamedMap &m : allMaps()) {
        QVERIFY2(*m.map, m.name);
        QCOMPARE((*m.map)->Name(), QLatin1String(m.name));
        entries += (*m.map)->Count();
    }
    QCOMPARE(entries, 182);
    QCOMPARE(TDeDadosParaJSON::LiveCount(), 182);
    QCOMPARE(TJSONMap::LiveCount(), 13);
}

// Each map writes one full row to tests/golden/<map>.json, to be read against the map's definition.
// The file holds the row the query selects ("row": column and its SQL value), the values given to
// the fields without a column ("fixed") and what the writer made of them ("written"). Every value
// carries its entry's position: a text is the position and its column, or "fixo" (marked when the
// column is a single blank rather than empty); a number is the position plus .25 (.5 for money); a
// date is the first of January plus that many days. So a wrong column, JSON name, kind or order of
// entries changes the file.
void TestJsonMaps::goldenRow_data()
{
    QTest::addColumn<QString>("mapName");
    for (const NamedMap &m : allMaps())
        QTest::newRow(m.name) << QString::fromLatin1(m.name);
}

void TestJsonMaps::goldenRow()
{
    QFETCH(QString, mapName);
    const TJSONMap &map = mapNamed(mapName);
    QJsonObject row;
    QStringList select;
    QStringList selected; // in capitals: a column the row already has, whatever its case
    QVariantMap fixed;
    for (int i = 0; i < map.Count(); ++i) {
        const TDeDadosParaJSON &entry = map.Objects(i);
        const int position = i + 1;
        const QString column = entry.NomeColunaDataSet();
        if (column.trimmed().isEmpty()) {
            const QString field = entry.NomeColunaAPI().isEmpty() ? map.Strings(i) : entry.NomeColunaAPI();
            const QString label =
                column.isEmpty() ? QStringLiteral(" fixo") : QStringLiteral(" fixo, coluna em branco");
            fixed.insert(field, sampleValue(entry.TipoDoCampoJSON(), position, QString::number(position) + label));
        } else if (!selected.contains(column.toUpper())) {
            const QString label = QString::number(position) + ' ' + column;
            const QString literal = sqlLiteral(sampleValue(entry.TipoDoCampoJSON(), position, label));
            selected << column.toUpper();
            row.insert(column, literal);
            select << literal + ' ' + column;
        }
    }
    TQuery query;
    query.SQL().SetText("SELECT " + (select.isEmpty() ? QStringLiteral("1 sem_colunas") : select.join(", ")) +
                        " FROM dual");
    query.Open();
    const QJsonObject written = RowToJSON(query, map, fixed);
    QCOMPARE(written.size(), map.Count());
    const QJsonObject golden{{"row", row}, {"fixed", QJsonObject::fromVariantMap(fixed)}, {"written", written}};
    const QString failure = CheckGolden(mapName + ".json", QJsonDocument(golden).toJson(QJsonDocument::Indented));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    if (WritingGolden())
        QSKIP("golden file written: read it and commit it");
}

void TestJsonMaps::emptyKeyFindsFirstOnly()
{
    const TJSONMap &map = *MapaBoletoTitulo;
    QCOMPARE(map.IndexOf(QString()), 25);
    QCOMPARE(map.Find(QString())->NomeColunaAPI(), QStringLiteral("TituloCodDesconto"));
    int empty = 0;
    for (int i = 0; i < map.Count(); ++i)
        empty += map.Strings(i).isEmpty();
    QCOMPARE(empty, 26);
    QCOMPARE(map.IndexOf(QStringLiteral(" ")), -1);
}

void TestJsonMaps::blankKeysReachedByWalking()
{
    const TJSONMap &map = *MapaLoteAbate;
    QStringList walked;
    for (int i = 0; i < map.Count(); ++i)
        if (map.Strings(i) == QLatin1String(" "))
            walked << map.Objects(i).NomeColunaAPI();
    QCOMPARE(walked, (QStringList{"faz_num_lar_lau", "faz_num_licenca_ambiental", "faz_num_licenca_operacao",
                                  "faz_num_sisbov", "dt_alteracao_escala"}));
    // a lookup reaches the first of them and no other
    QCOMPARE(map.Find(QStringLiteral(" "))->NomeColunaAPI(), QStringLiteral("faz_num_lar_lau"));
    QCOMPARE(map.IndexOf(QString()), -1);
}

void TestJsonMaps::lookupIgnoresCase_data()
{
    QTest::addColumn<QString>("mapName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("apiName");
    QTest::newRow("as spelled") << "MapaCarcaca"
                                << "data_abate" << 3 << "in_dt_abate";
    QTest::newRow("capitals") << "MapaCarcaca"
                              << "DATA_ABATE" << 3 << "in_dt_abate";
    QTest::newRow("mixed") << "MapaCarcaca"
                           << "Data_Abate" << 3 << "in_dt_abate";
    QTest::newRow("capital key, small letters") << "MapaCarcacaPeso"
                                                << "peso" << 3 << "in_peso";
    QTest::newRow("absent") << "MapaCarcaca"
                            << "peso_vivo" << -1 << QString();
    QTest::newRow("no trimming") << "MapaCarcaca"
                                 << " peso" << -1 << QString();
}

void TestJsonMaps::lookupIgnoresCase()
{
    QFETCH(QString, mapName);
    QFETCH(QString, key);
    QFETCH(int, index);
    QFETCH(QString, apiName);
    const TJSONMap &map = mapNamed(mapName);
    QCOMPARE(map.IndexOf(key), index);
    const TDeDadosParaJSON *entry = map.Find(key);
    QCOMPARE(entry ? entry->NomeColunaAPI() : QString(), apiName);
}

void TestJsonMaps::buildingTwiceKeepsTheMaps()
{
    const TJSONMap *titulo = MapaBoletoTitulo.get();
    const TJSONMap *carcaca = MapaCarcaca.get();
    BuildBankSlipMaps();
    BuildTraceabilityMaps();
    QCOMPARE(MapaBoletoTitulo.get(), titulo);
    QCOMPARE(MapaCarcaca.get(), carcaca);
    QCOMPARE(TDeDadosParaJSON::LiveCount(), 182);
}

void TestJsonMaps::unloadReleasesEverything()
{
    m_library.reset();
    QCOMPARE(Library_State(), LibraryState::Unloaded);
    for (const NamedMap &m : allMaps())
        QVERIFY2(!*m.map, m.name);
    QCOMPARE(TJSONMap::LiveCount(), 0);
    QCOMPARE(TDeDadosParaJSON::LiveCount(), 0);
    // a later load builds them again
    m_library = std::make_unique<LoadedLibrary>();
    QCOMPARE(TJSONMap::LiveCount(), 13);
    QCOMPARE(TDeDadosParaJSON::LiveCount(), 182);
}

QTEST_MAIN(TestJsonMaps)
#include "test_json_maps.moc"
