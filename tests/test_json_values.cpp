// How each kind of value is written into JSON and read back.
#include "json/JSONValue.h"
#include "platform/Exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <cmath>

Q_DECLARE_METATYPE(TJSONTipoCampo)

namespace {

using enum TJSONTipoCampo;

QString jsonText(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QJsonValue parsed(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(('[' + text + ']').toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("bad JSON in test: " + text.toStdString());
    return doc.array().at(0);
}

const QDateTime kSlaughter(QDate(2024, 5, 17), QTime(6, 45, 10));
const QDateTime kMidnight(QDate(2024, 5, 17), QTime(0, 0));

} // namespace

class TestJsonValues : public QObject {
    Q_OBJECT
private slots:
    void write_data();
    void write();
    void nullEveryKind_data();
    void nullEveryKind();
    void writeRefused_data();
    void writeRefused();
    void read_data();
    void read();
    void readRefused_data();
    void readRefused();
};

void TestJsonValues::write_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<TJSONTipoCampo>("type");
    QTest::addColumn<QString>("json");
    QTest::newRow("text") << QVariant("Boi Gordo") << tpString << "\"Boi Gordo\"";
    QTest::newRow("text kept blank") << QVariant("  ") << tpString << "\"  \"";
    QTest::newRow("text of whole number") << QVariant(285.0) << tpString << "\"285\"";
    QTest::newRow("text of decimal") << QVariant(142.35) << tpString << "\"142.35\"";
    QTest::newRow("text of integer") << QVariant(qlonglong(4512)) << tpString << "\"4512\"";
    QTest::newRow("text of date") << QVariant(kMidnight) << tpString << "\"17/05/2024\"";
    QTest::newRow("text of date and time") << QVariant(kSlaughter) << tpString << "\"17/05/2024 06:45:10\"";
    QTest::newRow("decimal") << QVariant(142.35) << tpNumeric << "142.35";
    QTest::newRow("decimal from text") << QVariant(" 142.35 ") << tpNumeric << "142.35";
    QTest::newRow("decimal from integer") << QVariant(qlonglong(2)) << tpNumeric << "2";
    QTest::newRow("whole") << QVariant(qlonglong(101)) << tpInteger << "101";
    QTest::newRow("whole beyond a double") << QVariant(qlonglong(9007199254740993)) << tpInteger << "9007199254740993";
    QTest::newRow("whole from double") << QVariant(124.0) << tpInteger << "124";
    QTest::newRow("whole from text") << QVariant(" 12 ") << tpInteger << "12";
    QTest::newRow("boolean") << QVariant(true) << tpBoolean << "true";
    QTest::newRow("boolean S") << QVariant("S") << tpBoolean << "true";
    QTest::newRow("boolean n") << QVariant("n") << tpBoolean << "false";
    QTest::newRow("boolean T") << QVariant("T") << tpBoolean << "true";
    QTest::newRow("boolean False") << QVariant("False") << tpBoolean << "false";
    QTest::newRow("boolean text 1") << QVariant("1") << tpBoolean << "true";
    QTest::newRow("boolean zero") << QVariant(qlonglong(0)) << tpBoolean << "false";
    QTest::newRow("boolean two") << QVariant(qlonglong(2)) << tpBoolean << "true";
    QTest::newRow("date") << QVariant(kMidnight) << tpDate << "\"2024-05-17\"";
    QTest::newRow("date drops the time") << QVariant(kSlaughter) << tpDate << "\"2024-05-17\"";
    QTest::newRow("date from QDate") << QVariant(QDate(2024, 5, 17)) << tpDate << "\"2024-05-17\"";
    QTest::newRow("date from text") << QVariant("2024-05-17") << tpDate << "\"2024-05-17\"";
    QTest::newRow("date and time") << QVariant(kSlaughter) << tpDateTime << "\"2024-05-17T06:45:10\"";
    QTest::newRow("date and time with ms") << QVariant(kSlaughter.addMSecs(250)) << tpDateTime << "\"2024-05-17T06:45:10.250\"";
    QTest::newRow("date and time from date") << QVariant(QDate(2024, 5, 17)) << tpDateTime << "\"2024-05-17T00:00:00\"";
    QTest::newRow("date and time from text") << QVariant("2024-05-17 06:45:10") << tpDateTime << "\"2024-05-17T06:45:10\"";
    QTest::newRow("money") << QVariant(1234.5) << tpMoney << "1234.5";
    QTest::newRow("money whole") << QVariant(qlonglong(10)) << tpMoney << "10";
    QTest::newRow("money half up 1.005") << QVariant(1.005) << tpMoney << "1.01";
    QTest::newRow("money half up 2.675") << QVariant(2.675) << tpMoney << "2.68";
    QTest::newRow("money negative half") << QVariant(-1.005) << tpMoney << "-1.01";
    QTest::newRow("money below a cent") << QVariant(-0.004) << tpMoney << "0";
    QTest::newRow("money carries") << QVariant("99.999") << tpMoney << "100";
}

void TestJsonValues::write()
{
    QFETCH(QVariant, value);
    QFETCH(TJSONTipoCampo, type);
    QFETCH(QString, json);
    QCOMPARE(jsonText(ToJSONValue(value, type)), json);
}

void TestJsonValues::nullEveryKind_data()
{
    QTest::addColumn<TJSONTipoCampo>("type");
    QTest::addColumn<bool>("blankIsNull");
    QTest::newRow("tpString") << tpString << false;
    QTest::newRow("tpNumeric") << tpNumeric << true;
    QTest::newRow("tpInteger") << tpInteger << true;
    QTest::newRow("tpBoolean") << tpBoolean << true;
    QTest::newRow("tpDate") << tpDate << true;
    QTest::newRow("tpDateTime") << tpDateTime << true;
    QTest::newRow("tpMoney") << tpMoney << true;
}

// A null column, a typed null and the empty string all give JSON null; blank text does but for text.
void TestJsonValues::nullEveryKind()
{
    QFETCH(TJSONTipoCampo, type);
    QFETCH(bool, blankIsNull);
    QVERIFY(ToJSONValue(QVariant(), type).isNull());
    QVERIFY(ToJSONValue(QVariant(QMetaType::fromType<double>()), type).isNull());
    QVERIFY(ToJSONValue(QVariant(QString()), type).isNull());
    QVERIFY(ToJSONValue(QVariant(""), type).isNull());
    QCOMPARE(ToJSONValue(QVariant("   "), type).isNull(), blankIsNull);
    QVERIFY(FromJSONValue(QJsonValue(QJsonValue::Null), type).isNull());
}

void TestJsonValues::writeRefused_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<TJSONTipoCampo>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("text as number") << QVariant("abc") << tpNumeric << "'abc' is not a number";
    QTest::newRow("decimal comma") << QVariant("142,35") << tpMoney << "'142,35' is not a number";
    QTest::newRow("not finite") << QVariant(std::nan("")) << tpNumeric << "'nan' is not a number";
    QTest::newRow("date as number") << QVariant(kMidnight) << tpNumeric << "'2024-05-17T00:00:00.000' is not a number";
    QTest::newRow("fraction as whole") << QVariant(2.5) << tpInteger << "'2.5' is not a whole number";
    QTest::newRow("too large for whole") << QVariant(1e19) << tpInteger << "'1e+19' is not a whole number";
    QTest::newRow("unknown flag") << QVariant("talvez") << tpBoolean << "'talvez' is not true or false";
    QTest::newRow("date as flag") << QVariant(QDate(2024, 5, 17)) << tpBoolean << "'2024-05-17' is not true or false";
    QTest::newRow("local date text") << QVariant("17/05/2024") << tpDate << "'17/05/2024' is not a date";
    QTest::newRow("number as date") << QVariant(45429.0) << tpDateTime << "'45429' is not a date";
}

