// TNumEdit under a Brazilian locale: focused and unfocused texts, the parsing rule, the typing rules,
// the range check on leaving, and the first click.
#include "forms/NumEdit.h"
#include "platform/FormatSettings.h"
#include "platform/app/Dialogs.h"
#include "tests/support/Modal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// Puts a number edit and a plain line edit into a real window and checks what the user sees and
// can do under pt_BR. init builds a new window for each data row with the focus in the other
// control, so focusEdit makes a true entry; cleanup destroys it. Keys, clicks and pastes then go
// through Qt's events, and the results are read from the text, the caret, the value, the handler
// counts and Dialogs::BeepCount. TwoEdits adds a second checked edit and a button for the tests
// about leaving, where being refused, being left and merely losing the window's activation must
// stay distinct.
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
    void refusedLeave_data();
    void refusedLeave();
    void closingChecksNothing();
    void activationIsNoLeave_data();
    void activationIsNoLeave();
    void shownAgainEntersAgain();
    void pasteHeldToTyping_data();
    void pasteHeldToTyping();
    void messageOnOutOfRange();
    void firstClickSelectsAll();
    void propertyWrites();

private:
    void focusEdit();
    // Owns the window and, through Qt's parent relation, the two edits below. Their raw pointers
    // are valid from init until cleanup resets this one.
    std::unique_ptr<QWidget> m_window;
    TNumEdit *m_edit = nullptr;
    QLineEdit *m_other = nullptr;
    // What the edit's handlers count; members, because the handlers outlive a test function (the
    // edit loses the focus again when the window closes in cleanup).
    int m_outOfRange = 0;
    int m_exits = 0;
};

// Set once for the whole class: the comma is the decimal separator and the dot groups thousands,
// which all expected texts below rely on.
void TestNumEdit::initTestCase() { SetFormatLocale(QLocale(QStringLiteral("pt_BR"))); }

void TestNumEdit::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_edit = new TNumEdit(m_window.get());
    // The name matters to parse, where a text equal to it must read as 0.
    m_edit->setObjectName(QStringLiteral("NumEdit1"));
    m_other = new QLineEdit(m_window.get());
    layout->addWidget(m_edit);
    layout->addWidget(m_other);
    m_window->show();
    // A widget gets the keyboard focus only in an active window, so the tests wait for the
    // activation first.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_other->setFocus();
}

// The window goes first, because its destruction can still call handlers that count. Zeroing the
// counters earlier would let such a call leak into the next test.
void TestNumEdit::cleanup()
{
    m_window.reset();
    m_outOfRange = 0;
    m_exits = 0;
}

// Waits until the focus has really arrived, so the selection and OnEnter that come with it are
// done before the test goes on.
void TestNumEdit::focusEdit()
{
    m_edit->setFocus();
    QTRY_VERIFY(m_edit->hasFocus());
}

// The edit has two texts: the one painted, with thousands separators, and the one edited, without
// them. Both show two decimals, so -1234567.891 ends in ",89".
void TestNumEdit::display()
{
    m_edit->SetValue(1234.5);
    QCOMPARE(m_edit->PaintedText(), QStringLiteral("1.234,50"));
    QCOMPARE(m_edit->text(), QStringLiteral("1234,50"));
    focusEdit();
    QCOMPARE(m_edit->text(), QStringLiteral("1234,50"));
    // Entering the edit selects the whole text.
    QCOMPARE(m_edit->selectedText(), QStringLiteral("1234,50"));
    m_edit->SetValue(-1234567.891);
    QCOMPARE(m_edit->text(), QStringLiteral("-1234567,89"));
    QCOMPARE(m_edit->PaintedText(), QStringLiteral("-1.234.567,89"));
}

// The parser skips what does not fit instead of failing. A minus counts only at the front, so
// "1-2" is 12, and after the first comma later ones are skipped, so "a1,2,3" is 1.23.
void TestNumEdit::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("grouped") << "1.234,56" << 1234.56;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative") << "-12,5" << -12.5;
    QTest::newRow("minus inside") << "1-2" << 12.0;
    QTest::newRow("second separator skipped") << "a1,2,3" << 1.23;
    // Skipping the letters would leave 1. The text equals the object name given in init, and for
    // that the value is 0.
    QTest::newRow("component name") << "NumEdit1" << 0.0;
    QTest::newRow("minus alone") << "-" << 0.0;
}

void TestNumEdit::parse()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // setText goes past the typing rules, which is how texts that could not be typed get in.
    m_edit->setText(text);
    QCOMPARE(m_edit->Value(), value);
}

