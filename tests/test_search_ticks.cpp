// The pieces under the multi-select report search: how result columns meet the grid's columns, the
// active-record filter, the ticks kept in the query's row cache, and the grid view's tick column.
#include "platform/Exceptions.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TcxGridDBTableView.h"
#include "search/ActiveFilter.h"
#include "search/SearchColumns.h"
#include "search/Selection.h"
#include "tests/support/DemoDb.h"
#include "tests/support/ReportFixture.h"

#include <QHeaderView>
#include <QTest>
#include <memory>

namespace {

// One digit per column from left to right, so {false, true, true} reads "011" and a failed
// comparison shows the whole pattern at once.
QString flags(const QList<bool> &list)
{
    QString s;
    for (bool b : list)
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// codigo runs from 1 to 5, so under "order by codigo" the 0-based row n holds codigo n + 1: row 3
// is 'quatro'. The tests below count on that shift and on sel starting at 0. The inserts name no
// columns, so their values must keep the order of the create statement.
const QStringList kFiveRows = {
    QStringLiteral("create table item (sel integer, codigo integer, nome text)"),
    QStringLiteral(
        "insert into item values (0, 1, 'um'), (0, 2, 'dois'), (0, 3, 'três'), (0, 4, 'quatro'), (0, 5, 'cinco')"),
};

// Reads through the query itself rather than by a new select, so ticks held only in its row cache
// show up. The walk leaves the query past its last row.
QString column(TQuery &q, const QString &name)
{
    QStringList values;
    for (q.First(); !q.Eof(); q.Next())
        values << q.FieldByName(name).AsString();
    return values.join(QLatin1Char(','));
}

} // namespace

// The slots share nothing but m_library. Those that need rows build their own MemoryData, so ticks
// made for one data row cannot reach the next.
class TestSearchTicks : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first slot and cleanupTestCase once after the last, so a
    // single LoadedLibrary serves all data rows.
    void initTestCase() { m_library = std::make_unique<LoadedLibrary>(); }
    void cleanupTestCase() { m_library.reset(); }

    void distributeColumns_data();
    void distributeColumns();
    void columnsRefused_data();
    void columnsRefused();
    void resultColumn_data();
    void resultColumn();
    void activeFilter_data();
    void activeFilter();
    void tickAll_data();
    void tickAll();
    void tickedValues_data();
    void tickedValues();
    void ticksNeedCachedUpdates();
    void tickColumnOfTheView();
    void sharedWidthFollowsTheContent();
    void viewCatchesUpOnceAfterAWalk();

private:
    std::unique_ptr<LoadedLibrary> m_library;
};

// Bindings has one entry per grid column, empty where nothing is bound. In single selection entry
// 0 stays empty and result column n goes to entry n + 1; in multiple selection SEL itself takes
// entry 0 and nothing shifts. Choices leaves out SEL and the active flag, while Shown leaves out
// only the flag.
void TestSearchTicks::distributeColumns_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<QString>("activeField");
    QTest::addColumn<QStringList>("bindings");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("shown");
    const QString e;
    QTest::newRow("single: tick column hidden, shifted by one")
        << QStringList{"CODIGO", "NOME"} << false << e << QStringList{e, "CODIGO", "NOME", e, e, e, e, e, e, e, e}
        << "01100000000" << QStringList{"CODIGO", "NOME"} << 2;
    // ATIVO is bound at its own place, entry 3, and again at entry 10, the last one, and both are
    // hidden. Four result columns less the flag give 3 shown; without SEL two choices remain.
    QTest::newRow("multiple: SEL in the tick column, flag hidden twice")
        << QStringList{"SEL", "CODIGO", "NOME", "ATIVO"} << true << "ATIVO"
        << QStringList{"SEL", "CODIGO", "NOME", "ATIVO", e, e, e, e, e, e, "ATIVO"} << "11100000000"
        << QStringList{"CODIGO", "NOME"} << 3;
    // Only the comparison ignores case. Entry 2 keeps the result's spelling, "ativo", while the
    // last entry holds the caller's, "ATIVO".
    QTest::newRow("names compared in capitals a to z")
        << QStringList{"sel", "codigo", "ativo"} << true << "ATIVO"
        << QStringList{"sel", "codigo", "ativo", e, e, e, e, e, e, e, "ATIVO"} << "11000000000" << QStringList{"codigo"}
        << 2;
    // The flag, second in the result, shifts to entry 2. Hiding it leaves a gap instead of closing
    // up, so NOME stays at entry 3 and the pattern starts 0101.
    QTest::newRow("flag not last: only its column hides")
        << QStringList{"CODIGO", "ATIVO", "NOME"} << false << "ATIVO"
        << QStringList{e, "CODIGO", "ATIVO", "NOME", e, e, e, e, e, e, "ATIVO"} << "01010000000"
        << QStringList{"CODIGO", "NOME"} << 2;
    const QStringList ten{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"};
    // Shifted by one, ten columns fill entries 1 to 10. C10 gets the hidden last entry, so nine
    // columns are visible, yet Shown is 10 and C10 is still a choice: Shown is not a count of the
    // visible columns.
    QTest::newRow("single: a tenth column lands on the hidden last one")
        << ten << false << e << QStringList{e, "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"}
        << "01111111110" << ten << 10;
    // SEL, C1 to C9 and ATIVO make eleven, so the flag's own place already is the last entry and
    // its two bindings fall together.
    QStringList eleven = QStringList{"SEL"} + ten.mid(0, 9) + QStringList{"ATIVO"};
    QTest::newRow("multiple: ten columns and the flag as eleventh")
        << eleven << true << "ATIVO" << eleven << "11111111110" << ten.mid(0, 9) << 10;
}

