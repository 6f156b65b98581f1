// The multi-select report search: parameters and their reset, the first listing, the active filter and
// its red rows, the row-count rule, ticking (buttons, double click) kept in the row cache, the answer
// list, and callers' mistakes that return no list, show nothing and leave the dialog usable.
#include "errors/U_Erro.h"
#include "library/Library.h"
#include "platform/app/Application.h"
#include "platform/app/Dialogs.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TcxGridDBTableView.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "tests/support/DemoDb.h"
#include "tests/support/Modal.h"
#include "tests/support/SqlTrace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

// Ordered by code, the rows are MACHO, FÊMEA, BÚFALO (DESATIVADO, inactive), NOVILHA, NOVILHO PRECOCE.
const QString kEspecies =
    QStringLiteral("SELECT ID_ESPECIE_GADO, DESCRICAO, ATIVO FROM talma_pec.especie_gado ORDER BY 1");
// SEL takes the first place, so the code is the second column and ORDER BY 2 gives the same order
// as kEspecies. Result fields do not count SEL: 1 is still the code and 2 DESCRICAO.
const QString kEspeciesSel =
    QStringLiteral("SELECT 0 SEL, ID_ESPECIE_GADO, DESCRICAO, ATIVO FROM talma_pec.especie_gado ORDER BY 2");

// Reads the global pointer at each call, so it must not be used after the library is unloaded,
// when the pointer is null.
TF_PesquisaGlobal5Report *dialog() { return F_PesquisaGlobal5Report; }
TcxGridDBTableView *view() { return F_PesquisaGlobal5Report->cxGrid1DBTableView1; }

// Fields not set here keep the struct's defaults. An empty ativo leaves the dialog to find the
// ATIVO column in the SELECT by itself.
TParametrosPesquisa params(const QString &sql, int resultField, bool multiple = false, const QString &ativo = QString())
{
    TParametrosPesquisa p;
    p.Sql = sql;
    p.ResultField = resultField;
    p.utilizaMultiplasSelecao = multiple;
    p.nomeCampoAtivo = ativo;
    return p;
}

// The values of a column of the rows listed now.
QStringList listed(const QString &field)
{
    TQuery *q = dialog()->Query;
    QStringList values;
    // The walk below moves the current row, so its position is kept and restored. With no rows it
    // is -1 and there is nothing to go back to.
    const int at = q->RecNo();
    for (q->First(); !q->Eof(); q->Next())
        values << q->FieldByName(field).AsString();
    if (at >= 0)
        q->GotoBookmark(at);
    return values;
}

// What happened around one use of the dialog, kept apart from the list that Open returns. The
// counts add up if the same Run is passed again.
struct Run {
    int shown = 0;        // times the dialog showed
    QStringList errors;   // messages of the exception form
    QStringList messages; // message boxes
};

// Runs Open with the parameters; act runs while the dialog shows (it may close it); the dialog is
// cancelled if still open after it. Failures and message boxes are recorded instead of shown (a
// failure of the first search happens before the dialog's own modal loop runs).
std::optional<QStringList> openWith(Run &run, const TParametrosPesquisa &p,
                                    const std::function<void(TF_PesquisaGlobal5Report *)> &act)
{
    // Answers each message box with Ok at once, so none is shown and the test does not wait on it.
    Dialogs::SetHandler([&](const Dialogs::Request &r) {
        run.messages << r.text;
        return int(Dialogs::Ok);
    });
    // Takes the place of the exception form until Open returns; the messages go to run.
    Application->SetOnException([&](QObject *, const std::exception &e) { run.errors << ExceptionMessage(e); });
    ModalAnswer answer([&](QWidget *modal) {
        if (modal != dialog())
            return;
        ++run.shown;
        // This QVERIFY and those in act return from their own lambda, not from the test function.
        QVERIFY(QTest::qWaitForWindowActive(dialog())); // keys reach the window's shortcuts
        if (dialog()->Query->Active())
            dialog()->Query->RecordCount(); // every row reaches the grid
        act(dialog());
        if (dialog()->isVisible())
            dialog()->B_Cancela->click();
    });
    // Set again before each Open, because Open resets the parameters whether the dialog was
    // accepted, cancelled or refused.
    dialog()->parametrosPesquisa = p;
    auto result = dialog()->Open();
    // Both handlers hold a reference to run, which belongs to the caller, so they are replaced
    // before this function returns.
    Dialogs::SetHandler({});
    // Puts back the reporting through the exception form. F_Erro is a global read when a failure
    // occurs, not when this line runs.
    Application->SetOnException([](QObject *sender, const std::exception &e) { F_Erro->Translate(sender, e); });
    // An empty optional means cancelled or refused; an accepted dialog with nothing ticked gives a
    // list without entries instead.
    return result;
}

// A key pressed in the grid (the focus goes there first, as a click would put it).
void pressInGrid(Qt::Key key)
{
    view()->setFocus();
    QTest::keyClick(view(), key);
}

// Row and column are the view's own, from 0: column 0 holds the tick box, 1 the code and 2
// DESCRICAO in the species lists. visualRect gives viewport coordinates, so the click is sent to
// the viewport.
void clickCell(int row, int column, bool twice = false)
{
    const QPoint at = view()->visualRect(view()->model()->index(row, column)).center();
    if (twice)
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
}