// The caret is given before and after the keys, since several rules move it. The last column
// counts refused keys: a refused key beeps, while one that has nothing to do, such as a minus in
// 0,00, stays silent.
void TestNumEdit::typing_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<int>("beeps");
    QTest::newRow("separator with 0 decimals") << 0 << "12" << 2 << ","
                                               << "12" << 2 << 1;
    // A minus switches the sign wherever the caret stands. The caret moves from 1 to 2 with the
    // added character and so stays behind the same digit; a second minus takes both back.
    QTest::newRow("minus in 12,30") << 2 << "12,30" << 1 << "-"
                                    << "-12,30" << 2 << 0;
    QTest::newRow("minus twice in 12,30") << 2 << "12,30" << 1 << "--"
                                          << "12,30" << 1 << 0;
    QTest::newRow("minus in 0,00") << 2 << "0,00" << 2 << "-"
                                   << "0,00" << 2 << 0;
    // With both decimals present there is no room at the end, so the key is refused.
    QTest::newRow("5,12 caret at the end") << 2 << "5,12" << 4 << "3"
                                           << "5,12" << 4 << 1;
    // Inside the decimals a digit is inserted and the surplus one falls off the end: 5,12 becomes
    // 5,312 and is cut to 5,31.
    QTest::newRow("5,12 caret after the comma") << 2 << "5,12" << 2 << "3"
                                                << "5,31" << 3 << 0;
    QTest::newRow("5,12 caret after the 1") << 2 << "5,12" << 3 << "3"
                                            << "5,13" << 4 << 0;
    // A separator is already there, so the key only moves the caret behind it, from 1 to 3.
    QTest::newRow("separator in 12,30") << 2 << "12,30" << 1 << ","
                                        << "12,30" << 3 << 0;
    QTest::newRow("full stop becomes the separator") << 2 << "12" << 2 << "."
                                                     << "12," << 3 << 0;
    // The new comma makes 1,2345, which is cut to the two decimals allowed.
    QTest::newRow("separator cuts the decimals") << 2 << "12345" << 1 << ","
                                                 << "1,23" << 2 << 0;
    QTest::newRow("letter refused") << 2 << "12" << 2 << "a"
                                    << "12" << 2 << 1;
    QTest::newRow("enter refused") << 2 << "12" << 2 << "\r"
                                   << "12" << 2 << 1;
    // A digit before the minus would make a text such as "1-5", so it is refused.
    QTest::newRow("nothing before the minus") << 2 << "-5" << 0 << "1"
                                              << "-5" << 0 << 1;
    // Editing keys must work even when the decimals are full. Backspace at 3 removes the 1 and
    // leaves the caret at 2.
    QTest::newRow("backspace at the decimal limit") << 2 << "5,12" << 3 << "\b"
                                                    << "5,2" << 2 << 0;
    // Delete arrives with the text "\x7f" on X11: an editing key, not a character to refuse
    QTest::newRow("delete the next digit") << 2 << "5,12" << 2 << "\x7f"
                                           << "5,2" << 2 << 0;
    QTest::newRow("delete before the minus") << 2 << "-5" << 0 << "\x7f"
                                             << "5" << 0 << 0;
    QTest::newRow("delete at the end") << 0 << "12" << 2 << "\x7f"
                                       << "12" << 2 << 0;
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
    // Written after the focus has arrived, because entering selects everything and the first key
    // would then replace the text.
    m_edit->setText(text);
    m_edit->setCursorPosition(caret);
    // The count runs on through the whole process, so the test compares differences.
    const int before = Dialogs::BeepCount();
    // Each character stands for one key press. Return, Backspace and Delete are sent as their own
    // keys, and Delete also carries its character as the event's text, the case the edit must not
    // take for input.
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

// The beep stands in for a missing handler: a refused value either calls OnOutOfRange or beeps,
// not both. The limits belong to the range, so 10 may leave.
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
    // Lets the event loop run, so that a focus change still pending has settled before the checks.
    QTest::qWait(20);
    QCOMPARE(m_edit->hasFocus(), !leaves);
    QCOMPARE(m_exits, leaves ? 1 : 0);
    QCOMPARE(m_outOfRange, !leaves && handler ? 1 : 0);
    QCOMPARE(Dialogs::BeepCount() - before, beeps);
    // After a refusal the whole text is selected, ready to be typed over.
    if (!leaves)
        QCOMPARE(m_edit->selectedText(), m_edit->text());
}

