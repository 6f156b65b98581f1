// The base form family: the Enter and Esc conventions, the active-form bookkeeping, the grid over a
// query, and re-sorting a grid by a click on a column title.
#include "errors/U_Erro.h"
#include "forms/C_Consult_Form5.h"
#include "forms/C_Print_Form5.h"
#include "forms/U_Preview.h"
#include "forms/U_RelatorioExportar.h"
#include "library/GlobalVars.h"
#include "library/Library.h"
#include "platform/Exceptions.h"
#include "platform/app/Dialogs.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "tests/support/DemoDb.h"
#include "tests/support/GridClicks.h"
#include "tests/support/Modal.h"
#include "tests/support/ReportFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

// A consultation form with two edits, a memo and a grid over a query of three columns.
class TestForm : public TF_Consult_Form5 {
public:
    // Members are initialised in the order they are declared, not in the order written here. Query
    // therefore has to stay declared before Source, and Body before the four controls that take it
    // as parent; otherwise a constructor would receive an unset pointer. Parents own everything
    // created here, so the form needs no destructor.
    TestForm()
        : Query(new TQuery(this)), Source(new TDataSource(this, Query)), Body(new QWidget(this)),
          Edit1(new QLineEdit(Body)), Edit2(new QLineEdit(Body)), Memo(new QPlainTextEdit(Body)),
          Grid(new TDBGrid(Body, QStringLiteral("DBGrid1")))
    {
        // The bookkeeping test expects this name in NomeFormAtivo once the form is shown.
        setObjectName(QStringLiteral("F_Teste"));
        resize(500, 400);
        auto *layout = new QVBoxLayout(Body);
        // The casts give the list a single element type, which the loop needs because the controls
        // have different classes.
        for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Memo),
                           static_cast<QWidget *>(Grid)})
            layout->addWidget(w);
        Align(Body, TAlign::Client);
        Grid->SetDataSource(Source);
        // A title click ends in the inherited CliqueTitulo, which rewrites the SQL of the query
        // behind the grid. The real forms' path is thus tested without a form of the program.
        Grid->OnTitleClick = [this](TDBGridColumn *column) { CliqueTitulo(column); };
    }
    // Each entry of the list becomes one line of the SQL. That matters because a title click looks
    // for its markers line by line. init() has already opened the query, so tests that call this
    // again replace both text and result.
    void OpenQuery(const QStringList &sql)
    {
        Query->SQL().Assign(sql);
        Query->Open();
    }
    TQuery *Query;
    TDataSource *Source;
    QWidget *Body;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPlainTextEdit *Memo;
    TDBGrid *Grid;
};

// The values are mixed so that the first row tells which column was sorted: by A the row with A =
// 1 comes first, by B the one with A = 3 (B is 'a'), by C the one with A = 2 (C is 'x').
const QString kThreeRows = QStringLiteral(
    "select * from (select 2 \"A\", 'b' \"B\", 'x' \"C\" union all select 1, 'c', 'y' union all select 3, 'a', 'z') t");

// Key presses and focus checks need an active window. A failure is recorded for the test, but
// QVERIFY returns from this helper alone and the caller continues.
void showActive(QWidget *form)
{
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
}

} // namespace

// The library and the demo database are set up once, while each test gets a new form with the
// three-row query already open. Tests may therefore change the SQL, the handlers and the focus
// freely without restoring them.
class TestForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void toolbarOfConsultForm();
    void enterKey_data();
    void enterKey();
    void escapeClosesThroughB_Sair();
    void activeFormBookkeeping();
    void localizaClearsFocus();
    void cliqueTitulo_data();
    void cliqueTitulo();
    void cliqueTituloRepeated();
    void cliqueTituloFailureReachesTranslate();
    void gridReadsLazilyAndFollowsQuery();
    void handlerFailureLeavesFormUsable();
    void openListKeys_data();
    void openListKeys();
    void screenshots_data();
    void screenshots();

private:
    std::unique_ptr<LoadedLibrary> m_library;
    std::unique_ptr<DemoDb> m_db;
    std::unique_ptr<TestForm> m_form;
};

void TestForms::initTestCase()
{
    m_library = std::make_unique<LoadedLibrary>();
    m_db = std::make_unique<DemoDb>();
    // The library receives the database handle here, before init() opens the first query.
    Library_DBSync(m_db->Handle());
}

