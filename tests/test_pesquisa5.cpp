// The fifth lookup dialog (its search condition is the second dialog's): the row-count rule of a search (one row accepts at
// once, none or several keep the dialog open), ROWID hidden yet returnable, the caller's first sort
// replaced by a title click, the comparison list's order, the keys, and failures reported while the
// dialog stays usable.
#include "errors/U_Erro.h"
#include "library/Library.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"
#include "search/C_PesquisaGlobal5.h"
#include "tests/support/DemoDb.h"
#include "tests/support/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

// Neither column has an alias and there is no ORDER BY, so the row order comes from the order
// field or a title click. Field numbers passed to Open count from 1: 1 is the code, 2 is
// DESCRICAO.
const QString kEspecies = QStringLiteral("SELECT ID_ESPECIE_GADO, DESCRICAO FROM talma_pec.especie_gado");

// What the dialog looked like while it was shown.
struct Shown {
    QStringList sql;
    QStringList columns; // the search-column list
    QString column;      // its selection
    QString comparison;  // the comparison's selection
    // -1 stands for a query that is not open, so it differs from 0, an open result without rows.
    int rows = -1;
    // RecNo counts from 0; -1 covers both a closed query and an open one without rows.
    int current = -1;
    QStringList hidden; // grid columns hidden
    QString focus;
    bool searchArea = false;
    QStringList errors; // messages of the exception form
};

// Overwrites each field except errors, which belongs to openWith, so one Shown can be captured
// again after each step. The two lists that grow by appending are cleared first.
void capture(Shown &s)
{
    TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
    s.sql = f->Query->SQL().Lines();
    s.columns.clear();
    for (int i = 0; i < f->ComboBox1->count(); ++i)
        s.columns << f->ComboBox1->itemText(i);
    s.column = f->ComboBox1->currentText();
    s.comparison = f->ComboBox2->currentText();
    // The count and the position are asked of the query just while it is open; a refused search
    // leaves it closed.
    s.rows = f->Query->Active() ? f->Query->RecordCount() : -1;
    s.current = f->Query->Active() ? f->Query->RecNo() : -1;
    s.hidden.clear();
    for (TDBGridColumn *c : f->DBGrid1->Columns())
        if (f->DBGrid1->isColumnHidden(c->Index()))
            s.hidden << c->FieldName;
    s.focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    // isHidden reads the panel's own hide flag, whereas isVisible would also depend on the window
    // around it being shown.
    s.searchArea = !f->Panel1->isHidden();
}

// Runs Open: s receives the state of the dialog as it shows, then act runs (it may close the
// dialog), and the dialog is cancelled if still open. The exception form is read and closed (by a
// timer of its own: timers do not fire inside their own handler).
QVariant openWith(Shown &s, const std::function<void(TF_PesquisaGlobal5 *)> &act, const QString &sql, int resultField,
                  int defaultField, int defaultOperator, pgStyle style = pgWordSearch,
                  const QString &orderField = QString())
{
    // Both answers must exist before Open, which blocks in its modal loop until the dialog closes.
    // Each one ignores the other's window, and both write into s by reference, so s must outlive
    // the call.
    ModalAnswer errors([&](QWidget *modal) {
        if (modal == F_Erro) {
            s.errors << F_Erro->Memo1->toPlainText();
            F_Erro->SpeedButton1->click();
        }
    });
    ModalAnswer dialog([&](QWidget *modal) {
        if (modal != F_PesquisaGlobal5)
            return;
        QVERIFY(QTest::qWaitForWindowActive(F_PesquisaGlobal5)); // keys reach the window's shortcuts
        // Captured before act runs, so s keeps the opening state; a test that wants a later state
        // calls capture again with its own Shown.
        capture(s);
        act(F_PesquisaGlobal5);
        // A search that finds one row, or a key pressed in act, may already have closed the dialog
        // and set its result; cancelling is for the dialogs still open.
        if (F_PesquisaGlobal5->isVisible())
            F_PesquisaGlobal5->B_Cancela->click();
    });
    return F_PesquisaGlobal5->Open(sql, resultField, defaultField, defaultOperator, style, orderField);
}