void TestSearchTicks::distributeColumns()
{
    QFETCH(QStringList, columns);
    QFETCH(bool, multiple);
    QFETCH(QString, activeField);
    // The 11 is the number of grid columns. QTEST compares whole lists, length included, so a
    // short result must come back filled up with empty names.
    const TSearchColumns d = DistributeColumns(columns, multiple, activeField, 11);
    QTEST(d.Bindings, "bindings");
    QTEST(flags(d.Visible), "visible");
    QTEST(d.Choices, "choices");
    QTEST(d.Shown, "shown");
}

// The limit depends on the mode. Single selection keeps grid column 0 for the ticks, so eleven
// result columns would need entries 1 to 11, one too many. Multiple selection puts SEL in entry 0,
// so eleven fit and twelve do not.
void TestSearchTicks::columnsRefused_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<bool>("multiple");
    const QStringList ten{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"};
    QTest::newRow("single: eleven columns") << ten + QStringList{"C11"} << false;
    QTest::newRow("multiple: twelve columns") << QStringList{"SEL"} + ten + QStringList{"C11"} << true;
    QTest::newRow("multiple: no SEL") << QStringList{"CODIGO", "NOME"} << true;
    // Having a SEL column is not enough: the ticks are shown in grid column 0, so it must also
    // come first.
    QTest::newRow("multiple: SEL not first") << QStringList{"CODIGO", "SEL"} << true;
}

void TestSearchTicks::columnsRefused()
{
    QFETCH(QStringList, columns);
    QFETCH(bool, multiple);
    QVERIFY_THROWS_EXCEPTION(Exception, DistributeColumns(columns, multiple, QString(), 11));
}

// The result always has three columns, and the answer is a 0-based index into them. Single
// selection subtracts one, so 1 to 3 give 0 to 2. Multiple selection passes the number through,
// with 0 being SEL, so 3 is valid in the first mode and refused in the second.
void TestSearchTicks::resultColumn_data()
{
    QTest::addColumn<int>("resultField");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<int>("expected"); // -1: refused
    QTest::newRow("single counts from 1") << 1 << false << 0;
    QTest::newRow("single, last") << 3 << false << 2;
    QTest::newRow("single, 0") << 0 << false << -1;
    QTest::newRow("single, past the end") << 4 << false << -1;
    QTest::newRow("multiple counts from 0: 1 is after SEL") << 1 << true << 1;
    QTest::newRow("multiple, past the end") << 3 << true << -1;
    QTest::newRow("multiple, negative") << -1 << true << -1;
}

void TestSearchTicks::resultColumn()
{
    QFETCH(int, resultField);
    QFETCH(bool, multiple);
    QFETCH(int, expected);
    // A refusal is an exception and not a returned -1; the marker only picks which check runs.
    if (expected < 0)
        QVERIFY_THROWS_EXCEPTION(Exception, ResultColumn(resultField, multiple, 3));
    else
        QCOMPARE(ResultColumn(resultField, multiple, 3), expected);
}