void TestForms::cleanupTestCase()
{
    // The form's query uses the database, so the form goes first, then the library is shut down,
    // and the database it was given is released last.
    m_form.reset();
    Library_LibExit();
    m_library.reset();
    m_db.reset();
}

void TestForms::init()
{
    m_form = std::make_unique<TestForm>();
    m_form->OpenQuery({kThreeRows});
}

// This runs after failed tests as well, so a form left open does not take the focus from the next
// one.
void TestForms::cleanup() { m_form.reset(); }

void TestForms::toolbarOfConsultForm()
{
    struct Button {
        const char *name;
        const char *caption;
        const char *hint;
        bool hintShown;
    };
    const Button expected[] = {
        {"B_Sair", "&Sair", "Fechar a janela", true},
        {"B_Localiza", "&Localizar", "Localiza um registro", false},
        {"b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado", true},
        {"b_imprime", "&Imprime", "Imprimir os dados da consulta", true},
        {"b_grafico", "&Gráfico", "Exibir o gráfico da consulta", true},
    };
    // Controls() gives the tool bar's contents from one end to the other, separators included, so
    // the comparison fixes both the set and the order.
    QStringList order;
    for (QWidget *w : m_form->ToolBar1->Controls())
        order << w->objectName();
    QCOMPARE(order, QStringList({"B_Sair", "ToolButton1", "B_Localiza", "b_detalhe", "b_imprime", "b_grafico",
                                 "Panel_Separator_1"}));
    for (const Button &b : expected) {
        auto *button = m_form->findChild<TSpeedButton *>(QString::fromLatin1(b.name));
        QVERIFY2(button, b.name);
        QCOMPARE(button->text(), QString::fromUtf8(b.caption));
        QCOMPARE(button->Hint(), QString::fromUtf8(b.hint));
        QCOMPARE(button->ShowHint(), b.hintShown);
        // 65 x 26 at least, wider when the caption needs it
        QCOMPARE(button->height(), 26);
        // The & marks the shortcut letter and is not drawn, so it is left out of the measured
        // width.
        const int caption = button->fontMetrics().horizontalAdvance(QString(b.caption).remove('&'));
        // A caption 50 pixels wide fits a button of 65. One of 70 needs a wider button: at least
        // 74 by the next check and less than 100 by this one, so a button may grow but not without
        // limit.
        QVERIFY2(button->width() == 65 || (button->width() > 65 && button->width() < caption + 30),
                 qPrintable(button->objectName()));
        QVERIFY2(button->width() >= caption + 4, qPrintable(button->objectName()));
    }
    // The form is not shown in this test, so isVisible() would be false for every button.
    // isHidden() tells that this one was hidden on purpose.
    QVERIFY(m_form->b_grafico->isHidden());
    // With key preview on, the form sees a key before the focused control does, which the Enter
    // and Esc conventions rely on.
    QVERIFY(m_form->KeyPreview());
}

void TestForms::enterKey_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("startColumn");
    QTest::addColumn<QString>("nextFocus");
    QTest::addColumn<int>("nextColumn");
    QTest::newRow("single-line edit moves on") << "edit" << 0 << "edit2" << 0;
    QTest::newRow("memo keeps the key") << "memo" << 0 << "memo" << 0;
    QTest::newRow("grid moves right") << "grid" << 1 << "grid" << 2;
    // The query has columns 0 to 2, so moving right from 2 has to come back to 0 on the same grid.
    QTest::newRow("grid wraps from the last column") << "grid" << 2 << "grid" << 0;
}