// The state a caller starts from: result field 1, search column 2 and comparison 3, which is
// Contendo. The tests use it both after creation and after each kind of Open.
bool isReset(const TParametrosPesquisa &p)
{
    return p.Sql.isEmpty() && p.ResultField == 1 && p.DefaultField == 2 && p.DefaultOperator == 3 &&
           p.nomeCampoAtivo.isEmpty() && p.Style == pgWordSearch && !p.utilizaMultiplasSelecao;
}

// Pixels of a cell's text (the middle band of the cell) of a colour family.
struct Ink {
    // Pixels that fit no family, such as blended letter edges or a pure white background, are not
    // counted, so the checks ask for small minimums rather than exact numbers.
    int red = 0, black = 0, white = 0, selection = 0;
};

Ink inkOf(const QImage &image, const QRect &cell)
{
    Ink ink;
    // The margin keeps the cell's borders and grid lines out of the count.
    for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
        for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The exact background colour of the selected row; blended pixels around the letters
            // do not match it.
            if (c == QColor(10, 36, 106))
                ++ink.selection;
            else if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                ++ink.red;
            else if (c.red() < 80 && c.green() < 80 && c.blue() < 80)
                ++ink.black;
            else if (c.red() > 240 && c.green() > 240 && c.blue() > 240 && c != QColor(Qt::white))
                ++ink.white;
        }
    return ink;
}

} // namespace

// All tests work on one form that lives as long as the library, with one demo database behind it.
// Open resets the parameters, but the search text and the case choice stay from one test to the
// next.
class TestPesquisa5Report : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void parametersAfterCreation();
    void firstListing();
    void firstListingNeverAccepts();
    void rowCountRule_data();
    void rowCountRule();
    void activeFilterOnlyWithTheColumn_data();
    void activeFilterOnlyWithTheColumn();
    void suppliers_data();
    void suppliers();
    void titleClickKeepsFilterAndTicks();
    void filterClickNeverAccepts_data();
    void filterClickNeverAccepts();
    void activeFilterAndRedRows();
    void refusedTextKeepsTheActiveFilter_data();
    void refusedTextKeepsTheActiveFilter();
    void tickShowsOnTheSelectedRow();
    void neitherBoxTickedAsksAndDoesNotSearch();
    void selectionButtons_data();
    void selectionButtons();
    void oneRowReturnedUnticked();
    void doubleClickTicksAndReturnsTheTicked();
    void singleSelectionReturnsTheCurrentRow();
    void ticksNeverReachTheDatabase();
    void cancelThenOpenWithoutRefilling();
    void badInput_data();
    void badInput();

private:
    std::unique_ptr<LoadedLibrary> m_library;
    std::unique_ptr<DemoDb> m_db;
};

// The form exists once the library is loaded; the database must be there before its handle is
// passed on.
void TestPesquisa5Report::initTestCase()
{
    m_library = std::make_unique<LoadedLibrary>();
    m_db = std::make_unique<DemoDb>();
    Library_DBSync(m_db->Handle());
}

// Unlike F_PesquisaGlobal5, which is gone after Library_LibExit, this form is destroyed when the
// library unloads, so its pointer is checked on both sides of the reset. The database outlives
// both.
void TestPesquisa5Report::cleanupTestCase()
{
    Library_LibExit();
    QVERIFY(F_PesquisaGlobal5Report); // lives until unload
    QVERIFY(!F_PesquisaGlobal5);
    m_library.reset();
    QVERIFY(!F_PesquisaGlobal5Report);
    m_db.reset();
}

// Just the text is cleared. A test that changes the case choice must put RadioMaiuscula back
// itself, as suppliers does.
void TestPesquisa5Report::init() { dialog()->Word_Search->clear(); }

void TestPesquisa5Report::parametersAfterCreation()
{
    QVERIFY(isReset(dialog()->parametrosPesquisa));
    // Two fields are made dirty first, so that LimpaParametros has something to undo.
    dialog()->parametrosPesquisa.Sql = QStringLiteral("x");
    dialog()->parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog()->LimpaParametros();
    QVERIFY(isReset(dialog()->parametrosPesquisa));
    // 526 x 380, wider when its search row grew to the texts of its lists
    QCOMPARE(dialog()->height(), 380);
    QVERIFY(dialog()->width() >= 526);
    QCOMPARE(dialog()->b_InverterSelecao->Hint(), QStringLiteral("Inverter Seleção"));
    QVERIFY(dialog()->b_InverterSelecao->ShowHint());
}

