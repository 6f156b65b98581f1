// How each kind of value is written into JSON and read back.
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "json/JSONValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <cmath>
#include <limits>

// Registers the enum with Qt's meta-type system so that it can be a column of the test tables and
// be fetched with QFETCH. The macro specialises a Qt template, so it stands outside the unnamed
// namespace.
Q_DECLARE_METATYPE(TJSONTipoCampo)

namespace {

using enum TJSONTipoCampo;

// QJsonDocument takes an array or an object at the top, not a bare value, so the value is put in a
// one-element array and the brackets are cut off: 142.35 becomes [142.35] and then 142.35.
QString jsonText(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The reverse of jsonText: the text is wrapped in brackets, parsed as an array, and its one
// element returned.
QJsonValue parsed(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(('[' + text + ']').toUtf8(), &error);
    // Malformed text in a table must stop the test here; otherwise at(0) on the empty array would
    // return an undefined value, and the test would go on with that.
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("bad JSON in test: " + text.toStdString());
    return doc.array().at(0);
}

// Wall-clock values, as the database layer hands them out.
const QDateTime kSlaughter = DateTime::Wall(QDate(2024, 5, 17), QTime(6, 45, 10));
// With the time left out the value is midnight, the case in which a date and time is written as
// text without its time part.
const QDateTime kMidnight = DateTime::Wall(QDate(2024, 5, 17));
// 4 November 2018 began at 01:00 in Sao Paulo (daylight saving): 00:30 never showed on its clocks.
const QDateTime kSavingStart = DateTime::Wall(QDate(2018, 11, 4), QTime(0, 30));
// The ends of the range of tpInteger. The tables test both limits and, just past the upper one,
// 9223372036854775808 as double, text and unsigned integer.
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();

} // namespace

// Checks single values passed through ToJSONValue and FromJSONValue, with no database or map
// involved. The write tables pair a QVariant and a kind with the exact JSON text expected, and the
// read table goes the other way and then writes the result again. The refusal tables pair
// unsuitable input with the complete message of the exception. Two further slots check how
// messages shorten a long value and how they leave out a secret one.
class TestJsonValues : public QObject {
    Q_OBJECT
private slots:
    void write_data();
    void write();
    void writeNumbers_data();
    // QFETCH inside write() takes its data from the slot now running, so writeNumbers_data must
    // declare the same columns, value, type and json. A failed check returns from write() alone,
    // which is harmless while nothing follows the call.
    void writeNumbers() { write(); }
    void quotesShortPrefix();
    void secretNotQuoted();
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
    // A whole double loses its decimal part as text: 285.0 gives "285", not "285.0".
    QTest::newRow("text of whole number") << QVariant(285.0) << tpString << "\"285\"";
    QTest::newRow("text of decimal") << QVariant(142.35) << tpString << "\"142.35\"";
    QTest::newRow("text of integer") << QVariant(qlonglong(4512)) << tpString << "\"4512\"";
    // Text uses the day-first form, and a time of midnight is left out; the next row shows the
    // time once it is not zero. The tpDate and tpDateTime kinds use the ISO form instead.
    QTest::newRow("text of date") << QVariant(kMidnight) << tpString << "\"17/05/2024\"";
    QTest::newRow("text of date and time") << QVariant(kSlaughter) << tpString << "\"17/05/2024 06:45:10\"";
    QTest::newRow("decimal") << QVariant(142.35) << tpNumeric << "142.35";
    // Blanks around a number in text are ignored, whereas tpString keeps blanks as they are.
    QTest::newRow("decimal from text") << QVariant(" 142.35 ") << tpNumeric << "142.35";
    QTest::newRow("decimal from integer") << QVariant(qlonglong(2)) << tpNumeric << "2";
    QTest::newRow("whole") << QVariant(qlonglong(101)) << tpInteger << "101";
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: it would turn into
    // 9007199254740992. A whole number therefore has to reach the JSON as a 64-bit integer.
    QTest::newRow("whole beyond a double") << QVariant(qlonglong(9007199254740993)) << tpInteger << "9007199254740993";
    QTest::newRow("whole from double") << QVariant(124.0) << tpInteger << "124";
    QTest::newRow("whole from text") << QVariant(" 12 ") << tpInteger << "12";
    QTest::newRow("boolean") << QVariant(true) << tpBoolean << "true";
    // Flags held as text may be S, T, False, n or 1, in the upper or lower case these rows show.
    // Text that is none of the accepted forms is refused, see "unknown flag" below.
    QTest::newRow("boolean S") << QVariant("S") << tpBoolean << "true";
    QTest::newRow("boolean n") << QVariant("n") << tpBoolean << "false";
    QTest::newRow("boolean T") << QVariant("T") << tpBoolean << "true";
    QTest::newRow("boolean False") << QVariant("False") << tpBoolean << "false";
    QTest::newRow("boolean text 1") << QVariant("1") << tpBoolean << "true";
    QTest::newRow("boolean zero") << QVariant(qlonglong(0)) << tpBoolean << "false";
    // A number other than zero counts as true, so 2 is not an error.
    QTest::newRow("boolean two") << QVariant(qlonglong(2)) << tpBoolean << "true";
    QTest::newRow("date") << QVariant(kMidnight) << tpDate << "\"2024-05-17\"";
    QTest::newRow("date drops the time") << QVariant(kSlaughter) << tpDate << "\"2024-05-17\"";
    QTest::newRow("date from QDate") << QVariant(QDate(2024, 5, 17)) << tpDate << "\"2024-05-17\"";
    QTest::newRow("date from text") << QVariant("2024-05-17") << tpDate << "\"2024-05-17\"";
    QTest::newRow("date and time") << QVariant(kSlaughter) << tpDateTime << "\"2024-05-17T06:45:10\"";
    // Milliseconds are written when there are some; the row above has none and its text ends with
    // the seconds.
    QTest::newRow("date and time with ms")
        << QVariant(kSlaughter.addMSecs(250)) << tpDateTime << "\"2024-05-17T06:45:10.250\"";
    QTest::newRow("date and time from date") << QVariant(QDate(2024, 5, 17)) << tpDateTime << "\"2024-05-17T00:00:00\"";
    QTest::newRow("date and time from text")
        << QVariant("2024-05-17 06:45:10") << tpDateTime << "\"2024-05-17T06:45:10\"";
    QTest::newRow("money") << QVariant(1234.5) << tpMoney << "1234.5";
    QTest::newRow("money whole") << QVariant(qlonglong(10)) << tpMoney << "10";
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. The expected 1.01 needs the rounding to work on the decimal digits; 2.675 in the next
    // row is the same case.
    QTest::newRow("money half up 1.005") << QVariant(1.005) << tpMoney << "1.01";
    QTest::newRow("money half up 2.675") << QVariant(2.675) << tpMoney << "2.68";
    // A half is rounded away from zero on the negative side as well, to -1.01 and not -1.00.
    QTest::newRow("money negative half") << QVariant(-1.005) << tpMoney << "-1.01";
    // Rounding a small negative amount must not leave a minus sign: the text is 0, not -0.
    QTest::newRow("money below a cent") << QVariant(-0.004) << tpMoney << "0";
    // The carry runs through the decimals into the whole part, from 99.999 to 100, and no trailing
    // zeros are written.
    QTest::newRow("money carries") << QVariant("99.999") << tpMoney << "100";
    // dates as the machine's clock never showed them, and local date-times, keep their reading
    QTest::newRow("date of a saving start") << QVariant(kSavingStart) << tpDate << "\"2018-11-04\"";
    QTest::newRow("time of a saving start") << QVariant(kSavingStart) << tpDateTime << "\"2018-11-04T00:30:00\"";
    QTest::newRow("saving start from text")
        << QVariant("2018-11-04 00:30:00") << tpDateTime << "\"2018-11-04T00:30:00\"";
    QTest::newRow("local date and time") << QVariant(QDateTime(QDate(2024, 5, 17), QTime(6, 45, 10))) << tpDateTime
                                         << "\"2024-05-17T06:45:10\"";
    // The offset is -10800 seconds, three hours behind UTC. The clock reading is written
    // unchanged: neither the offset nor a conversion to UTC, which would give 09:45:10, shows in
    // the text.
    QTest::newRow("date and time with an offset")
        << QVariant(QDateTime(QDate(2024, 5, 17), QTime(6, 45, 10), Qt::OffsetFromUTC, -10800)) << tpDateTime
        << "\"2024-05-17T06:45:10\"";
    // The lowest and highest years accepted. Year 1 is padded to four digits so that it keeps the
    // yyyy form.
    QTest::newRow("first year") << QVariant(QDate(1, 1, 1)) << tpDate << "\"0001-01-01\"";
    QTest::newRow("last year") << QVariant(DateTime::Wall(QDate(9999, 12, 31), QTime(23, 59, 59, 999))) << tpDateTime
                               << "\"9999-12-31T23:59:59.999\"";
}

// Numbers in text and the limits of each kind: exact, or refused (writeRefused), never altered.
void TestJsonValues::writeNumbers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<TJSONTipoCampo>("type");
    QTest::addColumn<QString>("json");
    // Numbers turned into text are written out in full, without an exponent, from 1e-7 up to 1e20
    // in the rows below.
    QTest::newRow("text of 1e5") << QVariant(100000.0) << tpString << "\"100000\"";
    QTest::newRow("text of a CNPJ-sized number") << QVariant(12345678000195.0) << tpString << "\"12345678000195\"";
    QTest::newRow("text of 1.2345678e13") << QVariant(1.2345678e13) << tpString << "\"12345678000000\"";
    QTest::newRow("text of 1e20") << QVariant(1e20) << tpString << "\"100000000000000000000\"";
    QTest::newRow("text of a small fraction") << QVariant(1e-7) << tpString << "\"0.0000001\"";
    QTest::newRow("text of a negative fraction") << QVariant(-2.5) << tpString << "\"-2.5\"";
    // The sum is 0.30000000000000004 at full precision. Text is limited to 15 significant digits,
    // which gives 0.3.
    QTest::newRow("text of 15 digits") << QVariant(0.1 + 0.2) << tpString << "\"0.3\"";
    QTest::newRow("text of the largest whole") << QVariant(kInt64Max) << tpString << "\"9223372036854775807\"";
    // Text for a whole number must not pass through a double on its way, or the last digit would
    // change from 3 to 2.
    QTest::newRow("whole from text beyond a double") << QVariant("9007199254740993") << tpInteger << "9007199254740993";
    // Text counts as whole by its value, not by its form: 124.00 has no fraction left and 1.5e3 is
    // 1500, so both are accepted, while 124.5 is refused in writeRefused.
    QTest::newRow("whole from text with zero fraction") << QVariant(" 124.00 ") << tpInteger << "124";
    QTest::newRow("whole from text with exponent") << QVariant("1.5e3") << tpInteger << "1500";
    QTest::newRow("largest whole") << QVariant(kInt64Max) << tpInteger << "9223372036854775807";
    QTest::newRow("smallest whole") << QVariant(kInt64Min) << tpInteger << "-9223372036854775808";
    QTest::newRow("smallest whole from text")
        << QVariant("-9223372036854775808") << tpInteger << "-9223372036854775808";
    // An unsigned value is accepted as long as it fits a signed 64-bit integer; one more than this
    // is refused.
    QTest::newRow("whole unsigned") << QVariant(qulonglong(kInt64Max)) << tpInteger << "9223372036854775807";
    QTest::newRow("whole from double 2^62") << QVariant(4611686018427387904.0) << tpInteger << "4611686018427387904";
    // 2^53 still has an exact double. The next whole number does not, and is refused for
    // tpNumeric.
    QTest::newRow("number 2^53 as integer") << QVariant(qlonglong(9007199254740992)) << tpNumeric << "9007199254740992";
    QTest::newRow("number from text") << QVariant("0.1") << tpNumeric << "0.1";
    QTest::newRow("money near 1e306") << QVariant(1e306) << tpMoney << "1e+306";
    // Multiplying this by 100 to round to cents would overflow to infinity. At this size a double
    // has no cents to round, so the amount must come out unchanged.
    QTest::newRow("money largest double") << QVariant(1.7976931348623157e308) << tpMoney << "1.7976931348623157e+308";
    QTest::newRow("money keeps cents beyond 1e13") << QVariant(12345678901234.56) << tpMoney << "12345678901234.56";
    // Doubles of this size lie 1/512 apart and the one nearest to .565 is .564453125, which would
    // round down to .56. The half is seen only if the text itself is rounded.
    QTest::newRow("money rounds text beyond 1e13") << QVariant("12345678901234.565") << tpMoney << "12345678901234.57";
    QTest::newRow("money half a cent") << QVariant(0.005) << tpMoney << "0.01";
}