void TestForms::enterKey()
{
    QFETCH(QString, control);
    QFETCH(int, startColumn);
    QFETCH(QString, nextFocus);
    QFETCH(int, nextColumn);
    TestForm *f = m_form.get();
    const QHash<QString, QWidget *> controls{
        {"edit", f->Edit1}, {"edit2", f->Edit2}, {"memo", f->Memo}, {"grid", f->Grid}};
    showActive(f);
    f->Edit1->setText(QStringLiteral("abc"));
    f->Memo->setPlainText(QStringLiteral("linha"));
    // With the cursor at the end, Enter gives "linha\n"; at the start it would put the line break
    // in front of the word.
    f->Memo->moveCursor(QTextCursor::End);
    f->Grid->SetSelectedIndex(startColumn);
    controls[control]->setFocus();
    // A key that is treated as unwanted may beep. The count before and after must match, so moving
    // on with Enter is silent.
    const int beeps = Dialogs::BeepCount();
    // The key goes to whatever holds the focus, as a user's would, and not straight to the control
    // named in the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(QApplication::focusWidget(), controls[nextFocus]);
    QCOMPARE(f->Edit1->text(), QStringLiteral("abc"));
    // The memo is the one control in which Enter has an effect on text; in the other rows its
    // content must stay as it was.
    QCOMPARE(f->Memo->toPlainText(), control == "memo" ? QStringLiteral("linha\n") : QStringLiteral("linha"));
    QCOMPARE(f->Grid->SelectedIndex(), nextColumn);
    // The grid's selected column and Qt's current index are two views of one position and must not
    // drift apart.
    QCOMPARE(f->Grid->currentIndex().column(), nextColumn);
    QCOMPARE(Dialogs::BeepCount(), beeps);
}