// Pins what a plain use shows before the user does anything: the statement, the lists, the visible
// columns, and the filter that the dialog adds because the SELECT returns ATIVO.
void TestPesquisa5Report::firstListing()
{
    Run run;
    QStringList sql, columns, captions, rows;
    QString column, comparison, hidden;
    bool ativoShown = false, multipleShown = true;
    const auto result = openWith(run, params(kEspecies, 2), [&](TF_PesquisaGlobal5Report *f) {
        sql = f->Query->SQL().Lines();
        for (int i = 0; i < f->ComboBox1->count(); ++i)
            columns << f->ComboBox1->itemText(i);
        column = f->ComboBox1->currentText();
        comparison = f->ComboBox2->currentText();
        for (int i = 0; i < view()->ColumnCount(); ++i) {
            // Builds one letter for each grid column, h for hidden and s for shown, so that the
            // whole layout is compared as one string.
            hidden += view()->isColumnHidden(i) ? QLatin1Char('h') : QLatin1Char('s');
            if (!view()->isColumnHidden(i))
                captions << view()->model()->headerData(i, Qt::Horizontal).toString();
        }
        ativoShown = f->pnlAtivo->isVisible() && f->chkAtivos->isChecked() && !f->chkInativos->isChecked();
        multipleShown = f->pnlMultiplasSelecao->isVisible();
        rows = listed(QStringLiteral("DESCRICAO"));
    });
    QVERIFY(!result);
    QCOMPARE(run.shown, 1);
    // The caller's SELECT, its ORDER BY included, is wrapped as a subselect, so conditions are
    // written against its result columns. The ATIVO line is there although no text was typed.
    QCOMPARE(sql, QStringList({"SELECT T.*  FROM (", kEspecies, ") T ", "/* Clausula WHERE */", "WHERE \"ATIVO\" = 1 ",
                               "/* Clausula ORDER BY */"}));
    // ATIVO is returned by the SELECT but is not offered as a search column.
    QCOMPARE(columns, QStringList({"ID_ESPECIE_GADO", "DESCRICAO"}));
    QCOMPARE(column, QStringLiteral("DESCRICAO"));
    QCOMPARE(comparison, QStringLiteral("Contendo"));
    // Eleven columns: the tick column, hidden in single selection, then the code and DESCRICAO,
    // then ATIVO and seven unused ones, all hidden.
    QCOMPARE(hidden, QStringLiteral("hsshhhhhhhh"));
    QCOMPARE(captions, QStringList({"ID_ESPECIE_GADO", "DESCRICAO"}));
    QVERIFY(ativoShown);
    QVERIFY(!multipleShown);
    // BÚFALO (DESATIVADO) is missing because at opening Ativos alone is ticked.
    QCOMPARE(rows, QStringList({"MACHO", "FÊMEA", "NOVILHA", "NOVILHO PRECOCE"}));
    QVERIFY(run.errors.isEmpty());
    QVERIFY(isReset(dialog()->parametrosPesquisa));
    QVERIFY(!dialog()->Query->Active());
}

void TestPesquisa5Report::firstListingNeverAccepts()
{
    // the text left from the previous use filters the first listing; one row found does not close
    dialog()->Word_Search->setText(QStringLiteral("macho"));
    QCoreApplication::processEvents(); // the edit settles its change, as it has long done between two uses
    Run run;
    QStringList rows;
    bool open = false;
    const auto result = openWith(run, params(kEspecies, 2), [&](TF_PesquisaGlobal5Report *f) {
        open = f->isVisible();
        rows = listed(QStringLiteral("DESCRICAO"));
        // The leftover text is selected at opening, so the first key typed replaces it.
        QCOMPARE(f->Word_Search->selectedText(), QStringLiteral("macho"));
        pressInGrid(Qt::Key_Return); // accepts
    });
    QVERIFY(open);
    QCOMPARE(rows, QStringList{"MACHO"});
    // The Return key does what the first listing must not do by itself: it accepts the one row.
    QCOMPARE(result, QStringList{"MACHO"});
}

void TestPesquisa5Report::rowCountRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("rows"); // listed when the dialog stays open
    QTest::newRow("one: accepted at once") << "novilho" << false << true << QStringList();
    // SEL is 0 in the row found, yet its value is returned: a single row needs no tick.
    QTest::newRow("one, multiple selection: accepted unticked") << "novilho" << true << true << QStringList();
    QTest::newRow("none: open and empty") << "zebu" << false << false << QStringList();
    QTest::newRow("several: open on the first")
        << "novilh" << true << false << QStringList({"NOVILHA", "NOVILHO PRECOCE"});
}

// The same rule is tried with and without multiple selection. Unlike the opening, a search started
// from the button may close the dialog.
void TestPesquisa5Report::rowCountRule()
{
    QFETCH(QString, text);
    QFETCH(bool, multiple);
    QFETCH(bool, closed);
    QFETCH(QStringList, rows);
    Run run;
    QStringList listedRows;
    // RecNo gives -1 or a row from 0, so -2 would show that the position was never read.
    int current = -2;
    bool open = false;
    const auto result =
        openWith(run, params(multiple ? kEspeciesSel : kEspecies, 2, multiple), [&](TF_PesquisaGlobal5Report *f) {
            QTest::keyClicks(f->Word_Search, text);
            f->B_Localiza->click();
            open = f->isVisible();
            if (open) {
                // Read before listed walks through the rows.
                current = f->Query->RecNo();
                listedRows = listed(QStringLiteral("DESCRICAO"));
            }
        });
    QCOMPARE(!open, closed);
    if (closed) {
        // Both accepted cases expect the same answer: result field 2 is DESCRICAO in either
        // SELECT, as SEL is not counted.
        QCOMPARE(result, QStringList{"NOVILHO PRECOCE"});
    } else {
        QVERIFY(!result);
        QCOMPARE(listedRows, rows);
        QCOMPARE(current, rows.isEmpty() ? -1 : 0);
    }
    QVERIFY(run.errors.isEmpty());
}