// Replaces the text as a user would: with everything selected, the first key overwrites what was
// there, and the edit sees each key as it comes.
void type(TF_PesquisaGlobal5 *f, const QString &text)
{
    f->Word_Search->setFocus();
    f->Word_Search->selectAll();
    QTest::keyClicks(f->Word_Search, text);
}

// The column is the grid's own index from 0, hidden columns included, unlike the 1-based fields of
// Open. The click goes to the header's viewport, the widget that receives its mouse events, 5
// pixels in from the title's left edge.
void clickTitle(TDBGrid *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

} // namespace

// The tests share one loaded library, one demo database and the single dialog instance reached
// through F_PesquisaGlobal5. What a test leaves in the dialog is therefore seen by the next one
// unless init or Open sets it again.
class TestPesquisa5 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void form();
    void localizaShowsItsState();
    void rowCountRule_data();
    void rowCountRule();
    void rowidHiddenButReturned_data();
    void rowidHiddenButReturned();
    void orderFieldReplacedByTitleClick();
    void defaultOperator_data();
    void defaultOperator();
    void singleStyle();
    void keys();
    void failuresAreReportedAndTheDialogStaysUsable();
    void suppliers_data();
    void suppliers();

private:
    std::unique_ptr<LoadedLibrary> m_library;
    std::unique_ptr<DemoDb> m_db;
};

// The order matters: the dialog comes with the library, and Library_DBSync needs the handle of a
// database that already exists.
void TestPesquisa5::initTestCase()
{
    m_library = std::make_unique<LoadedLibrary>();
    m_db = std::make_unique<DemoDb>();
    Library_DBSync(m_db->Handle());
}

// Library_LibExit must already have removed the dialog while the library is still loaded. The
// database goes last because the library was working on its handle. Left to the destructor, the
// members would go in the opposite order, the database first.
void TestPesquisa5::cleanupTestCase()
{
    Library_LibExit();
    QVERIFY(!F_PesquisaGlobal5);
    m_library.reset();
    m_db.reset();
}

// Runs before each test and each data row. The text and the case choice stay in the dialog between
// uses; an empty edit is also what lets localizaShowsItsState find the button disabled at opening.
void TestPesquisa5::init()
{
    F_PesquisaGlobal5->Word_Search->clear();
    F_PesquisaGlobal5->RadioMaiuscula->setChecked(true);
}