void TestForms::escapeClosesThroughB_Sair()
{
    // Esc ends a modal form with a cancel result
    ModalAnswer escape([](QWidget *modal) {
        // ShowModal() below blocks until the form closes. If the form never becomes active,
        // closing it here lets the test fail instead of hanging.
        if (!QTest::qWaitForWindowActive(modal)) // shortcuts act in the active window
            modal->close();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QCOMPARE(m_form->ShowModal(), int(mrCancel));
    QVERIFY(!m_form->isVisible());

    // ... and goes through the button: rebinding its click changes what Esc does
    int clicks = 0;
    // The new handler takes the place of the one that closes the form. Esc then has to count one
    // click and leave the form open, which shows that it has no closing path of its own.
    m_form->OnClick(m_form->B_Sair, [&] { ++clicks; });
    showActive(m_form.get());
    m_form->Edit1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(clicks, 1);
    QVERIFY(m_form->isVisible());
}

void TestForms::activeFormBookkeeping()
{
    // The flag is global and an earlier form may have set it, so it is cleared to prove that
    // creating this form sets it.
    FormCriado = false;
    auto *first = Application->CreateForm<TF_Single_Form5>();
    QVERIFY(FormCriado);
    first->show();
    QCOMPARE(NomeFormAtivo, QStringLiteral("F_Single_Form5"));
    m_form->show();
    // The form shown last gives its name, although the first one is still open.
    QCOMPARE(NomeFormAtivo, QStringLiteral("F_Teste"));
    // destroying any single-record form empties the name, even with another one still shown
    delete first;
    QCOMPARE(NomeFormAtivo, QString());
    QVERIFY(m_form->isVisible());
}

void TestForms::localizaClearsFocus()
{
    showActive(m_form.get());
    m_form->Edit2->setFocus();
    QCOMPARE(QApplication::focusWidget(), m_form->Edit2);
    // The click has to take the focus out of the edits, the grid and the memo, so a value still
    // being typed is left before the search begins.
    m_form->B_Localiza->click();
    QVERIFY(!m_form->Edit2->hasFocus());
    QVERIFY(!m_form->Edit1->hasFocus() && !m_form->Grid->hasFocus() && !m_form->Memo->hasFocus());
}

void TestForms::cliqueTitulo_data()
{
    const QString where = QStringLiteral("/* Clausula WHERE */");
    const QString orderBy = QStringLiteral("/* Clausula ORDER BY */");
    const QString quoted = QStringLiteral("select * from (select 2 \"A\", 'b' \"B\", 'x' \"C\", 9 \"Q\"\"Z\" union all "
                                          "select 1, 'c', 'y', 7 union all select 3, 'a', 'z', 8) t");
    // Each row gives the SQL before the click, the column clicked, the SQL expected afterwards and
    // the value of A in the first row of the new order.
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("firstA");
    // Without a marker the original text stays untouched and three lines follow it: both markers
    // and the new ORDER BY. Sorting by B puts 'a' first, the row with A = 3.
    QTest::newRow("no marker gains three lines")
        << QStringList{kThreeRows} << 1 << QStringList{kThreeRows, where, orderBy, "ORDER BY \"B\""} << "3";
    // The text is cut after the last ORDER BY marker, so the where line between the two markers
    // survives and just the sixth line changes from C to A.
    QTest::newRow("cut at the second of two markers")
        << QStringList{kThreeRows, where, orderBy, "where \"C\" <> 'q'", orderBy, "ORDER BY \"C\""} << 0
        << QStringList{kThreeRows, where, orderBy, "where \"C\" <> 'q'", orderBy, "ORDER BY \"A\""} << "1";
    // The first line holds the marker and the select together; cutting there would lose the query.
    // It is therefore kept whole and gains the three lines, as in the first row.
    QTest::newRow("marker on the first line counts as none")
        << QStringList{orderBy + " " + kThreeRows} << 2
        << QStringList{orderBy + " " + kThreeRows, where, orderBy, "ORDER BY \"C\""} << "2";
    // The field is named Q"Z, and a quote inside a quoted SQL name is written twice. Its values
    // are 9, 7 and 8, so the smallest belongs to the row with A = 1.
    QTest::newRow("quote in the field name is doubled")
        << QStringList{quoted, where, orderBy, "ORDER BY \"A\""} << 3
        << QStringList{quoted, where, orderBy, "ORDER BY \"Q\"\"Z\""} << "1";
}

void TestForms::cliqueTitulo()
{
    QFETCH(QStringList, sql);
    QFETCH(int, column);
    QFETCH(QStringList, expected);
    QFETCH(QString, firstA);
    m_form->OpenQuery(sql);
    showActive(m_form.get());
    ClickTitle(m_form->Grid, column);
    QCOMPARE(m_form->Query->SQL().Lines(), expected);
    QVERIFY(m_form->Query->Active());
    // The position after reopening is not what is tested, so the query is moved to the first row
    // before its value is read.
    m_form->Query->First();
    QCOMPARE(m_form->Query->FieldByName(QStringLiteral("A")).AsString(), firstA);
    QCOMPARE(m_form->Grid->QueryModel()->rowCount(), 3);
    // Sorting may show a wait cursor; none may be left over once the click has been handled.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestForms::cliqueTituloRepeated()
{
    showActive(m_form.get());
    ClickTitle(m_form->Grid, 2);
    // The first click turns one line into four. From then on a click may replace the last line but
    // must not add any.
    const int lines = m_form->Query->SQL().Count();
    // Column 1 appears twice in a row on purpose: a second click on the same title gives the same
    // ORDER BY again, with no switch to descending order.
    for (int column : {0, 1, 1, 2, 0}) {
        ClickTitle(m_form->Grid, column);
        QCOMPARE(m_form->Query->SQL().Count(), lines);
        // The columns are named A, B and C, so column 2 gives 'A' + 2, which is C.
        QCOMPARE(m_form->Query->SQL().Lines().constLast(), QStringLiteral("ORDER BY \"%1\"").arg(QChar('A' + column)));
    }
    QCOMPARE(m_form->Query->SQL().Lines().count(QStringLiteral("/* Clausula WHERE */")), 1);
}

void TestForms::cliqueTituloFailureReachesTranslate()
{
    // a grid column whose field the result does not have: the reopening fails
    auto *grid = new TDBGrid(m_form->Body, QStringLiteral("DBGrid2"));
    // The second grid shares the first one's source, so a click on its title reopens the query of
    // the form.
    grid->SetDataSource(m_form->Source);
    grid->AddColumn(QStringLiteral("DBGrid2NAO_EXISTE"), QStringLiteral("NAO_EXISTE"));
    grid->OnTitleClick = [this](TDBGridColumn *column) { m_form->CliqueTitulo(column); };
    m_form->Body->layout()->addWidget(grid);
    showActive(m_form.get());
    // The start value tells a callback that never ran from one that found no wait cursor, which
    // leaves an empty string.
    QString cursorWhileShown = QStringLiteral("unset");
    ModalAnswer ok([&](QWidget *modal) {
        cursorWhileShown = QGuiApplication::overrideCursor() ? QStringLiteral("hourglass") : QString();
        // Pressing the button closes the error window; the click on the title waits for that
        // before it returns.
        F_Erro->SpeedButton1->click();
        Q_UNUSED(modal);
    });
    ClickTitle(grid, 0);
    QCOMPARE(ok.Answered(), QStringList{"F_Erro"});
    QCOMPARE(cursorWhileShown, QString()); // restored before the message shows
    QVERIFY(F_Erro->MensagemTecnica().contains(QStringLiteral("NAO_EXISTE")));
    QVERIFY(!QGuiApplication::overrideCursor());
    // A failed reopening leaves the query closed, with the new ORDER BY still in its text. The SQL
    // is not rolled back to the last one that worked.
    QVERIFY(!m_form->Query->Active());
    QCOMPARE(m_form->Query->SQL().Lines().constLast(), QStringLiteral("ORDER BY \"NAO_EXISTE\""));
}

void TestForms::gridReadsLazilyAndFollowsQuery()
{
    // The query counts up to 20000 by itself, far more rows than a batch, so reading everything at
    // once would show in the model's row count.
    m_form->OpenQuery({QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < 20000) "
                                      "select x \"N\", 'linha ' || x \"TEXTO\" from n")});
    showActive(m_form.get());
    TQueryModel *model = m_form->Grid->QueryModel();
    QVERIFY(model->rowCount() > 0);
    QVERIFY(model->rowCount() <= 1 + TQueryModel::BatchSize); // the row read at opening and one batch
    QVERIFY(!m_form->Query->AllFetched());

    // scrolling to the end reads more, a batch at a time
    const int before = model->rowCount();
    // Moving the scroll bar to its end asks for the rows below those already read. The new end is
    // further down but still short of 20000.
    m_form->Grid->verticalScrollBar()->setValue(m_form->Grid->verticalScrollBar()->maximum());
    QTRY_VERIFY(model->rowCount() > before);
    QVERIFY(model->rowCount() < 20000);

    // the grid's current row and the query's current row move together
    m_form->Grid->setCurrentIndex(model->index(5, 1));
    QCOMPARE(m_form->Query->RecNo(), 5);
    QCOMPARE(m_form->Query->FieldByName(QStringLiteral("N")).AsInteger(), 6);
    // Moving the query instead of the grid tests the other direction: the grid follows to row 6,
    // where N is 7, and keeps its column.
    m_form->Query->Next();
    QCOMPARE(m_form->Grid->currentIndex().row(), 6);
    QCOMPARE(m_form->Grid->SelectedIndex(), 1);
    QCOMPARE(model->index(6, 1).data().toString(), QStringLiteral("linha 7"));
    // reading every row (as a count does) reaches the grid too
    QCOMPARE(m_form->Query->RecordCount(), 20000);
    QCOMPARE(model->rowCount(), 20000);
}

void TestForms::handlerFailureLeavesFormUsable()
{
    int clicks = 0;
    // The button's own handler is replaced by one that fails in the way a duplicate key does in
    // Oracle.
    m_form->OnClick(m_form->b_detalhe, [&] {
        ++clicks;
        throw EDatabaseError(QStringLiteral("ORA-00001: unique constraint (TALMA.PK_TESTE) violated"));
    });
    QStringList shown;
    ModalAnswer ok([&](QWidget *) {
        shown << F_Erro->Memo1->toPlainText();
        F_Erro->SpeedButton1->click();
    });
    showActive(m_form.get());
    // The second click is the real test: after the first failure the button must still work and
    // the error must be shown anew.
    m_form->b_detalhe->click();
    m_form->b_detalhe->click();
    QCOMPARE(clicks, 2);
    // The user sees the translated text, not the database's code and constraint name.
    QCOMPARE(shown, QStringList(2, QStringLiteral("Registro já cadastrado.\nVerifique os dados informados.")));
    QVERIFY(m_form->isVisible());
}

void TestForms::openListKeys_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    const QList<QPair<const char *, const char *>> lists = {{"F_PesquisaGlobal2", "ComboBox2"},
                                                            {"F_PesquisaGlobal5", "ComboBox2"},
                                                            {"F_PesquisaGlobal5Report", "ComboBox2"},
                                                            {"F_RelatorioExportar", "cxComboFormaExportar"},
                                                            {"F_Preview", "AdrockComboBox1"}};
    for (const auto &[form, list] : lists) {
        // Each of the five windows gives two rows, one for each key, named after the window and
        // the key.
        QTest::addRow("%s, Esc", form) << form << list << int(Qt::Key_Escape);
        QTest::addRow("%s, Enter", form) << form << list << int(Qt::Key_Return);
    }
}