// A name from the caller is taken as it stands; only when it is empty are the result's columns
// searched for ATIVO. Rows that expect an empty field never get their condition compared, because
// the test asks for one only when a field was found.
void TestSearchTicks::activeFilter_data()
{
    QTest::addColumn<QString>("activeField");
    QTest::addColumn<QStringList>("columns"); // of the result
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("inactive");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("condition");
    const QStringList columns{"CODIGO", "NOME"};
    // SITUACAO is not among the result's columns and is accepted all the same. The space after the
    // 1 belongs to the expected text.
    QTest::newRow("caller's name, only active") << "SITUACAO" << columns << true << false << "SITUACAO"
                                                << "\"SITUACAO\" = 1 ";
    QTest::newRow("only inactive") << "SITUACAO" << columns << false << true << "SITUACAO"
                                   << "\"SITUACAO\" = 0 ";
    QTest::newRow("both: no condition") << "SITUACAO" << columns << true << true << "SITUACAO"
                                        << "";
    QTest::newRow("a column ATIVO") << "" << QStringList{"CODIGO", "ATIVO"} << true << false << "ATIVO"
                                    << "\"ATIVO\" = 1 ";
    // The name returned is the capital ATIVO, not the column's own spelling, and that is what goes
    // between the quotes in the condition.
    QTest::newRow("a column ativo, a to z in capitals") << "" << QStringList{"ativo"} << false << true << "ATIVO"
                                                        << "\"ATIVO\" = 0 ";
    QTest::newRow("a column INATIVO is not ATIVO") << "" << QStringList{"CODIGO", "INATIVO"} << true << false << ""
                                                   << "";
    QTest::newRow("no column ATIVO: no filter") << "" << columns << true << false << ""
                                                << "";
    QTest::newRow("accented letters are not folded") << "" << QStringList{"ATÍVO"} << true << false << ""
                                                     << "";
    // FieldName returns the name untouched; Condition doubles the inner quote, so A"B is written
    // "A""B" and the quote cannot end the identifier early.
    QTest::newRow("a quote in the name stays a name") << "A\"B" << columns << true << false << "A\"B"
                                                      << "\"A\"\"B\" = 1 ";
}

void TestSearchTicks::activeFilter()
{
    QFETCH(QString, activeField);
    QFETCH(QStringList, columns);
    QFETCH(bool, active);
    QFETCH(bool, inactive);
    QFETCH(QString, field);
    QCOMPARE(ActiveFilter::FieldName(activeField, columns), field);
    if (!field.isEmpty())
        QTEST(ActiveFilter::Condition(field, active, inactive), "condition");
}

// The rows ticked first tell the actions apart. With row 1 ticked, an Invert would give 1,0,1,1,1
// where Tick gives all ones; with rows 0 and 3 ticked, 1,0,0,1,0 inverts to 0,1,1,0,1.
void TestSearchTicks::tickAll_data()
{
    QTest::addColumn<QList<int>>("before"); // rows ticked first (0-based)
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("after");
    QTest::newRow("select all") << QList<int>{1} << int(Selection::TTickAction::Tick) << "1,1,1,1,1";
    QTest::newRow("clear all") << QList<int>{0, 3} << int(Selection::TTickAction::Untick) << "0,0,0,0,0";
    QTest::newRow("invert") << QList<int>{0, 3} << int(Selection::TTickAction::Invert) << "0,1,1,0,1";
}

void TestSearchTicks::tickAll()
{
    QFETCH(QList<int>, before);
    QFETCH(int, action);
    MemoryData data(kFiveRows);
    TQuery &q = *data.Query(QStringLiteral("select sel \"SEL\", codigo \"CODIGO\" from item order by codigo"));
    // Must be on before ticking: without it TickAll raises EDatabaseError, as
    // ticksNeedCachedUpdates checks.
    q.CachedUpdates = true;
    for (int row : before) {
        q.GotoBookmark(row);
        Selection::TickCurrent(q, QStringLiteral("SEL"));
    }
    // A middle row, so that a walk ending on the first or last row without coming back would be
    // noticed.
    q.GotoBookmark(2);
    Selection::TickAll(q, QStringLiteral("SEL"), Selection::TTickAction(action));
    // Has to be checked before column(), which moves the cursor itself.
    QCOMPARE(q.RecNo(), 2); // back on the row that was current
    QTEST(column(q, QStringLiteral("SEL")), "after");
}