void TestPesquisa5::form()
{
    TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
    QCOMPARE(f->windowTitle(), QStringLiteral("Pesquisa "));
    QCOMPARE(f->size(), QSize(540, 438));
    QStringList bar;
    for (QWidget *w : f->ToolBar2->Controls())
        bar << w->objectName();
    // Just the first six controls are pinned, in toolbar order; what follows them is left open.
    // B_Tabela has its place here although it is hidden.
    QCOMPARE(bar.mid(0, 6), QStringList({"B_OK", "B_Cancela", "ToolButton2", "Panel2", "B_Localiza", "B_Tabela"}));
    QCOMPARE(f->B_Localiza->text(), QStringLiteral("&Localizar"));
    QCOMPARE(f->B_Localiza->Hint(), QStringLiteral("Localiza um registro"));
    QVERIFY(!f->B_Localiza->ShowHint());
    QVERIFY(f->B_Tabela->isHidden());
    QStringList comparisons;
    for (int i = 0; i < f->ComboBox2->count(); ++i)
        comparisons << f->ComboBox2->itemText(i);
    // The order is part of the interface, because DefaultOperator is a 1-based position in this
    // list: 3 is Contendo and 7 is ">". Tests that call setCurrentIndex count from 0, so there
    // Contendo is 2.
    QCOMPARE(comparisons, QStringList({"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    QCOMPARE(f->Pesquisar1->text(), QStringLiteral("&Localizar"));
    QCOMPARE(f->Pesquisar1->shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(f->Localizar1->text(), QStringLiteral("Localizar"));
    QCOMPARE(f->RadioMaiuscula->text(), QStringLiteral("&Maiúsculas"));
    QVERIFY(f->RadioMaiuscula->isChecked());
}

namespace {
// The rows of a button's face that hold navy ink (its caption), top and bottom; -1 when none.
QPair<int, int> navyRows(QWidget *button)
{
    const QImage face = button->grab().toImage();
    int top = -1, bottom = -1;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const QColor c = face.pixelColor(x, y);
            // Blue must stand out from the other two channels, so a grey never counts: navy (0, 0,
            // 128) passes, while (128, 128, 128) fails on red and green.
            if (c.blue() > 90 && c.red() < 70 && c.green() < 70) {
                // Rows are scanned downwards, so the first hit fixes top while each later hit
                // moves bottom.
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
    return {top, bottom};
}
} // namespace

// "Localizar" greys while there is nothing to search, and its caption stands on the line of its
// neighbours' captions, under a picture as theirs do.
void TestPesquisa5::localizaShowsItsState()
{
    Shown s;
    QPair<int, int> disabled, enabled, ok;
    openWith(
        s,
        [&](TF_PesquisaGlobal5 *f) {
            QVERIFY(!f->B_Localiza->isEnabled());
            // Measured before typing, while the edit is still empty and the caption is grey.
            disabled = navyRows(f->B_Localiza);
            type(f, QStringLiteral("boi"));
            QVERIFY(f->B_Localiza->isEnabled());
            enabled = navyRows(f->B_Localiza);
            ok = navyRows(f->B_OK);
        },
        kEspecies, 1, 2, 1);
    // No navy pixel at all proves the grey caption. The check after it, that the enabled caption
    // has some, shows that navyRows can find this button's ink.
    QCOMPARE(disabled, qMakePair(-1, -1));
    QVERIFY(enabled.first >= 0);
    // Both rows count from the top of their own button; one pixel of difference is tolerated.
    QVERIFY2(qAbs(enabled.second - ok.second) <= 1,
             qPrintable(QStringLiteral("caption ends at %1, OK's at %2").arg(enabled.second).arg(ok.second)));
    QVERIFY(!F_PesquisaGlobal5->B_Localiza->icon().isNull());
}

void TestPesquisa5::rowCountRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("operador"); // 1-based, as DefaultOperator
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<int>("rows"); // left in the grid when the dialog stays open
    // Contendo finds "novilho" in NOVILHO PRECOCE alone, whose code is 11. The -1 tells the test
    // to skip the grid checks, as nothing stays open.
    QTest::newRow("one row: accepted at once") << "novilho" << 3 << QVariant(11) << -1;
    QTest::newRow("none: open and empty") << "zebu" << 3 << QVariant() << 0;
    // Iniciado matches NOVILHA and NOVILHO PRECOCE, so two rows stay listed. The result is an
    // invalid QVariant because openWith then cancels.
    QTest::newRow("several: open on the first") << "novilh" << 1 << QVariant() << 2;
}

void TestPesquisa5::rowCountRule()
{
    QFETCH(QString, text);
    QFETCH(int, operador);
    Shown s, after;
    bool stayedOpen = false;
    const QVariant result = openWith(
        s,
        [&](TF_PesquisaGlobal5 *f) {
            // The text is in small letters and the rows in capitals; they match because init ticks
            // RadioMaiuscula, which puts Upper on both sides of the condition.
            type(f, text);
            QVERIFY(f->B_Localiza->isEnabled());
            f->B_Localiza->click();
            stayedOpen = f->isVisible();
            if (stayedOpen)
                capture(after);
        },
        kEspecies, 1, 2, operador, pgWordSearch, QStringLiteral("DESCRICAO"));
    QTEST(result, "result");
    QFETCH(int, rows);
    if (rows >= 0) {
        QVERIFY(stayedOpen);
        QCOMPARE(after.rows, rows);
        // With rows listed the first is current, position 0; an empty result has no current row
        // and gives -1.
        QCOMPARE(after.current, rows ? 0 : -1);
    }
    QVERIFY(s.errors.isEmpty());
    QVERIFY(!F_PesquisaGlobal5->Query->Active()); // closed in every outcome
    // A wait cursor set for the search must have been taken back, whether the dialog accepted,
    // stayed empty or was cancelled.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestPesquisa5::rowidHiddenButReturned_data()
{
    QTest::addColumn<int>("defaultField");
    QTest::addColumn<QString>("selected");
    // The default field counts the columns of the SELECT, ROWID included, so 2 is DESCRICAO even
    // though it comes first in the search list. Field 1 is ROWID, which the list leaves out, so
    // nothing is selected.
    QTest::newRow("column after ROWID stays selected") << 2 << "DESCRICAO";
    QTest::newRow("ROWID preselected: none") << 1 << "";
}

void TestPesquisa5::rowidHiddenButReturned()
{
    QFETCH(int, defaultField);
    Shown s;
    const QVariant result = openWith(
        s,
        [&](TF_PesquisaGlobal5 *f) {
            // Needed for the row where nothing is preselected; DESCRICAO is the single entry, at
            // index 0.
            f->ComboBox1->setCurrentIndex(0);
            // Contendo, the default given to Open here, would also find the F of BÚFALO and keep
            // the dialog open on two rows. Iniciado leaves one row, which is accepted.
            type(f, QStringLiteral("F"));
            f->ComboBox2->setCurrentIndex(0); // Iniciado
            f->B_Localiza->click();           // FÊMEA alone: accepted
        },
        QStringLiteral("SELECT ROWID, DESCRICAO FROM talma_pec.especie_gado"), 1, defaultField, 3);
    QCOMPARE(s.columns, QStringList{"DESCRICAO"});
    QTEST(s.column, "selected");
    QCOMPARE(s.hidden, QStringList{"ROWID"});
    QCOMPARE(result, QVariant(2)); // the row address of FÊMEA
}

void TestPesquisa5::orderFieldReplacedByTitleClick()
{
    Shown first;
    QString firstRow, sortedRow;
    openWith(
        first,
        [&](TF_PesquisaGlobal5 *f) {
            // Read before anything moves the query, so this is the first row in the caller's
            // order.
            firstRow = f->Query->FieldByName("DESCRICAO").AsString();
            clickTitle(f->DBGrid1, 0);
            // The position after the new sort is not what is tested, so the cursor goes to the top
            // before the name is read.
            f->Query->First();
            sortedRow = f->Query->FieldByName("DESCRICAO").AsString();
        },
        kEspecies, 1, 2, 3, pgWordSearch, QStringLiteral("  DESCRICAO "));
    // The blanks around the name passed as order field are gone and the name is quoted.
    QCOMPARE(first.sql.constLast(), QStringLiteral("ORDER BY \"DESCRICAO\""));
    QCOMPARE(firstRow, QStringLiteral("BÚFALO (DESATIVADO)"));
    // Sorted by code, the first row is code 1, MACHO.
    QCOMPARE(sortedRow, QStringLiteral("MACHO"));
    // The statement can still be read after the query closes. Its first three lines wrap the
    // caller's SELECT, so mid(3) starts at the markers: the title's column has taken the place of
    // DESCRICAO rather than being added to it.
    QCOMPARE(F_PesquisaGlobal5->Query->SQL().Lines().mid(3),
             QStringList({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"ID_ESPECIE_GADO\""}));
}

void TestPesquisa5::defaultOperator_data()
{
    QTest::addColumn<int>("defaultOperator");
    QTest::addColumn<QString>("comparison");
    QTest::newRow("1 is Iniciado") << 1 << "Iniciado";
    QTest::newRow("3 is Contendo") << 3 << "Contendo";
    QTest::newRow("9 is <>") << 9 << "<>";
    // The list has nine entries, so 10 selects none and the comparison's text is empty.
    QTest::newRow("outside: none") << 10 << "";
}

void TestPesquisa5::defaultOperator()
{
    QFETCH(int, defaultOperator);
    Shown s;
    openWith(
        s, [](TF_PesquisaGlobal5 *) {}, kEspecies, 1, 2, defaultOperator);
    QTEST(s.comparison, "comparison");
    QCOMPARE(s.column, QStringLiteral("DESCRICAO"));
    QCOMPARE(s.focus, QStringLiteral("Word_Search"));
    QVERIFY(s.searchArea);
    // Tag is 1 for the word search and 0 for pgSingle, as singleStyle checks.
    QCOMPARE(F_PesquisaGlobal5->Tag, 1);
}

void TestPesquisa5::singleStyle()
{
    Shown s;
    const QVariant result = openWith(
        s,
        [&](TF_PesquisaGlobal5 *f) {
            QTest::keyClick(f->DBGrid1, Qt::Key_F3); // disabled: nothing
            // Bookmarks count from 0 and the rows are ordered by code, so 1 is FÊMEA. Result field
            // 2 then returns her name rather than the code.
            f->Query->GotoBookmark(1);
            QTest::keyClick(f->DBGrid1, Qt::Key_Return); // accepts
        },
        kEspecies + " ORDER BY 1", 2, 1, 1, pgSingle);
    QVERIFY(!s.searchArea);
    // The dialog has closed by now, but isHidden still tells that the button itself was hidden,
    // not just its window.
    QVERIFY(F_PesquisaGlobal5->B_Localiza->isHidden());
    QVERIFY(!F_PesquisaGlobal5->Pesquisar1->isEnabled());
    QCOMPARE(F_PesquisaGlobal5->Tag, 0);
    QCOMPARE(s.focus, QStringLiteral("DBGrid1"));
    // Taken from the opening capture, before F3 was pressed, so it speaks of the first statement.
    QCOMPARE(s.sql.count(QStringLiteral("/* Clausula WHERE */")), 1);
    QCOMPARE(result, QVariant(QStringLiteral("FÊMEA")));
}

void TestPesquisa5::keys()
{
    // Enter in the edit searches and moves to the grid; F3 searches with the button disabled; Esc cancels
    Shown afterEnter, afterF3;
    bool disabled = false;
    const QVariant result = openWith(
        afterEnter,
        [&](TF_PesquisaGlobal5 *f) {
            type(f, QStringLiteral("O"));
            QTest::keyClick(f->Word_Search, Qt::Key_Return);
            // Overwrites the opening state that openWith had put in the same Shown.
            capture(afterEnter);
            f->Word_Search->clear();
            disabled = !f->B_Localiza->isEnabled();
            // Sent to the grid, not to the edit: the shortcut belongs to the window and works
            // wherever the focus is.
            QTest::keyClick(f->DBGrid1, Qt::Key_F3);
            capture(afterF3);
            QTest::keyClick(f->DBGrid1, Qt::Key_Escape);
        },
        kEspecies, 1, 2, 3);
    QCOMPARE(afterEnter.rows, 4); // all but FÊMEA
    QCOMPARE(afterEnter.focus, QStringLiteral("DBGrid1"));
    // Index 4 is the line right after the WHERE marker at index 3.
    QCOMPARE(afterEnter.sql.at(4), QStringLiteral("WHERE Upper(\"DESCRICAO\") LIKE Upper('%O%') "));
    QVERIFY(disabled);
    QCOMPARE(afterF3.rows, 5);
    QCOMPARE(afterF3.sql.mid(3),
             QStringList({"/* Clausula WHERE */", "/* Clausula ORDER BY */"})); // empty: no condition
    QCOMPARE(result, QVariant());
}

void TestPesquisa5::failuresAreReportedAndTheDialogStaysUsable()
{
    // no column selected: the database refuses the search; the next search recovers
    Shown s;
    int rowsAfterRecovery = -1;
    openWith(
        s,
        [&](TF_PesquisaGlobal5 *f) {
            type(f, QStringLiteral("x"));
            f->B_Localiza->click();
            // The refused search leaves no result open, and below, no wait cursor either.
            QVERIFY(!f->Query->Active());
            QVERIFY(!QGuiApplication::overrideCursor());
            // Counted from 0: 1 is DESCRICAO, and in the comparisons 2 is Contendo.
            f->ComboBox1->setCurrentIndex(1);
            f->ComboBox2->setCurrentIndex(2);
            type(f, QStringLiteral("A"));
            f->B_Localiza->click();
            rowsAfterRecovery = f->Query->RecordCount();
        },
        kEspecies, 1, 0, 3);
    // One message for the refused search, so the search that follows raised none.
    QCOMPARE(s.errors.size(), 1);
    // MACHO, FÊMEA, BÚFALO and NOVILHA contain an A; NOVILHO PRECOCE does not.
    QCOMPARE(rowsAfterRecovery, 4);
}

void TestPesquisa5::suppliers_data()
{
    QTest::addColumn<int>("field");    // 1-based: CODIGO, NOME, PROPRIEDADE
    QTest::addColumn<int>("operador"); // 1-based: Iniciado, Finalizado, Contendo, =, <, <=, >, >=, <>
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstAfterSort"); // NOME of the first row after a title click on NOME
    QTest::newRow("capitals: João") << 2 << 3 << "RadioMaiuscula"
                                    << "joão" << 150 << "João Araújo";
    QTest::newRow("small letters: JOÃO") << 2 << 1 << "RadioMinuscula"
                                         << "JOÃO" << 150 << "João Araújo";
    // The apostrophe must be escaped in the condition, or it would end the SQL text early.
    QTest::newRow("capitals: d'ávila") << 2 << 3 << "RadioMaiuscula"
                                       << "d'ávila" << 200 << "Antônio D'Ávila";
    QTest::newRow("capitals: farm of São João") << 3 << 3 << "RadioMaiuscula"
                                                << "são joão" << 294 << "Antônio Araújo";
    QTest::newRow("capitals: code above 2990") << 1 << 7 << "RadioMaiuscula"
                                               << "2990" << 10 << "Ênio Araújo";
    // Ten rows prove a numeric comparison: as texts, of the codes 1 to 10 just "1" and "10" would
    // be up to "10".
    QTest::newRow("small letters: code up to 10") << 1 << 6 << "RadioMinuscula"
                                                  << "10" << 10 << "João Assunção";
    // An empty text must write no condition at all, since LIKE '%%' would drop the suppliers whose
    // PROPRIEDADE is null.
    QTest::newRow("empty: farms not on record too") << 3 << 3 << "RadioMaiuscula"
                                                    << "" << 3000 << "Antônio Araújo";
}

void TestPesquisa5::suppliers()
{
    // several rows: the dialog stays open; the sort that follows keeps the search
    QFETCH(int, field);
    QFETCH(int, operador);
    QFETCH(QString, radio);
    QFETCH(QString, typed);
    Shown s, found, sorted;
    openWith(
        s,
        [&](TF_PesquisaGlobal5 *f) {
            f->findChild<QRadioButton *>(radio)->setChecked(true);
            f->Word_Search->setText(typed);
            // F3 rather than the button, which is disabled in the data row with an empty text.
            QTest::keyClick(f->DBGrid1, Qt::Key_F3);
            capture(found);
            clickTitle(f->DBGrid1, 1);
            capture(sorted);
            f->Query->First();
            // From here sorted.column carries the NOME of the first row instead of the search
            // column captured above.
            sorted.column = f->Query->FieldByName(QStringLiteral("NOME")).AsString();
        },
        QStringLiteral("select codigo_fornecedor \"CODIGO\", nome \"NOME\", propriedade \"PROPRIEDADE\" "
                       "from talma_pec.fornecedor_gado"),
        1, field, operador);
    QVERIFY(s.errors.isEmpty());
    QTEST(found.rows, "rows");
    // The same count after the title click shows that the new sort kept the condition.
    QTEST(sorted.rows, "rows");
    QTEST(sorted.column, "firstAfterSort");
}

QTEST_MAIN(TestPesquisa5)
#include "test_pesquisa5.moc"
