// TNumEdit under a Brazilian locale: focused and unfocused texts, the parsing rule, the typing rules,
// the range check on leaving, and the first click.
#include "forms/NumEdit.h"
#include "platform/Dialogs.h"
#include "platform/FormatSettings.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestNumEdit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void display();
    void parse_data();
    void parse();
    void typing_data();
    void typing();
    void range_data();
    void range();
    void firstClickSelectsAll();
    void propertyWrites();

private:
    void focusEdit();
    std::unique_ptr<QWidget> m_window;
    TNumEdit *m_edit = nullptr;
    QLineEdit *m_other = nullptr;
    // What the edit's handlers count; members, because the handlers outlive a test function (the
    // edit loses the focus again when the window closes in cleanup).
    int m_outOfRange = 0;
    int m_exits = 0;
};

void TestNumEdit::initTestCase() { SetFormatLocale(QLocale(QStringLiteral("pt_BR"))); }

void TestNumEdit::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_edit = new TNumEdit(m_window.get());
    m_edit->setObjectName(QStringLiteral("NumEdit1"));
    m_other = new QLineEdit(m_window.get());
    layout->addWidget(m_edit);
    layout->addWidget(m_other);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_other->setFocus();
}

void TestNumEdit::cleanup()
{
    m_window.reset();
    m_outOfRange = 0;
    m_exits = 0;
}

void TestNumEdit::focusEdit()
{
    m_edit->setFocus();
    QTRY_VERIFY(m_edit->hasFocus());
}

void TestNumEdit::display()
{
    m_edit->SetValue(1234.5);
    QCOMPARE(m_edit->PaintedText(), QStringLiteral("1.234,50"));
    QCOMPARE(m_edit->text(), QStringLiteral("1234,50"));
    focusEdit();
    QCOMPARE(m_edit->text(), QStringLiteral("1234,50"));
    QCOMPARE(m_edit->selectedText(), QStringLiteral("1234,50"));
    m_edit->SetValue(-1234567.891);
    QCOMPARE(m_edit->text(), QStringLiteral("-1234567,89"));
    QCOMPARE(m_edit->PaintedText(), QStringLiteral("-1.234.567,89"));
}

void TestNumEdit::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("grouped") << "1.234,56" << 1234.56;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative") << "-12,5" << -12.5;
    QTest::newRow("minus inside") << "1-2" << 12.0;
    QTest::newRow("second separator skipped") << "a1,2,3" << 1.23;
    QTest::newRow("component name") << "NumEdit1" << 0.0;
    QTest::newRow("minus alone") << "-" << 0.0;
}

void TestNumEdit::parse()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    m_edit->setText(text);
    QCOMPARE(m_edit->Value(), value);
}

void TestNumEdit::typing_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<int>("beeps");
    QTest::newRow("separator with 0 decimals") << 0 << "12" << 2 << "," << "12" << 2 << 1;
    QTest::newRow("minus in 12,30") << 2 << "12,30" << 1 << "-" << "-12,30" << 2 << 0;
    QTest::newRow("minus twice in 12,30") << 2 << "12,30" << 1 << "--" << "12,30" << 1 << 0;
    QTest::newRow("minus in 0,00") << 2 << "0,00" << 2 << "-" << "0,00" << 2 << 0;
    QTest::newRow("5,12 caret at the end") << 2 << "5,12" << 4 << "3" << "5,12" << 4 << 1;
    QTest::newRow("5,12 caret after the comma") << 2 << "5,12" << 2 << "3" << "5,31" << 3 << 0;
    QTest::newRow("5,12 caret after the 1") << 2 << "5,12" << 3 << "3" << "5,13" << 4 << 0;
    QTest::newRow("separator in 12,30") << 2 << "12,30" << 1 << "," << "12,30" << 3 << 0;
    QTest::newRow("full stop becomes the separator") << 2 << "12" << 2 << "." << "12," << 3 << 0;
    QTest::newRow("separator cuts the decimals") << 2 << "12345" << 1 << "," << "1,23" << 2 << 0;
    QTest::newRow("letter refused") << 2 << "12" << 2 << "a" << "12" << 2 << 1;
    QTest::newRow("enter refused") << 2 << "12" << 2 << "\r" << "12" << 2 << 1;
    QTest::newRow("nothing before the minus") << 2 << "-5" << 0 << "1" << "-5" << 0 << 1;
    QTest::newRow("backspace at the decimal limit") << 2 << "5,12" << 3 << "\b" << "5,2" << 2 << 0;
    // Delete arrives with the text "\x7f" on X11: an editing key, not a character to refuse
    QTest::newRow("delete the next digit") << 2 << "5,12" << 2 << "\x7f" << "5,2" << 2 << 0;
    QTest::newRow("delete before the minus") << 2 << "-5" << 0 << "\x7f" << "5" << 0 << 0;
    QTest::newRow("delete at the end") << 0 << "12" << 2 << "\x7f" << "12" << 2 << 0;
}