namespace {
// A click where a user's lands: through the window, as the platform delivers it.
void clickOn(QWidget *w)
{
    // The event goes to the window's handle, so the widget's centre has to be converted to window
    // coordinates.
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
}

// Two range-checked edits side by side (the second after the first in the tab order) and a button.
struct TwoEdits {
    TNumEdit *first;
    TNumEdit *second;
    QPushButton *button;
    int firstOut = 0, secondOut = 0, firstExits = 0, secondEnters = 0, clicks = 0;

    // The handlers hold a pointer to this object, so it must not be copied or moved once built.
    // The window owns the new widgets.
    TwoEdits(QWidget *window, TNumEdit *edit) : first(edit)
    {
        second = new TNumEdit(window);
        button = new QPushButton(QStringLiteral("OK"), window);
        window->layout()->addWidget(second);
        window->layout()->addWidget(button);
        QWidget::setTabOrder(first, second);
        QWidget::setTabOrder(second, button);
        // The window is already visible, and a child added to it later stays hidden until it is
        // shown.
        second->show();
        button->show();
        // Places the new widgets at once. clickOn computes its point from their geometry, which
        // would otherwise still be the old one.
        window->layout()->activate();
        for (TNumEdit *e : {first, second}) {
            e->MinValue = 1;
            e->MaxValue = 10;
            // 0 lies outside 1 to 10, so both edits start in a state that must not be left.
            e->SetValue(0);
        }
        first->OnOutOfRange = [this](TNumEdit *) { ++firstOut; };
        second->OnOutOfRange = [this](TNumEdit *) { ++secondOut; };
        first->OnExit = [this](TNumEdit *) { ++firstExits; };
        second->OnEnter = [this](TNumEdit *) { ++secondEnters; };
        QObject::connect(button, &QPushButton::clicked, button, [this] { ++clicks; });
    }

    // The texts must match those in the data rows exactly. Anything else, such as "program", takes
    // the last branch and moves the focus by code.
    void tryToLeave(const QString &how)
    {
        if (how == QLatin1String("Tab"))
            QTest::keyClick(first, Qt::Key_Tab);
        else if (how == QLatin1String("Shift+Tab"))
            QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (how == QLatin1String("click the other edit"))
            clickOn(second);
        else if (how == QLatin1String("click the button"))
            clickOn(button);
        else
            second->setFocus(Qt::OtherFocusReason);
        QTest::qWait(50); // whatever a move left pending has run
    }
};
} // namespace

// Both edits hold a value out of range: each attempt to leave the first one is refused and reported
// once, the second one never gets the focus (nor checks its own range), and a refused click does
// nothing. In range, the focus goes.
void TestNumEdit::refusedLeave_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab") << "Tab";
    QTest::newRow("Shift+Tab") << "Shift+Tab";
    QTest::newRow("click on the other edit") << "click the other edit";
    QTest::newRow("click on a button") << "click the button";
    QTest::newRow("the program moves the focus") << "program";
}

// Trying twice shows that a refusal leaves nothing behind: the report count must be 1 after the
// first attempt and 2 after the second, never more for a single move.
void TestNumEdit::refusedLeave()
{
    QFETCH(QString, how);
    TwoEdits edits(m_window.get(), m_edit);
    focusEdit();
    const int beeps = Dialogs::BeepCount();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        edits.tryToLeave(how);
        QVERIFY(m_edit->hasFocus());
        QCOMPARE(edits.firstOut, attempt);
        QCOMPARE(m_edit->selectedText(), m_edit->text());
    }
    QCOMPARE(edits.secondOut, 0);
    QCOMPARE(edits.secondEnters, 0);
    QCOMPARE(edits.firstExits, 0);
    QCOMPARE(edits.clicks, 0);
    QCOMPARE(Dialogs::BeepCount(), beeps); // the handler reports, not the beep

    // With 5 in the edit the same move succeeds. The report count stays at 2 and OnExit fires
    // once.
    m_edit->SetValue(5);
    edits.tryToLeave(how);
    QVERIFY(!m_edit->hasFocus());
    QCOMPARE(edits.firstExits, 1);
    QCOMPARE(edits.firstOut, 2);
    // The second edit may have the focus now and still holds 0, but entering does not check the
    // range.
    QCOMPARE(edits.secondOut, 0);
    // The refused clicks did not reach the button; only this last one counts.
    QCOMPARE(edits.clicks, how == QLatin1String("click the button") ? 1 : 0);
}

// Closing the window, or another window taking the focus, is no leave: nothing is checked.
void TestNumEdit::closingChecksNothing()
{
    TwoEdits edits(m_window.get(), m_edit);
    // Without a handler an unwanted check would beep, so the beep count below would reveal it.
    m_edit->OnOutOfRange = {};
    focusEdit();
    const int beeps = Dialogs::BeepCount();
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Coming back must return the focus to the edit by itself; the test does not set it.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_VERIFY(m_edit->hasFocus());
    m_window->close();
    QTest::qWait(50);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(Dialogs::BeepCount(), beeps);
    QCOMPARE(edits.secondOut, 0);
}