void TestJsonValues::write()
{
    QFETCH(QVariant, value);
    QFETCH(TJSONTipoCampo, type);
    QFETCH(QString, json);
    // Compares the JSON text rather than the QJsonValue, so the exact digits and the form of the
    // number are part of the check.
    QCOMPARE(jsonText(ToJSONValue(value, type)), json);
}

void TestJsonValues::nullEveryKind_data()
{
    QTest::addColumn<TJSONTipoCampo>("type");
    // Says whether text made up of blanks counts as null for the kind. It does for the six kinds
    // other than tpString, where blanks are content.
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
    // A variant that has a type but no value, as distinct from the invalid QVariant of the line
    // above.
    QVERIFY(ToJSONValue(QVariant(QMetaType::fromType<double>()), type).isNull());
    // In Qt 6 a QVariant holding a null or empty QString is not itself null, so isNull() on the
    // variant is not enough to get JSON null for this line and the next.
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
    // The decimal separator is the point, whatever the locale; a comma is not read as one, nor is
    // the number cut off at it.
    QTest::newRow("decimal comma") << QVariant("142,35") << tpMoney << "'142,35' is not a number";
    QTest::newRow("not finite") << QVariant(std::nan("")) << tpNumeric << "'nan' is not a number";
    // A date is not turned into a day count for a numeric kind, and "number as date" below refuses
    // the opposite direction.
    QTest::newRow("date as number") << QVariant(kMidnight) << tpNumeric << "'17/05/2024' is not a number";
    // A fraction is refused and not rounded or truncated to 2 or 3.
    QTest::newRow("fraction as whole") << QVariant(2.5) << tpInteger << "'2.5' is not a whole number";
    QTest::newRow("too large for whole") << QVariant(1e19) << tpInteger
                                         << "'10000000000000000000' is not a whole number";
    // 2^63 is one more than the largest signed 64-bit value. The message shows the double with 15
    // significant digits, hence ...780000, whereas the same number given as text in the next row
    // is quoted digit for digit.
    QTest::newRow("2^63 for whole") << QVariant(9223372036854775808.0) << tpInteger
                                    << "'9223372036854780000' is not a whole number";
    QTest::newRow("text beyond 64 bits") << QVariant("9223372036854775808") << tpInteger
                                         << "'9223372036854775808' is not a whole number";
    QTest::newRow("unsigned beyond 64 bits")
        << QVariant(qulonglong(kInt64Max) + 1) << tpInteger << "'9223372036854775808' is not a whole number";
    QTest::newRow("fraction in text as whole") << QVariant("124.5") << tpInteger << "'124.5' is not a whole number";
    // The counterpart of "whole beyond a double" in write_data: tpInteger keeps this value
    // exactly, but tpNumeric goes through a double, which would change it to ...992, so it is
    // refused.
    QTest::newRow("whole beyond a double as number") << QVariant(qlonglong(9007199254740993)) << tpNumeric
                                                     << "'9007199254740993' is beyond the precision of a number";
    QTest::newRow("text beyond a double as number")
        << QVariant("9007199254740993") << tpNumeric << "'9007199254740993' is beyond the precision of a number";
    // The largest double is about 1.8e308, so 1e309 would become infinity. The message tells this
    // apart from text that is no number at all.
    QTest::newRow("text beyond a double's range")
        << QVariant("1e309") << tpMoney << "'1e309' is beyond the range of a number";
    QTest::newRow("infinite amount") << QVariant(std::numeric_limits<double>::infinity()) << tpMoney
                                     << "'inf' is not a number";
    // Qt's own text-to-double conversion accepts "nan" as a number, so it takes a separate check
    // to refuse it.
    QTest::newRow("text nan") << QVariant("nan") << tpNumeric << "'nan' is not a number";
    // Near 1.2e17 neighbouring doubles are 16 apart, so not even the units would survive, let
    // alone the 91 cents.
    QTest::newRow("cents beyond a double") << QVariant("123456789012345678.91") << tpMoney
                                           << "'123456789012345678.91' is beyond the precision of a number";
    QTest::newRow("year 10000") << QVariant(QDate(10000, 1, 1)) << tpDate
                                << "'01/01/10000' is not a date of the years 1 to 9999";
    // QDate has no year 0, so this is the day before 1 January of year 1, the first date outside
    // the lower limit.
    QTest::newRow("year before 1") << QVariant(DateTime::Wall(QDate(-1, 12, 31))) << tpDateTime
                                   << "'31/12/-0001' is not a date of the years 1 to 9999";
    QTest::newRow("unknown flag") << QVariant("talvez") << tpBoolean << "'talvez' is not true or false";
    QTest::newRow("date as flag") << QVariant(QDate(2024, 5, 17)) << tpBoolean << "'17/05/2024' is not true or false";
    // The day-first form is used for showing a date as text but is not accepted as input for one;
    // "2024-05-17" is.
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
        // Without this a value that is accepted by mistake would leave the slot with no check
        // made, and the row would pass.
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
    // The form with a point still yields a qlonglong, because the value has no fraction. It cannot
    // be written back as it was, which is why read() skips the second half of its check for texts
    // ending in .0.
    QTest::newRow("whole written with a point") << "124.0" << tpInteger << QVariant(qlonglong(124));
    QTest::newRow("boolean") << "false" << tpBoolean << QVariant(false);
    QTest::newRow("date") << "\"2024-05-17\"" << tpDate << QVariant(QDate(2024, 5, 17));
    QTest::newRow("date and time") << "\"2024-05-17T06:45:10\"" << tpDateTime << QVariant(kSlaughter);
    QTest::newRow("date and time with ms")
        << "\"2024-05-17T06:45:10.250\"" << tpDateTime << QVariant(kSlaughter.addMSecs(250));
    QTest::newRow("date and time of a saving start")
        << "\"2018-11-04T00:30:00\"" << tpDateTime << QVariant(kSavingStart);
    QTest::newRow("first year") << "\"0001-01-01\"" << tpDate << QVariant(QDate(1, 1, 1));
    QTest::newRow("last year") << "\"9999-12-31T23:59:59.999\"" << tpDateTime
                               << QVariant(DateTime::Wall(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    QTest::newRow("money") << "1234.56" << tpMoney << QVariant(1234.56);
    QTest::newRow("money near 1e306") << "1e+306" << tpMoney << QVariant(1e306);
    QTest::newRow("money beyond 1e13") << "12345678901234.56" << tpMoney << QVariant(12345678901234.56);
    QTest::newRow("largest whole") << "9223372036854775807" << tpInteger << QVariant(kInt64Max);
    QTest::newRow("smallest whole") << "-9223372036854775808" << tpInteger << QVariant(kInt64Min);
    // The largest value of this run of whole numbers that tpNumeric takes; 9007199254740993 is
    // refused in readRefused.
    QTest::newRow("2^53 as number") << "9007199254740992" << tpNumeric << QVariant(9007199254740992.0);
}

void TestJsonValues::read()
{
    QFETCH(QString, json);
    QFETCH(TJSONTipoCampo, type);
    QFETCH(QVariant, value);
    const QVariant read = FromJSONValue(parsed(json), type);
    // The type is checked separately because QVariant compares numbers across types: an int 101 or
    // a double 101.0 would equal the expected qlonglong.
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
    // Reading is stricter than writing: a number in quotes is refused here, although ToJSONValue
    // converts text such as " 142.35 ". The same goes for "S" as a flag two rows down.
    QTest::newRow("text as number") << "\"12\"" << tpNumeric << "expected a number, found \"12\"";
    QTest::newRow("fraction as whole") << "2.5" << tpInteger << "expected a whole number, found 2.5";
    QTest::newRow("flag as boolean") << "\"S\"" << tpBoolean << "expected true or false, found \"S\"";
    QTest::newRow("local date") << "\"17/05/2024\"" << tpDate << "expected a date \"yyyy-MM-dd\", found \"17/05/2024\"";
    // Month and day need two digits, so 2024-5-17 is refused although it could be understood.
    QTest::newRow("short date") << "\"2024-5-17\"" << tpDate << "expected a date \"yyyy-MM-dd\", found \"2024-5-17\"";
    QTest::newRow("no date and time") << "\"ontem\"" << tpDateTime
                                      << "expected a date and time \"yyyy-MM-ddTHH:mm:ss\", found \"ontem\"";
    // A zone suffix is refused and not dropped, since the values are wall-clock readings that
    // belong to no zone.
    QTest::newRow("date and time with a zone")
        << "\"2024-05-17T06:45:10Z\"" << tpDateTime
        << "expected a date and time \"yyyy-MM-ddTHH:mm:ss\", found \"2024-05-17T06:45:10Z\"";
    QTest::newRow("year 10000") << "\"10000-01-01\"" << tpDate
                                << "expected a date \"yyyy-MM-dd\", found \"10000-01-01\"";
    // 2^63 no longer fits a 64-bit integer and is held as a double, so the message shows it as
    // ...776000 and not with the digits of the input.
    QTest::newRow("whole beyond 64 bits")
        << "9223372036854775808" << tpInteger << "expected a whole number, found 9223372036854776000";
    // The parser keeps this as an integer, so the message can show it exactly. It is refused
    // because the double returned for tpNumeric would be ...992.
    QTest::newRow("number beyond a double")
        << "9007199254740993" << tpNumeric << "expected a number, found 9007199254740993";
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

// A long value is quoted by a short prefix, in writing and in reading.
void TestJsonValues::quotesShortPrefix()
{
    // Four characters followed by 5 * 1024 * 1024 = 5242880 gives the 5242884 characters named in
    // both messages.
    const QString huge = QStringLiteral("12,5") + QString(5 * 1024 * 1024, QLatin1Char('x'));
    // The quoted part is 40 characters long: "12,5" and 36 times x.
    const QString prefix = huge.left(40);
    try {
        ToJSONValue(huge, tpNumeric);
        QFAIL("no failure");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("'%1…' (5242884 characters) is not a number").arg(prefix));
    }
    try {
        FromJSONValue(QJsonValue(huge), tpNumeric);
        QFAIL("no failure");
    } catch (const Exception &e) {
        // When reading, the value is put in double quotes as JSON text would be, and the length
        // follows at the end; when writing it is in single quotes with the length before the
        // verdict.
        QCOMPARE(e.Message(), QStringLiteral("expected a number, found \"%1…\" (5242884 characters)").arg(prefix));
    }
}

// With quoteValue false (a secret's field) no part of the value reaches the message.
void TestJsonValues::secretNotQuoted()
{
    try {
        // The third argument replaces the quoted value with the words "The value". The rest of the
        // message stays the same, so the reason can still be read.
        ToJSONValue(QStringLiteral("s3nh4-Secreta"), tpInteger, false);
        QFAIL("no failure");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("The value is not a number"));
    }
    try {
        FromJSONValue(QJsonValue(QStringLiteral("s3nh4-Secreta")), tpBoolean, false);
        QFAIL("no failure");
    } catch (const Exception &e) {
        // When reading, the kind of the JSON value takes the place of the value itself, so the
        // message says "text" and gives neither characters nor length.
        QCOMPARE(e.Message(), QStringLiteral("expected true or false, found text"));
    }
}

// Generates main(), which runs the slots of the class. The moc output is included after it because
// the class is defined in a .cpp.
QTEST_MAIN(TestJsonValues)
#include "test_json_values.moc"