void TestNumEdit::typing()
{
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);
    QFETCH(int, beeps);
    m_edit->SetDecimals(quint8(decimals));
    focusEdit();
    m_edit->setText(text);
    m_edit->setCursorPosition(caret);
    const int before = Dialogs::BeepCount();
    for (QChar c : keys) {
        if (c == QLatin1Char('\r'))
            QTest::keyClick(m_edit, Qt::Key_Return);
        else if (c == QLatin1Char('\b'))
            QTest::keyClick(m_edit, Qt::Key_Backspace);
        else if (c == QChar(0x7f))
            QTest::sendKeyEvent(QTest::Click, m_edit, Qt::Key_Delete, QString(c), Qt::NoModifier);
        else
            QTest::keyClick(m_edit, c.toLatin1());
    }
    QCOMPARE(m_edit->text(), after);
    QCOMPARE(m_edit->cursorPosition(), caretAfter);
    QCOMPARE(Dialogs::BeepCount() - before, beeps);
}

void TestNumEdit::range_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("handler");
    QTest::addColumn<bool>("leaves");
    QTest::addColumn<int>("beeps");
    QTest::newRow("0 with a handler") << 0.0 << true << false << 0;
    QTest::newRow("0 without a handler") << 0.0 << false << false << 1;
    QTest::newRow("11") << 11.0 << true << false << 0;
    QTest::newRow("5") << 5.0 << true << true << 0;
    QTest::newRow("10") << 10.0 << false << true << 0;
}

// MinValue 1 and MaxValue 10: out of range keeps the focus and fires no OnExit.
void TestNumEdit::range()
{
    QFETCH(double, value);
    QFETCH(bool, handler);
    QFETCH(bool, leaves);
    QFETCH(int, beeps);
    m_edit->MinValue = 1;
    m_edit->MaxValue = 10;
    if (handler)
        m_edit->OnOutOfRange = [this](TNumEdit *) { ++m_outOfRange; };
    m_edit->OnExit = [this](TNumEdit *) { ++m_exits; };
    focusEdit();
    m_edit->SetValue(value);
    const int before = Dialogs::BeepCount();
    m_other->setFocus();
    QTest::qWait(20);
    QCOMPARE(m_edit->hasFocus(), !leaves);
    QCOMPARE(m_exits, leaves ? 1 : 0);
    QCOMPARE(m_outOfRange, !leaves && handler ? 1 : 0);
    QCOMPARE(Dialogs::BeepCount() - before, beeps);
    if (!leaves)
        QCOMPARE(m_edit->selectedText(), m_edit->text());
}

void TestNumEdit::firstClickSelectsAll()
{
    m_edit->SetValue(1234.5);
    QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(5, m_edit->height() / 2));
    QVERIFY(m_edit->hasFocus());
    QCOMPARE(m_edit->selectedText(), QStringLiteral("1234,50"));
    QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(5, m_edit->height() / 2));
    QVERIFY(m_edit->selectedText().isEmpty());
}

void TestNumEdit::propertyWrites()
{
    m_edit->SetValue(1234.5);
    m_edit->SetDecimals(3);
    QCOMPARE(m_edit->text(), QStringLiteral("1234,500"));
    m_edit->SetDecimals(0);
    QCOMPARE(m_edit->text(), QStringLiteral("1235"));
    m_edit->SetShowSeparator(false);
    QCOMPARE(m_edit->PaintedText(), QStringLiteral("1235"));
    m_edit->SetAlignment(TAlignment::taCenter);
    QCOMPARE(m_edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

QTEST_MAIN(TestNumEdit)
#include "test_numedit.moc"