// The window losing its activation and getting it back (another program, a message box, a pop-up
// menu) moves no focus away from the edit: no range check, no OnExit, no second OnEnter, and the
// text typed and the caret stay as they were.
void TestNumEdit::activationIsNoLeave_data()
{
    QTest::addColumn<QString>("away");
    QTest::newRow("another window") << "window";
    QTest::newRow("a message box") << "message";
    QTest::newRow("a pop-up menu") << "menu";
}

void TestNumEdit::activationIsNoLeave()
{
    QFETCH(QString, away);
    TwoEdits edits(m_window.get(), m_edit); // range 1 to 10
    int enters = 0;
    // Replaces the handler by one that counts, so a return of the focus taken for a new entry
    // would show up as 2.
    m_edit->OnEnter = [&](TNumEdit *) { ++enters; };
    focusEdit();
    QCOMPARE(enters, 1);
    m_edit->setText(QStringLiteral("30")); // out of the range: a leave would be refused
    // A caret in the middle with nothing selected is easily disturbed: a second entry would select
    // all the text.
    m_edit->setCursorPosition(1);
    const int beeps = Dialogs::BeepCount();
    if (away == QLatin1String("window")) {
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!m_edit->hasFocus());
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    } else if (away == QLatin1String("message")) {
        // Set up before the box opens, because information() does not return until the box is
        // closed.
        ModalAnswer ok([](QWidget *box) { box->close(); });
        QMessageBox::information(m_window.get(), QStringLiteral("Aviso"), QStringLiteral("Uma mensagem"));
        QCOMPARE(ok.Answered().size(), 1);
        m_window->activateWindow();
    } else {
        QMenu menu(m_window.get());
        menu.addAction(QStringLiteral("Zoom"));
        // popup() returns at once, unlike exec(), so the test itself can close the menu.
        menu.popup(m_edit->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // the edit stays the window's focus: Qt tells it the focus went to the menu, then came back
        menu.close();
    }
    QTRY_VERIFY(m_edit->hasFocus());
    QTest::qWait(50);
    QCOMPARE(edits.firstExits, 0);
    // Still the one entry from focusEdit, although the focus has been away and back.
    QCOMPARE(enters, 1);
    QCOMPARE(edits.firstOut, 0);
    QCOMPARE(Dialogs::BeepCount(), beeps);
    QCOMPARE(m_edit->text(), QStringLiteral("30"));
    QCOMPARE(m_edit->cursorPosition(), 1);
    // moving to another control still is a leave: refused out of the range, then made in it
    edits.tryToLeave(QStringLiteral("Tab"));
    QCOMPARE(edits.firstOut, 1);
    // 3 lies in the range, so the same Tab now goes through.
    m_edit->SetValue(3);
    edits.tryToLeave(QStringLiteral("Tab"));
    QCOMPARE(edits.firstExits, 1);
}

// A window closed and shown again: the edit's first focus is an entry again.
void TestNumEdit::shownAgainEntersAgain()
{
    int enters = 0;
    m_edit->OnEnter = [&](TNumEdit *) { ++enters; };
    focusEdit();
    m_window->close();
    QTest::qWait(20);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    focusEdit();
    // One entry for each time the window was shown. Closing it ends the first stay, unlike a mere
    // loss of activation.
    QCOMPARE(enters, 2);
}

// The pasted text is judged by what the edit would hold afterwards, with the selection replaced.
// "99" over both decimals fits and gives 5,99, while a single "3" behind them is refused.
void TestNumEdit::pasteHeldToTyping_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from"); // the selection, or the caret when it is empty
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    QTest::newRow("a decimal past the limit") << 2 << "5,12" << 4 << 4 << "3"
                                              << "5,12" << 1;
    QTest::newRow("digits into the whole part") << 2 << "5,12" << 1 << 1 << "34"
                                                << "534,12" << 0;
    QTest::newRow("a number over all the text") << 2 << "5,12" << 0 << 4 << "-7,5"
                                                << "-7,5" << 0;
    QTest::newRow("decimals over decimals") << 2 << "5,12" << 2 << 4 << "99"
                                            << "5,99" << 0;
    // Refused as a whole, not shortened to 1,23: the old text stays.
    QTest::newRow("too many decimals over all the text") << 2 << "5,12" << 0 << 4 << "1,234"
                                                         << "5,12" << 1;
    QTest::newRow("a second separator") << 2 << "1,5" << 3 << 3 << ",3"
                                        << "1,5" << 1;
    // A typed dot stands for the decimal separator, so this text would bring two separators and
    // too many decimals.
    QTest::newRow("a thousands dot") << 2 << "" << 0 << 0 << "1.234,56"
                                     << "" << 1;
    QTest::newRow("letters") << 0 << "12" << 2 << 2 << "abc"
                             << "12" << 1;
    // A typed minus switches the sign wherever the caret is; a pasted one is plain text and must
    // fit where it lands.
    QTest::newRow("a minus inside") << 0 << "12" << 1 << 1 << "-"
                                    << "12" << 1;
    QTest::newRow("a separator without decimals") << 0 << "12" << 2 << 2 << ",5"
                                                  << "12" << 1;
    QTest::newRow("a page number") << 0 << "1" << 0 << 1 << "12"
                                   << "12" << 0;
}

