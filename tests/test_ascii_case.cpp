// Capitals of the ASCII letters only, as search texts and column names are compared: a to z change,
// every other character stays as typed whatever the machine's locale.
#include "platform/AsciiCase.h"

#include <QTest>

class TestAsciiCase : public QObject {
    Q_OBJECT
private slots:
    void upper_data();
    void upper();
};

void TestAsciiCase::upper_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("a to z") << "abcdefghijklmnopqrstuvwxyz"
                            << "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QTest::newRow("capitals, digits and signs stay") << "AZ09 _-%'@[`{"
                                                     << "AZ09 _-%'@[`{";
    QTest::newRow("accented letters stay") << "fêmea ção ñ ü"
                                           << "FêMEA çãO ñ ü";
    QTest::newRow("accented capitals stay") << "ÊNIO"
                                            << "ÊNIO";
    // non-ASCII letters whose Unicode capitals are ASCII (dotless i: I, long s: S)
    QTest::newRow("dotless i and long s stay") << "ıſ"
                                               << "ıſ";
    QTest::newRow("non-Latin letters stay") << "αβγ жз 日本"
                                            << "αβγ жз 日本";
    QTest::newRow("fullwidth letters stay") << "ａｚ"
                                            << "ａｚ";
    QTest::newRow("mixed case") << "rowId"
                                << "ROWID";
}

void TestAsciiCase::upper()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(UpperAsciiOnly(text), expected);
}

QTEST_APPLESS_MAIN(TestAsciiCase)
#include "test_ascii_case.moc"