// Esc on an open drop-down list closes the list only, and Enter picks the highlighted item only:
// the window stays open, runs no search, keeps the focus in the list; a second Esc, on the closed
// list, does what the window does with it (closes it).
void TestForms::openListKeys()
{
    QFETCH(QString, form);
    QFETCH(QString, list);
    QFETCH(int, key);
    const QString suppliers =
        QStringLiteral("select codigo_fornecedor \"CODIGO\", nome \"NOME\" from talma_pec.fornecedor_gado");
    // The start values are the failing ones, so a callback that stops early cannot look like a
    // success.
    bool checked = false, listClosed = false, windowOpen = false, closedBySecondEsc = false;
    int before = -1, after = -1;
    QString sqlBefore, sqlAfter, focused;
    ModalAnswer answer([&](QWidget *window) {
        auto *combo = window->findChild<QComboBox *>(list);
        // The export dialog and the preview are not lookup windows, so this is null for them. Both
        // SQL texts then stay empty and compare equal.
        auto *lookup = qobject_cast<TF_PesquisaBase *>(window);
        if (!combo || !window->isVisible())
            return;
        if (!QTest::qWaitForWindowActive(window))
            return;
        combo->setFocus();
        // Starting from the first item makes the arrow key highlight the second, so Enter must
        // give 1 and Esc must leave 0.
        combo->setCurrentIndex(0);
        before = combo->currentIndex();
        sqlBefore = lookup ? lookup->Query->SQL().Text() : QString();
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Down); // highlights the second item
        QTest::keyClick(combo->view(), Qt::Key(key));
        // Closing the list gives the focus back a little later. The wait is limited to half a
        // second, and its result is not needed because the focus is recorded below in either case.
        [[maybe_unused]] const bool focusBack =
            QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 500);
        checked = true;
        listClosed = !combo->view()->isVisible();
        windowOpen = window->isVisible();
        after = combo->currentIndex();
        sqlAfter = lookup ? lookup->Query->SQL().Text() : QString();
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // The second Esc is sent to the closed list and should now close the window. Enter rows
        // skip it.
        if (windowOpen && key == Qt::Key_Escape) {
            QTest::keyClick(combo, Qt::Key_Escape);
            closedBySecondEsc = QTest::qWaitFor([&] { return !window->isVisible(); }, 1000);
        }
        // The calls below wait until their window closes, so it is closed here if the keys have
        // not done so.
        if (window->isVisible())
            window->close();
    });
    if (form == "F_PesquisaGlobal2") {
        F_PesquisaGlobal2->Open(suppliers, 1, 2, 1, pgWordSearch);
    } else if (form == "F_PesquisaGlobal5") {
        F_PesquisaGlobal5->Open(suppliers, 1, 2, 1, pgWordSearch, QString());
    } else if (form == "F_PesquisaGlobal5Report") {
        F_PesquisaGlobal5Report->LimpaParametros();
        // The parameters live in the form and outlast a search, so they are cleared first and then
        // just the SQL is set.
        F_PesquisaGlobal5Report->parametrosPesquisa.Sql = suppliers;
        F_PesquisaGlobal5Report->Open();
    } else if (form == "F_RelatorioExportar") {
        const std::unique_ptr<TF_RelatorioExportar> dialog(TF_RelatorioExportar::Create());
        dialog->ShowModal();
    } else {
        CodeSheet::Sheet sheet(3);
        sheet.report.DeviceType = QStringLiteral("Screen");
        // The preview works on the sheet's report. Declared after the sheet, it is destroyed
        // before it.
        TF_Preview preview;
        preview.Execute(&sheet.report);
    }
    QVERIFY2(checked, "the list was not reached");
    QVERIFY(listClosed);
    QVERIFY(windowOpen);
    // A search would have rewritten the lookup's SQL, so unchanged text means that the key stayed
    // with the list.
    QCOMPARE(sqlAfter, sqlBefore); // no search ran
    if (key == Qt::Key_Escape) {
        QCOMPARE(after, before);
        QVERIFY(closedBySecondEsc);
    } else {
        QCOMPARE(after, before + 1);
        // the zoom list hands the focus to the page box, as a zoom choice does; the others keep it
        QCOMPARE(focused, form == "F_Preview" ? QStringLiteral("NumEdit1") : list);
    }
}

