// Numbers as text: the system's number texts, exact decimal rounding, the format settings' number
// reading, and how error texts quote values.
#include "platform/DecimalText.h"
#include "platform/FormatSettings.h"
#include "platform/QuotedValue.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every data row, also a failed one, so a pt_BR row of toFloat cannot
    // affect what follows.
    void cleanup() { SetFormatLocale(QLocale::c()); }
    void numberText_data();
    void numberText();
    void decimalRoundTrip_data();
    void decimalRoundTrip();
    void rounded_data();
    void rounded();
    void toFloat_data();
    void toFloat();
    void quotedValue_data();
    void quotedValue();
    void secretNames_data();
    void secretNames();
};

// Whole values are written with all their digits, fractions with at most 15 significant ones, and
// neither with an exponent.
void TestNumbers::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 285.0 << "285";
    QTest::newRow("1e5") << 1e5 << "100000";
    QTest::newRow("CNPJ-sized") << 11222333000181.0 << "11222333000181";
    QTest::newRow("beyond 1e15") << 1234567890123456.0 << "1234567890123456";
    QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992";
    // 1e20 is above the largest 64-bit integer, about 1.8e19, so a path through an integer type
    // would break here.
    QTest::newRow("beyond 64 bits") << 1e20 << "100000000000000000000";
    QTest::newRow("fraction") << 142.35 << "142.35";
    QTest::newRow("no trailing zeros") << 12.5 << "12.5";
    QTest::newRow("small") << 1.5e-9 << "0.0000000015";
    QTest::newRow("negative") << -0.25 << "-0.25";
    // The sign of a negative zero is dropped, so a text never reads "-0".
    QTest::newRow("negative zero") << -0.0 << "0";
    // The sixteenth digit of 0.6666... is rounded away, which makes the last one shown a 7.
    QTest::newRow("15 significant digits") << 2.0 / 3.0 << "0.666666666666667";
    QTest::newRow("nan") << std::nan("") << "nan";
    QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << "-inf";
}

void TestNumbers::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText(value), text);
}

void TestNumbers::decimalRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    // Exact here means that the double leads back to the same decimal text, not that its binary
    // value is equal: 142.35 counts as exact although no double equals it.
    QTest::addColumn<bool>("exactInDouble");
    QTest::newRow("plain") << "142.35"
                           << "142.35" << true;
    QTest::newRow("zeros") << "+000124.500"
                           << "124.5" << true;
    QTest::newRow("exponent") << "1.5e3"
                              << "1500" << true;
    QTest::newRow("negative exponent") << "-25E-3"
                                       << "-0.025" << true;
    QTest::newRow("point first") << ".5"
                                 << "0.5" << true;
    QTest::newRow("point last") << "5."
                                << "5" << true;
    QTest::newRow("zero") << "-0.000"
                          << "0" << true;
    QTest::newRow("2^53 + 1") << "9007199254740993"
                              << "9007199254740993" << false;
    QTest::newRow("beyond 17 digits") << "0.123456789012345678"
                                      << "0.123456789012345678" << false;
    // The largest double is about 1.8e308. The decimal still holds the number, written out as a 1
    // and 400 zeros.
    QTest::newRow("beyond a double") << "1e400"
                                     << "1" + QString(400, QLatin1Char('0')) << false;
}

// Parsed text keeps every digit; a double holds it exactly or says it does not.
void TestNumbers::decimalRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QFETCH(bool, exactInDouble);
    const auto d = ParseDecimal(text);
    // The result may hold no number, so it is checked before it is dereferenced.
    QVERIFY(d);
    QCOMPARE(PlainText(*d), plain);
    bool exact = true;
    const double value = ToDouble(*d, &exact);
    QCOMPARE(exact, exactInDouble);
    // The way back is compared only for exact values; after a loss the text from the double would
    // differ.
    if (exact)
        QCOMPARE(PlainText(DecimalOf(value)), plain);
}

// Rounding works on the decimal digits. The double nearest to 1.005 lies slightly below it and
// would round to 1.00; the decimal is a true half and gives 1.01. Halves go away from zero on both
// sides, so -2.675 becomes -2.68.
void TestNumbers::rounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cents");
    QTest::newRow("half up") << "1.005"
                             << "1.01";
    QTest::newRow("half away from zero") << "-2.675"
                                         << "-2.68";
    // The carry runs through all the digits, and the zeros after the point are not written: "100",
    // not "100.00".
    QTest::newRow("carries") << "99.999"
                             << "100";
    // The result is zero and loses its minus sign.
    QTest::newRow("below half a cent") << "-0.004"
                                       << "0";
    QTest::newRow("half a cent") << "0.005"
                                 << "0.01";
    QTest::newRow("nothing to round") << "1e306"
                                      << "1" + QString(306, QLatin1Char('0'));
    QTest::newRow("beyond 1e13") << "12345678901234.565"
                                 << "12345678901234.57";
    QTest::newRow("beyond 2^53") << "9007199254740993.994"
                                 << "9007199254740993.99";
}