void TestPesquisa5Report::activeFilterOnlyWithTheColumn_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<int>("rows"); // listed first
    // The name contains the letters ATIVO but is another column, so there is no filter and all
    // five species are listed.
    QTest::newRow("a column INATIVO")
        << "SELECT ID_ESPECIE_GADO, DESCRICAO, 1 - ATIVO INATIVO FROM talma_pec.especie_gado" << false << 5;
    QTest::newRow("a literal with the letters")
        << "SELECT ID_ESPECIE_GADO, DESCRICAO, 'Fornecedor ativo' SITUACAO FROM talma_pec.especie_gado" << false << 5;
    // Four rows because the caller's own WHERE leaves out the inactive one; the dialog adds
    // nothing.
    QTest::newRow("ATIVO in the filter only")
        << "SELECT ID_ESPECIE_GADO, DESCRICAO FROM talma_pec.especie_gado WHERE ATIVO = 1" << false << 4;
    // The quoted alias in small letters is recognised too, and the name is kept as ATIVO.
    QTest::newRow("a column ativo") << "SELECT ID_ESPECIE_GADO, DESCRICAO, ATIVO \"ativo\" FROM talma_pec.especie_gado"
                                    << true << 4;
}

void TestPesquisa5Report::activeFilterOnlyWithTheColumn()
{
    QFETCH(QString, sql);
    QFETCH(bool, filter);
    Run run;
    QString nome;
    bool shown = false;
    int rows = -1;
    openWith(run, params(sql, 2), [&](TF_PesquisaGlobal5Report *f) {
        // Must be read while the dialog is open, since Open resets the parameters on its way out.
        nome = f->parametrosPesquisa.nomeCampoAtivo;
        shown = f->pnlAtivo->isVisible();
        rows = int(listed(QStringLiteral("DESCRICAO")).size());
        f->Word_Search->setText(QStringLiteral("o"));
        f->B_Localiza->click(); // searches work
    });
    QCOMPARE(shown, filter);
    QCOMPARE(nome, filter ? QStringLiteral("ATIVO") : QString());
    QTEST(rows, "rows");
    // The search for "o" ran on each of these SELECTs, so an empty list shows that the statement
    // built from them was accepted by the database.
    QCOMPARE(run.errors, QStringList());
}

void TestPesquisa5Report::suppliers_data()
{
    QTest::addColumn<int>("field");    // 1-based in the list: CODIGO, NOME, PROPRIEDADE
    QTest::addColumn<int>("operador"); // 1-based: Iniciado, Finalizado, Contendo, =, <, <=, >, >=, <>
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("inactive"); // "Inativos" ticked too
    QTest::addColumn<int>("rows");
    // With no text the condition must not touch PROPRIEDADE, or suppliers without a farm would
    // drop out.
    QTest::newRow("first listing: every active supplier, farms not on record too") << 3 << 3 << "RadioMaiuscula"
                                                                                   << "" << false << 2572;
    // 128 of the 150 suppliers that the next row finds with both situations ticked.
    QTest::newRow("capitals: active Joãos") << 2 << 3 << "RadioMaiuscula"
                                            << "joão" << false << 128;
    QTest::newRow("small letters: every JOÃO") << 2 << 1 << "RadioMinuscula"
                                               << "JOÃO" << true << 150;
    // The apostrophe in the typed text must reach the database as part of the text, not as its
    // end.
    QTest::newRow("capitals: d'ávila") << 2 << 3 << "RadioMaiuscula"
                                       << "d'ávila" << true << 200;
    QTest::newRow("capitals: active codes above 2990") << 1 << 7 << "RadioMaiuscula"
                                                       << "2990" << false << 9;
    QTest::newRow("identical: codes above 2990") << 1 << 7 << "RadioIdentico"
                                                 << "2990" << true << 10;
    // The dot separates thousands, so this gives the same 9 rows as 2990. Read as 2.99 it would
    // let through nearly all active codes.
    QTest::newRow("capitals: active codes above 2.990, a thousands dot") << 1 << 7 << "RadioMaiuscula"
                                                                         << "2.990" << false << 9;
}

void TestPesquisa5Report::suppliers()
{
    // the answer with every row ticked is every row listed
    QFETCH(int, field);
    QFETCH(int, operador);
    QFETCH(QString, radio);
    QFETCH(QString, typed);
    QFETCH(bool, inactive);
    // SEL comes first and is not counted: result field 1 and search field 1 are both CODIGO.
    TParametrosPesquisa p = params(QStringLiteral("SELECT 0 SEL, CODIGO_FORNECEDOR CODIGO, NOME, PROPRIEDADE, ATIVO "
                                                  "FROM talma_pec.fornecedor_gado"),
                                   1, true);
    p.DefaultField = field;
    p.DefaultOperator = operador;
    Run run;
    const auto result = openWith(run, p, [&](TF_PesquisaGlobal5Report *f) {
        f->findChild<QRadioButton *>(radio)->setChecked(true);
        f->Word_Search->setText(typed);
        // Ticking Inativos runs the search with the text already typed, so the button is not
        // needed in that case.
        if (inactive)
            QTest::mouseClick(f->chkInativos, Qt::LeftButton);
        else
            f->B_Localiza->click();
        // Every listed row is ticked before accepting, so the size of the answer is the number of
        // rows found.
        f->b_SelecionarTodos->click();
        f->B_OK->click();
    });
    QCOMPARE(run.errors, QStringList());
    // The size is read through the optional just below, so it must hold a list first.
    QVERIFY(result);
    QTEST(int(result->size()), "rows");
    // init does not touch the case choice, and the next tests expect capitals.
    dialog()->RadioMaiuscula->setChecked(true);
}