// Ticking nothing means two things. Among several rows it yields an empty list, but a result of
// exactly one row yields that row's value without any tick. The first case ticks row 3 before row
// 1 to show that the order of ticking does not matter.
void TestSearchTicks::tickedValues_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ticked rows in result order") << "" << QList<int>{3, 1} << QStringList{"dois", "quatro"};
    QTest::newRow("none ticked: an empty list") << "" << QList<int>{} << QStringList{};
    QTest::newRow("one row: its value, unticked") << "where codigo = 4" << QList<int>{} << QStringList{"quatro"};
    QTest::newRow("no rows") << "where codigo = 9" << QList<int>{} << QStringList{};
}

void TestSearchTicks::tickedValues()
{
    QFETCH(QString, where);
    QFETCH(QList<int>, ticked);
    MemoryData data(kFiveRows);
    TQuery &q =
        *data.Query(QStringLiteral("select sel \"SEL\", nome \"NOME\" from item %1 order by codigo").arg(where));
    q.CachedUpdates = true;
    for (int row : ticked) {
        q.GotoBookmark(row);
        Selection::TickCurrent(q, QStringLiteral("SEL"));
    }
    // The 1 is the 0-based result column to collect, here NOME, since SEL is column 0.
    QTEST(Selection::TickedValues(q, QStringLiteral("SEL"), 1), "expected");
}

// The query is left without CachedUpdates on purpose: ticks are kept in the row cache, so TickAll
// refuses to run even though SEL exists.
void TestSearchTicks::ticksNeedCachedUpdates()
{
    MemoryData data(kFiveRows);
    TQuery &q = *data.Query(QStringLiteral("select sel \"SEL\" from item"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             Selection::TickAll(q, QStringLiteral("SEL"), Selection::TTickAction::Tick));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             Selection::TickAll(q, QStringLiteral("NAO_HA"), Selection::TTickAction::Tick));
}

void TestSearchTicks::tickColumnOfTheView()
{
    MemoryData data(kFiveRows);
    TQuery &q =
        *data.Query(QStringLiteral("select sel \"SEL\", codigo \"CODIGO\", nome \"NOME\" from item order by codigo"));
    q.CachedUpdates = true;
    TcxGridDBTableView view(nullptr, QStringLiteral("view"));
    view.resize(400, 200);
    TcxGridDBColumn *tick = view.CreateColumn(QStringLiteral("tick"));
    tick->Kind = TcxGridDBColumn::TKind::CheckBox;
    tick->Editing = true;
    tick->Width = 41;
    // An empty caption that was set explicitly is kept, whereas the nome column, whose caption is
    // never set, shows its field name in the header.
    tick->SetCaption(QString());
    TcxGridDBColumn *nome = view.CreateColumn(QStringLiteral("nome"));
    TcxGridDBColumn *hidden = view.CreateColumn(QStringLiteral("hidden"));
    view.SetDataSource(data.Source());
    tick->SetFieldName(QStringLiteral("SEL"));
    nome->SetFieldName(QStringLiteral("NOME"));
    hidden->SetFieldName(QStringLiteral("CODIGO"));
    hidden->SetVisible(false);
    view.show();
    // The click further down is aimed with visualRect, so the view has to be on screen and laid
    // out first.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(view.RowCount(), 5); // fetched as the view shows them

    QAbstractItemModel *m = view.model();
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString()); // set empty on purpose
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
    QVERIFY(view.isColumnHidden(2));
    // DisplayText takes the row, then the column: row 3 of the hidden CODIGO column is codigo 4.
    QCOMPARE(view.DisplayText(3, 2), QStringLiteral("4")); // hidden, yet readable
    QCOMPARE(view.columnWidth(0), 41);
    QVERIFY(m->flags(m->index(0, 0)) & Qt::ItemIsUserCheckable);
    QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsUserCheckable));

    // a click on the box of the fourth row ticks it in the row cache; a second one unticks it
    const QRect cell = view.visualRect(m->index(3, 0));
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // view. The second click reuses the same rectangle although column() has walked the query in
    // between, which works only while the view has not scrolled.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(column(q, QStringLiteral("SEL")), QStringLiteral("0,0,0,1,0"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(column(q, QStringLiteral("SEL")), QStringLiteral("0,0,0,0,0"));
}