void TestJsonValues::writeRefused()
{
    QFETCH(QVariant, value);
    QFETCH(TJSONTipoCampo, type);
    QFETCH(QString, message);
    try {
        ToJSONValue(value, type);
        QFAIL("no failure");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), message);
    }
}

void TestJsonValues::read_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<TJSONTipoCampo>("type");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << "\"Boi Gordo\"" << tpString << QVariant("Boi Gordo");
    QTest::newRow("decimal") << "142.35" << tpNumeric << QVariant(142.35);
    QTest::newRow("whole") << "101" << tpInteger << QVariant(qlonglong(101));
    QTest::newRow("whole beyond a double") << "9007199254740993" << tpInteger << QVariant(qlonglong(9007199254740993));
    QTest::newRow("whole written with a point") << "124.0" << tpInteger << QVariant(qlonglong(124));
    QTest::newRow("boolean") << "false" << tpBoolean << QVariant(false);
    QTest::newRow("date") << "\"2024-05-17\"" << tpDate << QVariant(QDate(2024, 5, 17));
    QTest::newRow("date and time") << "\"2024-05-17T06:45:10\"" << tpDateTime << QVariant(kSlaughter);
    QTest::newRow("date and time with ms") << "\"2024-05-17T06:45:10.250\"" << tpDateTime << QVariant(kSlaughter.addMSecs(250));
    QTest::newRow("money") << "1234.56" << tpMoney << QVariant(1234.56);
}

void TestJsonValues::read()
{
    QFETCH(QString, json);
    QFETCH(TJSONTipoCampo, type);
    QFETCH(QVariant, value);
    const QVariant read = FromJSONValue(parsed(json), type);
    QCOMPARE(read.typeId(), value.typeId());
    QCOMPARE(read, value);
    // written again, the value gives the same text (but for a whole number written with a point)
    if (!json.endsWith(QLatin1String(".0")))
        QCOMPARE(jsonText(ToJSONValue(read, type)), json);
}

void TestJsonValues::readRefused_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<TJSONTipoCampo>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("number as text") << "142" << tpString << "expected text, found 142";
    QTest::newRow("text as number") << "\"12\"" << tpNumeric << "expected a number, found \"12\"";
    QTest::newRow("fraction as whole") << "2.5" << tpInteger << "expected a whole number, found 2.5";
    QTest::newRow("flag as boolean") << "\"S\"" << tpBoolean << "expected true or false, found \"S\"";
    QTest::newRow("local date") << "\"17/05/2024\"" << tpDate << "expected a date \"yyyy-MM-dd\", found \"17/05/2024\"";
    QTest::newRow("short date") << "\"2024-5-17\"" << tpDate << "expected a date \"yyyy-MM-dd\", found \"2024-5-17\"";
    QTest::newRow("no date and time") << "\"ontem\"" << tpDateTime << "expected a date and time (ISO 8601), found \"ontem\"";
    QTest::newRow("text as money") << "\"10.00\"" << tpMoney << "expected an amount, found \"10.00\"";
}

void TestJsonValues::readRefused()
{
    QFETCH(QString, json);
    QFETCH(TJSONTipoCampo, type);
    QFETCH(QString, message);
    try {
        FromJSONValue(parsed(json), type);
        QFAIL("no failure");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), message);
    }
}

QTEST_MAIN(TestJsonValues)
#include "test_json_values.moc"