void TestNumbers::rounded()
{
    QFETCH(QString, text);
    QFETCH(QString, cents);
    // Dereferenced without a check, so each row's text must be one that ParseDecimal accepts.
    QCOMPARE(PlainText(Rounded(*ParseDecimal(text), 2)), cents);
}

// Only the locale's own decimal separator is accepted. Spaces around the number are allowed; group
// separators are not, so "1.234,5" is refused under pt_BR rather than read as 1234.5.
void TestNumbers::toFloat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("C point") << "C"
                             << "12.5" << true << 12.5;
    QTest::newRow("C comma") << "C"
                             << "12,5" << false << 0.0;
    QTest::newRow("pt_BR comma") << "pt_BR"
                                 << " 12,5 " << true << 12.5;
    QTest::newRow("pt_BR point") << "pt_BR"
                                 << "12.5" << false << 0.0;
    QTest::newRow("pt_BR group separator") << "pt_BR"
                                           << "1.234,5" << false << 0.0;
    QTest::newRow("pt_BR whole") << "pt_BR"
                                 << "-100000" << true << -100000.0;
    QTest::newRow("exponent") << "pt_BR"
                              << "1,5e3" << true << 1500.0;
    QTest::newRow("nan") << "C"
                         << "nan" << false << 0.0;
    QTest::newRow("inf") << "C"
                         << "inf" << false << 0.0;
    QTest::newRow("infinity") << "pt_BR"
                              << "-Infinity" << false << 0.0;
    // Has the form of a number but exceeds the range of a double, so it is refused instead of
    // becoming infinity.
    QTest::newRow("beyond a double") << "C"
                                     << "1e309" << false << 0.0;
    QTest::newRow("hexadecimal") << "C"
                                 << "0x1A" << false << 0.0;
    QTest::newRow("empty") << "C"
                           << "" << false << 0.0;
}

// A text is a number under the settings' rules, and a finite one, or no number.
void TestNumbers::toFloat()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    SetFormatLocale(QLocale(locale));
    // Starts as the opposite of the expected answer, so a ToFloat that leaves the flag untouched
    // fails in every row.
    bool ok = !isNumber;
    const double read = FormatSettings().ToFloat(text, &ok);
    QCOMPARE(ok, isNumber);
    // Refused texts must also return 0.0, the value in their rows.
    QCOMPARE(read, value);
}

// Up to 40 characters are quoted whole; longer values are cut and followed by their full length.
// The length counts UTF-16 units: 39 letters and two characters of two units each make 43. A cut
// at 40 would split the first pair, so only 39 are kept.
void TestNumbers::quotedValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("short") << "12,3x"
                           << "'12,3x'";
    QTest::newRow("40 characters") << QString(40, QLatin1Char('a')) << "'" + QString(40, QLatin1Char('a')) + "'";
    // 5 * 1024 * 1024 gives the 5242880 in the text, while the quoted part stays at 40 characters.
    QTest::newRow("5 MiB") << QString(5 * 1024 * 1024, QLatin1Char('b'))
                           << "'" + QString(40, QLatin1Char('b')) + "…' (5242880 characters)";
    // a character outside the basic plane is never cut in two
    QTest::newRow("surrogate at the cut") << QString(39, QLatin1Char('c')) + QStringLiteral("🐂🐂")
                                          << "'" + QString(39, QLatin1Char('c')) + "…' (43 characters)";
}

void TestNumbers::quotedValue()
{
    QFETCH(QString, value);
    QFETCH(QString, quoted);
    QCOMPARE(QuotedValue(value), quoted);
}

// The match does not depend on one way of writing: mixed case, capitals and underscores all occur.
// The rows expecting false guard against too wide a match, such as treating each name with "Api"
// in it as secret.
void TestNumbers::secretNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("secret");
    QTest::newRow("api secret") << "ConvenioApiSecret" << true;
    QTest::newRow("api key") << "ConvenioApiKey" << true;
    QTest::newRow("password") << "SENHA_USUARIO" << true;
    QTest::newRow("token") << "access_token" << true;
    QTest::newRow("api id") << "ConvenioApiId" << false;
    QTest::newRow("access key of an invoice") << "CHAVE_ACESSO" << false;
    QTest::newRow("weight") << "peso" << false;
}

void TestNumbers::secretNames()
{
    QFETCH(QString, name);
    QFETCH(bool, secret);
    QCOMPARE(IsSecretName(name), secret);
}

QTEST_MAIN(TestNumbers)
#include "test_numbers.moc"