void TestSearchTicks::viewCatchesUpOnceAfterAWalk()
{
    // The recursive select makes 600 rows, enough that the view does not read them all when it is
    // connected.
    MemoryData data({QStringLiteral("create table item (sel integer, nome text)"),
                     QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                                    "insert into item select 0, 'linha ' || i from n")});
    TQuery &q = *data.Query(QStringLiteral("select sel \"SEL\", nome \"NOME\" from item order by rowid"));
    q.CachedUpdates = true;
    TcxGridDBTableView view(nullptr, QStringLiteral("view"));
    TcxGridDBColumn *tick = view.CreateColumn(QStringLiteral("tick"));
    tick->Kind = TcxGridDBColumn::TKind::CheckBox;
    view.CreateColumn(QStringLiteral("nome"))->SetFieldName(QStringLiteral("NOME"));
    view.SetDataSource(data.Source());
    tick->SetFieldName(QStringLiteral("SEL"));
    // The test's own premise: had all the rows been read already, it could not show that rows read
    // by the walk reach the view.
    QVERIFY(view.RowCount() < 600); // the first batches read
    int moves = 0, changes = 0;
    connect(&q, &TQuery::scrolled, this, [&] { ++moves; });
    connect(view.model(), &QAbstractItemModel::dataChanged, this, [&] { ++changes; });
    q.GotoBookmark(0);
    // Going to row 0 may count as a move, so the counter is cleared after it. The changes counter
    // is not, so that step must not report changed data either.
    moves = 0;
    Selection::TickAll(q, QStringLiteral("SEL"), Selection::TTickAction::Tick);
    // No QTRY here: the view is never shown and no events are awaited, so the catch-up must be
    // complete when TickAll returns.
    QCOMPARE(moves, 1); // one catch-up, not a move per row
    QCOMPARE(changes, 1);
    QCOMPARE(view.RowCount(), 600); // the rows read by the walk reach the view at once
    // Covers the rows the view already had, which need the dataChanged signal, as well as those it
    // gained from the walk.
    for (int row = 0; row < 600; ++row)
        QCOMPARE(view.model()->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(view.currentIndex().row(), 0);
    // A query left with its controls disabled would stop telling the view about later moves and
    // changes.
    QVERIFY(!q.ControlsDisabled());
}

// Columns that share the view's width share it in proportion to their content: a long name keeps
// its room beside a short code (equal shares cut it), and the columns fill the view.
void TestSearchTicks::sharedWidthFollowsTheContent()
{
    const QString name = QStringLiteral("Fazenda Santa Maria do Rio Grande do Sul");
    MemoryData data({QStringLiteral("create table item (codigo integer, nome text)"),
                     QStringLiteral("insert into item values (1, '%1'), (2, 'x')").arg(name)});
    // The returned query is not needed, as the view reaches it through data.Source().
    data.Query(QStringLiteral("select codigo \"CODIGO\", nome \"NOME\" from item order by codigo"));
    TcxGridDBTableView view(nullptr, QStringLiteral("view"));
    view.resize(360, 200);
    TcxGridDBColumn *codigo = view.CreateColumn(QStringLiteral("codigo"));
    TcxGridDBColumn *nome = view.CreateColumn(QStringLiteral("nome"));
    view.SetDataSource(data.Source());
    codigo->SetFieldName(QStringLiteral("CODIGO"));
    nome->SetFieldName(QStringLiteral("NOME"));
    view.SetColumnAutoWidth(true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(view.RowCount(), 2);
    // The room the name needs uncut: its text width plus, on each side, the style's focus margin
    // and one pixel, which is the padding Qt's own styles leave around item text.
    const int needed = view.fontMetrics().horizontalAdvance(name) +
                       2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    // Checks that the name suits the test under whatever font is in use. In a viewport of 340
    // pixels it must need between 170 and 340: less would fit an equal share too, more could not
    // fit at all.
    QVERIFY2(needed < view.viewport()->width() && needed > view.viewport()->width() / 2, "a name for this view");
    QVERIFY2(view.columnWidth(1) >= needed, qPrintable(QStringLiteral("%1 < %2").arg(view.columnWidth(1)).arg(needed)));
    // length() adds up all the sections, so equality means neither a gap at the right nor a column
    // running out of view.
    QCOMPARE(view.horizontalHeader()->length(), view.viewport()->width());
    view.resize(500, 200); // more room: shared again
    QTRY_COMPARE(view.horizontalHeader()->length(), view.viewport()->width());
    QVERIFY(view.columnWidth(0) < view.columnWidth(1));
}

// The view tests need widgets, hence QTEST_MAIN with its application object. The .moc include
// after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSearchTicks)
#include "test_search_ticks.moc"