void TestPesquisa5Report::titleClickKeepsFilterAndTicks()
{
    Run run;
    QStringList before, after, sqlAfter, tickedAfter;
    const auto result = openWith(run, params(kEspeciesSel, 2, true), [&](TF_PesquisaGlobal5Report *f) {
        QTest::keyClicks(f->Word_Search, QStringLiteral("a"));
        // BÚFALO also has an A but is inactive, and NOVILHO PRECOCE has none, which leaves these
        // three.
        f->B_Localiza->click(); // MACHO, FÊMEA, NOVILHA
        clickCell(1, 0);        // FÊMEA
        clickCell(2, 0);        // NOVILHA
        before = listed(QStringLiteral("DESCRICAO"));
        const QHeaderView *titles = view()->horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(2) + 5, titles->height() / 2)); // DESCRICAO
        // The title click writes a new ORDER BY and runs the statement again, so from here the
        // rows come in another order.
        sqlAfter = f->Query->SQL().Lines();
        after = listed(QStringLiteral("DESCRICAO"));
        // Reads the ticks from what the grid shows, so that both the row cache and its display are
        // covered.
        for (int row = 0; row < view()->RowCount(); ++row)
            if (view()->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                tickedAfter << view()->DisplayText(row, 2);
        f->B_OK->click();
    });
    QCOMPARE(before, QStringList({"MACHO", "FÊMEA", "NOVILHA"}));
    QCOMPARE(after, QStringList({"FÊMEA", "MACHO", "NOVILHA"}));
    // The text condition and the situation share one WHERE line, joined by AND, and the sort comes
    // after them.
    QCOMPARE(sqlAfter.mid(3),
             QStringList({"/* Clausula WHERE */", "WHERE Upper(\"DESCRICAO\") LIKE Upper('%a%')  AND \"ATIVO\" = 1 ",
                          "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
    // The ticks follow the rows, not their positions: FÊMEA and NOVILHA were rows 1 and 2 and are
    // now 0 and 2.
    QCOMPARE(tickedAfter, QStringList({"FÊMEA", "NOVILHA"}));
    QCOMPARE(result, QStringList({"FÊMEA", "NOVILHA"}));
    QCOMPARE(run.errors, QStringList());
}

void TestPesquisa5Report::filterClickNeverAccepts_data()
{
    QTest::addColumn<bool>("multiple");
    QTest::newRow("single selection") << false;
    QTest::newRow("multiple selection") << true;
}

void TestPesquisa5Report::filterClickNeverAccepts()
{
    // búfalo is inactive: none listed at first; ticking "Inativos" leaves it alone, and the dialog stays
    QFETCH(bool, multiple);
    Run run;
    bool open = false;
    QStringList rows;
    const auto result =
        openWith(run, params(multiple ? kEspeciesSel : kEspecies, 2, multiple), [&](TF_PesquisaGlobal5Report *f) {
            f->Word_Search->setText(QStringLiteral("búfalo"));
            // Finds no row, since Ativos alone is ticked, so the one-row rule does not apply yet.
            f->B_Localiza->click();
            // The search that this click runs finds a single row. From the button that would close
            // the dialog; from a situation box it must not.
            QTest::mouseClick(f->chkInativos, Qt::LeftButton);
            open = f->isVisible();
            rows = listed(QStringLiteral("DESCRICAO"));
        });
    QVERIFY(open);
    QCOMPARE(rows, QStringList{"BÚFALO (DESATIVADO)"});
    QVERIFY(!result); // cancelled: the user never chose it
    QCOMPARE(run.errors, QStringList());
}

void TestPesquisa5Report::activeFilterAndRedRows()
{
    Run run;
    QString bothLine, inactiveLine;
    QStringList both, inactive;
    Ink selected, active, inactiveRow, onlyInactive;
    openWith(run, params(kEspecies, 2), [&](TF_PesquisaGlobal5Report *f) {
        QTest::mouseClick(f->chkInativos, Qt::LeftButton); // both ticked
        // mid(3) skips the three lines that wrap the caller's SELECT.
        bothLine = f->Query->SQL().Lines().mid(3).join(QLatin1Char('|'));
        both = listed(QStringLiteral("DESCRICAO"));
        // Makes MACHO the current row, so row 0 is painted as selected and the other two in their
        // own colours.
        f->Query->First();
        QImage image = view()->viewport()->grab().toImage();
        const auto cell = [](int row) { return view()->visualRect(view()->model()->index(row, 2)); };
        selected = inkOf(image, cell(0));                // MACHO, the current row
        active = inkOf(image, cell(1));                  // FÊMEA
        inactiveRow = inkOf(image, cell(2));             // BÚFALO
        // Inativos is already ticked here. In the other order there would be a moment with neither
        // ticked, which asks for a situation instead of searching.
        QTest::mouseClick(f->chkAtivos, Qt::LeftButton); // only Inativos
        inactiveLine = f->Query->SQL().Lines().mid(3).join(QLatin1Char('|'));
        inactive = listed(QStringLiteral("DESCRICAO"));
        // The one row left would otherwise be painted white on dark blue, which hides its red.
        view()->selectionModel()->clear();
        image = view()->viewport()->grab().toImage();
        onlyInactive = inkOf(image, cell(0));
    });
    // With both situations ticked there is no condition: the two markers stand next to each other.
    QCOMPARE(bothLine, QStringLiteral("/* Clausula WHERE */|/* Clausula ORDER BY */"));
    QCOMPARE(both.size(), 5);
    QCOMPARE(inactiveLine, QStringLiteral("/* Clausula WHERE */|WHERE \"ATIVO\" = 0 |/* Clausula ORDER BY */"));
    QCOMPARE(inactive, QStringList{"BÚFALO (DESATIVADO)"});
    // More than 50 background pixels prove the row is painted as selected, and no red shows that
    // the selection wins over the colour of the situation.
    QVERIFY2(selected.selection > 50 && selected.red == 0, "white on dark blue");
    QVERIFY2(active.black > 5 && active.red == 0, "black text");
    QVERIFY2(inactiveRow.red > 5 && inactiveRow.black == 0, "red text");
    QVERIFY2(onlyInactive.red > 5, "red text");
    QVERIFY(run.errors.isEmpty());
}

void TestPesquisa5Report::refusedTextKeepsTheActiveFilter_data()
{
    QTest::addColumn<QString>("situation"); // ticked after the opening
    QTest::addColumn<QString>("line");      // the condition line written
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("refusals"); // one for each search: the opening's and each click's
    QTest::newRow("at the opening: Ativos")
        << ""
        << "WHERE \"ATIVO\" = 1 " << QStringList({"MACHO", "FÊMEA", "NOVILHA", "NOVILHO PRECOCE"}) << 1;
    // Three refusals: the opening, ticking Inativos, then unticking Ativos. Each runs a search
    // with the same unusable text.
    QTest::newRow("then Inativos alone") << "Inativos"
                                         << "WHERE \"ATIVO\" = 0 " << QStringList({"BÚFALO (DESATIVADO)"}) << 3;
    // With both ticked no condition is written, so the line checked is the ORDER BY marker that
    // moves up into its place.
    QTest::newRow("then both") << "both"
                               << "/* Clausula ORDER BY */"
                               << QStringList({"MACHO", "FÊMEA", "BÚFALO (DESATIVADO)", "NOVILHA", "NOVILHO PRECOCE"})
                               << 2;
}

// The text kept from the last use does not fit the column preselected now (a name compared with a
// code): the search is refused, but the rows listed are still those of the situations ticked.
void TestPesquisa5Report::refusedTextKeepsTheActiveFilter()
{
    QFETCH(QString, situation);
    // Set before Open, as if it were left from an earlier use.
    dialog()->Word_Search->setText(QStringLiteral("búfalo"));
    TParametrosPesquisa p = params(kEspecies, 2);
    p.DefaultField = 1;    // ID_ESPECIE_GADO
    p.DefaultOperator = 4; // =
    Run run;
    QStringList rows, sql;
    openWith(run, p, [&](TF_PesquisaGlobal5Report *f) {
        if (situation == QLatin1String("Inativos")) {
            // Ticked before Ativos is cleared, so that one of the two is ticked at each step.
            QTest::mouseClick(f->chkInativos, Qt::LeftButton);
            QTest::mouseClick(f->chkAtivos, Qt::LeftButton);
        } else if (situation == QLatin1String("both")) {
            QTest::mouseClick(f->chkInativos, Qt::LeftButton);
        }
        rows = listed(QStringLiteral("DESCRICAO"));
        sql = f->Query->SQL().Lines();
        QCOMPARE(f->Word_Search->text(), QStringLiteral("búfalo")); // kept, to be corrected
    });
    const QString refusal =
        QStringLiteral("Informe um número para pesquisar a coluna ID_ESPECIE_GADO (por exemplo 1.000,50).");
    QFETCH(int, refusals);
    // QStringList(refusals, refusal) is a list of that many copies of the same message.
    QCOMPARE(run.messages, QStringList(refusals, refusal));
    // Index 4 is the line after the WHERE marker; value gives an empty text if the statement were
    // shorter, rather than failing on the index.
    QTEST(sql.value(4), "line");
    QTEST(rows, "rows");
    QCOMPARE(run.errors, QStringList());
}

// On the selected (dark blue) row a ticked box shows a dark tick, as on any other row; a tick drawn
// in the row's white text colour was a faint grey in the white box.
void TestPesquisa5Report::tickShowsOnTheSelectedRow()
{
    Run run;
    QImage ticked, unticked;
    bool selected = false;
    openWith(run, params(kEspeciesSel, 1, true), [&](TF_PesquisaGlobal5Report *f) {
        // Row 0 must be the selected one, as the dark blue background is the case under test.
        f->Query->First();
        const QRect box = view()->visualRect(view()->model()->index(0, 0));
        selected = view()->selectionModel()->isRowSelected(0, QModelIndex());
        f->b_SelecionarTodos->click();
        // The same cell is taken twice on the same selected row, so the tick is what differs
        // between the two pictures.
        ticked = view()->viewport()->grab(box).toImage();
        f->b_DesmarcarTodos->click();
        unticked = view()->viewport()->grab(box).toImage();
    });
    // grey ink darker than mid-grey: the tick (the row's blue is no grey)
    const auto tickInk = [](const QImage &image) {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The distance between the strongest and the weakest channel, near 0 for a grey.
                // The row's blue (10, 36, 106) gives 96 and is left out by the limit of 24.
                const int spread = qMax(c.red(), qMax(c.green(), c.blue())) - qMin(c.red(), qMin(c.green(), c.blue()));
                // The condition adds 1 for each matching pixel.
                ink += spread < 24 && qGray(c.rgb()) < 128;
            }
        return ink;
    };
    QVERIFY(selected);
    QVERIFY2(tickInk(ticked) >= 6, qPrintable(QString::number(tickInk(ticked))));
    // Without a tick nothing may count, which shows that the box's frame is not taken for ink.
    QCOMPARE(tickInk(unticked), 0);
}

void TestPesquisa5Report::neitherBoxTickedAsksAndDoesNotSearch()
{
    Run run;
    QStringList before, after;
    openWith(run, params(kEspecies, 2), [&](TF_PesquisaGlobal5Report *f) {
        before = f->Query->SQL().Lines();
        // Ativos is the one box ticked at opening, so this click leaves neither.
        QTest::mouseClick(f->chkAtivos, Qt::LeftButton);
        after = f->Query->SQL().Lines();
        QVERIFY(f->Query->Active());
    });
    QCOMPARE(run.messages, QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
    // The statement is untouched and the query still open, so the rows stay as they were while the
    // user is asked.
    QCOMPARE(after, before);
}

void TestPesquisa5Report::selectionButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("expected");
    // FÊMEA is ticked first; the rows are MACHO, FÊMEA, NOVILHA, NOVILHO PRECOCE
    QTest::newRow("select all") << "b_SelecionarTodos" << QStringList({"1", "2", "10", "11"});
    // An accepted dialog with several rows and no tick returns a list without entries, not an
    // empty optional.
    QTest::newRow("clear all") << "b_DesmarcarTodos" << QStringList();
    // FÊMEA, code 2, loses her tick and the other three rows gain one.
    QTest::newRow("invert") << "b_InverterSelecao" << QStringList({"1", "10", "11"});
}

void TestPesquisa5Report::selectionButtons()
{
    QFETCH(QString, button);
    Run run;
    int current = -1, viewRow = -1;
    QStringList shown;
    const auto result = openWith(run, params(kEspeciesSel, 1, true), [&](TF_PesquisaGlobal5Report *f) {
        clickCell(1, 0);
        // Another row than the ticked one, and not the first or the last, so that a button which
        // leaves the cursor where its work ended would be noticed.
        f->Query->GotoBookmark(2);
        f->findChild<TSpeedButton *>(button)->click();
        current = f->Query->RecNo();
        // The view keeps a focused row of its own, which must agree with the query's position.
        viewRow = view()->FocusedRow();
        for (int row = 0; row < view()->RowCount(); ++row)
            if (view()->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                shown << view()->DisplayText(row, 1);
        pressInGrid(Qt::Key_Return);
    });
    QCOMPARE(current, 2); // back on the row that was current
    QCOMPARE(viewRow, 2);
    QTEST(shown, "expected"); // the grid shows the ticks
    // Checked before the next line reads the list through it; for "clear all" this also tells an
    // accepted empty list from a cancelled dialog.
    QVERIFY(result);
    QTEST(*result, "expected");
}

void TestPesquisa5Report::oneRowReturnedUnticked()
{
    // a result of one row gives its value even when the user unticks it
    Run run;
    const auto result = openWith(run, params(kEspeciesSel, 2, true), [&](TF_PesquisaGlobal5Report *f) {
        // Counted from 0, so 3 is "=", which DefaultOperator would call 4.
        f->ComboBox2->setCurrentIndex(3); // =
        QTest::keyClicks(f->Word_Search, QStringLiteral("MACHO"));
        QTest::keyClick(f->Word_Search, Qt::Key_F3); // the search accepts the single row
    });
    // SEL is 0 and no box was clicked, yet the single row is the answer.
    QCOMPARE(result, QStringList{"MACHO"});
}

void TestPesquisa5Report::doubleClickTicksAndReturnsTheTicked()
{
    Run run;
    QString tickedBefore;
    const auto result = openWith(run, params(kEspeciesSel, 2, true), [&](TF_PesquisaGlobal5Report *f) {
        clickCell(3, 0); // NOVILHO PRECOCE
        // The tick is already in the query's SEL column, so it can be read back from the rows and
        // not just from the grid.
        tickedBefore = listed(QStringLiteral("SEL")).join(QLatin1Char(','));
        // The double click ticks FÊMEA and then accepts.
        clickCell(1, 2, true); // FÊMEA
        Q_UNUSED(f);
    });
    QCOMPARE(tickedBefore, QStringLiteral("0,0,0,1"));
    // The answer follows the order of the rows, not the order of ticking: NOVILHO PRECOCE was
    // ticked first.
    QCOMPARE(result, QStringList({"FÊMEA", "NOVILHO PRECOCE"}));
}

void TestPesquisa5Report::singleSelectionReturnsTheCurrentRow()
{
    Run run;
    const auto result = openWith(run, params(kEspecies, 1), [&](TF_PesquisaGlobal5Report *) {
        clickCell(2, 2, true); // NOVILHA
    });
    // Without multiple selection the double click returns the row under it, here the code of
    // NOVILHA.
    QCOMPARE(result, QStringList{"10"});
}

void TestPesquisa5Report::ticksNeverReachTheDatabase()
{
    // the ticks come from a table column, and stay in the dialog
    m_db->Exec(QStringLiteral("CREATE TABLE talma_pec.marca_teste (sel INTEGER, codigo INTEGER, nome VARCHAR2(20))"));
    // One row starts ticked in the table itself, so inverting has to clear a tick as well as set
    // some.
    m_db->Exec(QStringLiteral("INSERT INTO talma_pec.marca_teste VALUES (0, 1, 'UM'), (0, 2, 'DOIS'), (1, 3, 'TRES')"));
    // Started after the table is filled, so the CREATE and INSERT above are not in the trace.
    SqlTrace trace(m_db->Db());
    Run run;
    QString afterInvert;
    const auto result =
        openWith(run, params(QStringLiteral("SELECT SEL, CODIGO, NOME FROM talma_pec.marca_teste ORDER BY 2"), 2, true),
                 [&](TF_PesquisaGlobal5Report *f) {
                     // 0, 0, 1 becomes 1, 1, 0. The click on the first row then clears UM, which
                     // leaves DOIS as the answer.
                     f->b_InverterSelecao->click();
                     afterInvert = listed(QStringLiteral("SEL")).join(QLatin1Char(','));
                     clickCell(0, 0);
                     pressInGrid(Qt::Key_Return);
                 });
    QCOMPARE(afterInvert, QStringLiteral("1,1,0"));
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(result, QStringList{"DOIS"});
    // Without this an empty trace would pass the loop below, having nothing to check.
    QVERIFY(trace.IndexOf(QStringLiteral("marca_teste")) >= 0);
    for (const QString &statement : trace.Statements())
        QVERIFY2(statement.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive), qPrintable(statement));
    // Read from the table itself: the starting values 0, 0, 1 are unchanged after the inversion,
    // the click and the accepted answer.
    QCOMPARE(
        m_db->Scalar(QStringLiteral(
                         "select group_concat(sel, ',') from (select sel from talma_pec.marca_teste order by codigo)"))
            .toString(),
        QStringLiteral("0,0,1"));
}

void TestPesquisa5Report::cancelThenOpenWithoutRefilling()
{
    Run run;
    // Escape pressed in the edit cancels the dialog, which returns no list and resets the
    // parameters.
    const auto cancelled = openWith(run, params(kEspeciesSel, 2, true), [](TF_PesquisaGlobal5Report *f) {
        QTest::keyClick(f->Word_Search, Qt::Key_Escape);
    });
    QVERIFY(!cancelled);
    QVERIFY(isReset(dialog()->parametrosPesquisa));
    Run again;
    dialog()->parametrosPesquisa = TParametrosPesquisa(); // as left: nothing refilled
    // Counts any modal window, so a message box would be noticed as well as the dialog.
    ModalAnswer shown([&](QWidget *) { ++again.shown; });
    // Called directly, because openWith would set parameters again. With an empty Sql it returns
    // no list and shows nothing.
    const auto result = dialog()->Open();
    QVERIFY(!result);
    QCOMPARE(again.shown, 0);
    QCOMPARE(run.shown, 1);
}

void TestPesquisa5Report::badInput_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("resultField");
    QTest::addColumn<bool>("multiple");
    QString ten = QStringLiteral("SELECT 1 C1, 2 C2, 3 C3, 4 C4, 5 C5, 6 C6, 7 C7, 8 C8, 9 C9, 10 C10");
    // One more than the ten data columns that the grid has beside its tick column.
    QTest::newRow("single: eleven columns") << ten + ", 11 C11 FROM dual" << 1 << false;
    // mid(7) drops "SELECT " so that SEL can go in front: SEL, the ten columns and C11 make
    // twelve.
    QTest::newRow("multiple: twelve columns") << "SELECT 0 SEL, " + ten.mid(7) + ", 11 C11 FROM dual" << 1 << true;
    QTest::newRow("multiple: no SEL") << kEspecies << 1 << true;
    // kEspecies returns three columns, so a fourth does not exist.
    QTest::newRow("result column missing") << kEspecies << 4 << false;
    QTest::newRow("SELECT the database refuses") << "SELECT NAO_EXISTE FROM dual" << 1 << false;
    QTest::newRow("empty SELECT") << "" << 1 << false;
}

void TestPesquisa5Report::badInput()
{
    QFETCH(QString, sql);
    QFETCH(int, resultField);
    QFETCH(bool, multiple);
    Run run;
    const auto result = openWith(run, params(sql, resultField, multiple), [](TF_PesquisaGlobal5Report *) {});
    QVERIFY(!result);
    // act never ran: each of these cases is refused before the dialog shows, without a message box
    // and without an exception.
    QCOMPARE(run.shown, 0);
    QVERIFY(run.errors.isEmpty());
    QVERIFY(run.messages.isEmpty());
    QVERIFY(isReset(dialog()->parametrosPesquisa));
    QVERIFY(!dialog()->Query->Active());

    // the next use works
    const auto next = openWith(run, params(kEspeciesSel, 2, true), [](TF_PesquisaGlobal5Report *f) {
        // Uses SEL, the ticks and the answer once more, so a leftover from the refused call would
        // show in the list.
        f->b_SelecionarTodos->click();
        pressInGrid(Qt::Key_Return);
    });
    QCOMPARE(next, QStringList({"MACHO", "FÊMEA", "NOVILHA", "NOVILHO PRECOCE"}));
}

QTEST_MAIN(TestPesquisa5Report)
#include "test_pesquisa5report.moc"