// Ctrl+V gives only what typing could: a text typing would refuse is refused whole, with a beep.
void TestNumEdit::pasteHeldToTyping()
{
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    QFETCH(int, beeps);
    m_edit->SetDecimals(quint8(decimals));
    focusEdit();
    m_edit->setText(text);
    // With from equal to to the length is 0, and the call only places the caret.
    m_edit->setSelection(from, to - from);
    QGuiApplication::clipboard()->setText(clipboard);
    // Makes sure the clipboard took the text, so that a failure there is not mistaken for a
    // refused paste.
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    const int before = Dialogs::BeepCount();
    QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_edit->text(), after);
    QCOMPARE(Dialogs::BeepCount() - before, beeps);
    // what the edit shows is what it holds
    QCOMPARE(m_edit->Value(), QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(after.isEmpty() ? "0" : after));
}

// A handler that shows a message: one message for one attempt, and the focus back in the edit.
void TestNumEdit::messageOnOutOfRange()
{
    TwoEdits edits(m_window.get(), m_edit);
    int messages = 0;
    // The box takes the activation while the edit is still dealing with the attempt to leave. That
    // further loss of focus must not start a second check.
    m_edit->OnOutOfRange = [&](TNumEdit *) {
        ++messages;
        QMessageBox::warning(m_window.get(), QStringLiteral("Página"), QStringLiteral("Fora do intervalo"));
    };
    // The second edit reports into the same counter, so a check of its own value would also push
    // the count above 1.
    edits.second->OnOutOfRange = m_edit->OnOutOfRange;
    focusEdit();
    ModalAnswer ok([](QWidget *box) { box->close(); });
    edits.tryToLeave(QStringLiteral("Tab"));
    QTest::qWait(100);
    QCOMPARE(messages, 1);
    QCOMPARE(ok.Answered().size(), 1);
    m_window->activateWindow(); // the window's focus is still the edit's
    QTRY_VERIFY(m_edit->hasFocus());
    QTest::qWait(50);
    // Checked again after the window is active, since the returning focus must not bring up
    // another message.
    QCOMPARE(messages, 1);
    QCOMPARE(edits.secondEnters, 0);
}

// The click that brings the focus selects everything instead of placing the caret. The next one
// acts as in a normal line edit and clears the selection.
void TestNumEdit::firstClickSelectsAll()
{
    m_edit->SetValue(1234.5);
    QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(5, m_edit->height() / 2));
    QVERIFY(m_edit->hasFocus());
    QCOMPARE(m_edit->selectedText(), QStringLiteral("1234,50"));
    QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(5, m_edit->height() / 2));
    QVERIFY(m_edit->selectedText().isEmpty());
}

// Each property change is visible at once, without a new value or a focus change.
void TestNumEdit::propertyWrites()
{
    m_edit->SetValue(1234.5);
    m_edit->SetDecimals(3);
    QCOMPARE(m_edit->text(), QStringLiteral("1234,500"));
    m_edit->SetDecimals(0);
    // 1234.5 without decimals becomes 1235: the half goes up, not to the even 1234.
    QCOMPARE(m_edit->text(), QStringLiteral("1235"));
    m_edit->SetShowSeparator(false);
    // With the separators switched off the painted text is the same as the edited one, not
    // "1.235".
    QCOMPARE(m_edit->PaintedText(), QStringLiteral("1235"));
    m_edit->SetAlignment(TAlignment::taCenter);
    // The mask leaves out the vertical part of the alignment, which the property does not
    // describe.
    QCOMPARE(m_edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

QTEST_MAIN(TestNumEdit)
#include "test_numedit.moc"