void TestForms::screenshots_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("glyphs"); // every visible tool-bar button shows its picture
    QTest::newRow("print form") << "F_Print_Form5" << true;
    QTest::newRow("export dialog") << "F_RelatorioExportar" << true;
    QTest::newRow("preview") << "F_Preview" << true;
    QTest::newRow("consultation form") << "F_Consult_Form5" << false; // pictures come from descendants
    QTest::newRow("exception form") << "F_Erro" << false;
}

// Each form as the user sees it, saved beside the test programs (screenshots/) to be held against
// its description; the pictures of the tool-bar buttons are checked here.
void TestForms::screenshots()
{
    QFETCH(QString, form);
    QFETCH(bool, glyphs);
    CodeSheet::Sheet sheet(75);
    // The buttons collected below belong to the form, so it has to live until the last check.
    // F_Erro is a shared window and is never put in here.
    std::unique_ptr<QWidget> owned;
    QImage shot;
    QList<TSpeedButton *> buttons;
    // Takes the picture and notes the visible tool-bar buttons. Hidden ones are skipped, since
    // they need no picture.
    auto capture = [&](QWidget *w) {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Being exposed does not mean that everything is painted; the short wait lets pending
        // paint events through.
        QTest::qWait(50);
        shot = w->grab().toImage();
        for (TSpeedButton *b : w->findChildren<TSpeedButton *>())
            if (b->isVisible())
                buttons << b;
    };
    if (form == "F_Preview") {
        auto *preview = new TF_Preview;
        owned.reset(preview);
        preview->resize(979, 692);
        // Execute() blocks, so the work is queued beforehand and runs inside its event loop.
        // Without the finished report no picture is taken, the null check below fails, and the
        // preview is closed in either case so that Execute() returns.
        QTimer::singleShot(0, preview, [&] {
            if (QTest::qWaitFor([&] { return preview->Executed; }))
                capture(preview);
            preview->close();
        });
        // A maximised window would ignore the size set above, and the picture would depend on the
        // screen.
        preview->setWindowState(Qt::WindowNoState);
        preview->Execute(&sheet.report);
    } else if (form == "F_Erro") {
        F_Erro->Memo1->setPlainText(QStringLiteral("Registro já cadastrado.\nVerifique os dados informados."));
        capture(F_Erro);
        // The window is shared by the whole program, so it is hidden again and not destroyed.
        F_Erro->hide();
    } else if (form == "F_RelatorioExportar") {
        owned.reset(TF_RelatorioExportar::Create());
        capture(owned.get());
    } else if (form == "F_Print_Form5") {
        owned = std::make_unique<TF_Print_Form5>();
        capture(owned.get());
    } else {
        owned = std::make_unique<TF_Consult_Form5>();
        capture(owned.get());
    }
    QVERIFY(!shot.isNull());
    const QString folder = QStringLiteral(TALMA_BINARY_DIR "/tests/screenshots");
    QDir().mkpath(folder);
    QVERIFY(shot.save(folder + "/" + form + ".png"));
    if (!glyphs)
        return;
    QVERIFY(!buttons.isEmpty());
    for (TSpeedButton *b : buttons) {
        QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
        // the picture stands above the caption: drawn pixels in the part above the caption's line
        const QImage face = b->grab().toImage();
        // One line of text is taken off the bottom: a face 40 high with a font line of 14 leaves
        // rows 0 to 25. A button without caption is searched over its full height.
        const int upper = face.height() - (b->text().isEmpty() ? 0 : b->fontMetrics().height());
        // The corner pixel serves as the background colour, so the check does not depend on the
        // desktop's theme.
        const QColor ground = face.pixelColor(0, 0);
        int drawn = 0;
        for (int y = 0; y < upper; ++y)
            for (int x = 0; x < face.width(); ++x) {
                const QColor c = face.pixelColor(x, y);
                // A pixel counts when its three colour differences add up to more than 90. A grey
                // of 200 on 240 gives 120 and counts; 215 gives 75 and does not, so faint shading
                // is ignored. The comparison adds 1 or 0.
                drawn +=
                    qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) + qAbs(c.blue() - ground.blue()) >
                    90;
            }
        // An icon can be set and still draw nothing, so at least 20 clearly coloured pixels are
        // asked for. The count is printed on failure.
        QVERIFY2(drawn >= 20, qPrintable(b->objectName() + ": " + QString::number(drawn)));
    }
}

QTEST_MAIN(TestForms)
#include "test_forms.moc"
