// The lookup dialogs of the first and second generation, driven offscreen: the modal Open is
// answered from inside its loop.
#include "errors/U_Erro.h"
#include "library/Library.h"
#include "library/U_Datamodule_Library.h"
#include "platform/app/Dialogs.h"
#include "platform/app/LangDispatcher.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/SqlTokens.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/OptionalCondition.h"
#include "search/SearchCondition.h"
#include "search/SearchText.h"
#include "tests/support/DemoDb.h"
#include "tests/support/GridClicks.h"
#include "tests/support/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <memory>

namespace {

// Three quoted aliases fix the names and positions the tests rely on: field 1 is CODIGO, 2 is
// NOME, 3 is PROPRIEDADE. The text has no WHERE and no ORDER BY, so a test can append its own
// clause as a further line or, for the second dialog, as a suffix. A change of the column order
// shifts the 1-based field numbers passed to Open and ResultField.
const QString kFornecedores = QStringLiteral(
    "select codigo_fornecedor \"CODIGO\", nome \"NOME\", propriedade \"PROPRIEDADE\" from talma_pec.fornecedor_gado");

// Keys act through shortcuts, which need the dialog to be the active window.
void activate(QWidget *dialog)
{
    // A timeout is only warned about, so the test goes on and fails at its own comparison, with
    // this warning above it in the log to explain a key that had no effect.
    if (!QTest::qWaitForWindowActive(dialog))
        qWarning("the dialog did not become active");
}

void key(QWidget *target, Qt::Key k) { QTest::keyClick(target, k); }

// Oracle has no boolean values: a condition (LIKE, IS NULL, a comparison, AND, OR) stands only where
// a condition may, never as an operand of an expression or the argument of a function. Every
// parenthesised group holding a condition at its own level must stand between the words and marks
// a condition stands between, read on the statement's tokens as Oracle's parser reads them.
bool conditionsWhereOracleTakesThem(const QString &sql)
{
    using namespace SqlText;
    // Working on tokens keeps words inside literals, quoted names and comments from being taken
    // for SQL words.
    const QList<Token> t = Tokenize(sql);
    // A negative index stands for "no such token", so the guard lets the results of prevSolid and
    // nextSolid be passed in without a check at each call.
    const auto anyWord = [&](int i, std::initializer_list<const char *> words) {
        return i >= 0 && std::any_of(words.begin(), words.end(), [&](const char *w) { return sameWord(t[i], w); });
    };
    // The loop visits each opening parenthesis, nested ones too, and judges a group by what stands
    // at its own level. An inner group gets its own turn later, so a bad one is found however deep
    // it lies.
    for (int open = 0; open < t.size(); ++open) {
        if (!isSymbol(t, open, QLatin1Char('(')))
            continue;
        // A parenthesis without its partner means the rewriting cut through a group, which fails
        // at once.
        const int close = matchParen(t, open);
        if (close < 0)
            return false;
        // The skip covers just the parentheses of the subquery itself. Groups inside it are still
        // visited, because the loop moves on by one token and does not jump to the close.
        if (anyWord(nextSolid(t, open + 1), {"select"}))
            continue; // a subquery
        // Depth counts what is open inside the group. In "(upper(nome) like :w)" the call raises
        // it to 1 and its end brings it back to 0, so LIKE is met at 0 and marks the group as a
        // condition. In "(case when a = 1 then nome else apelido end)" the "=" is met at 1, so
        // that group stays a plain operand and may stand before LIKE.
        bool condition = false;
        int depth = 0;
        for (int i = open + 1; i < close; ++i) {
            // a CASE's own tests stand inside it, as in parentheses
            depth += isSymbol(t, i, QLatin1Char('(')) || anyWord(i, {"case"})  ? 1
                     : isSymbol(t, i, QLatin1Char(')')) || anyWord(i, {"end"}) ? -1
                                                                               : 0;
            // The flag only ever turns on: one such word or mark at depth 0 is enough, whatever
            // follows it. A group without one, such as the arguments of trim(:WordSearch), needs
            // no further test.
            condition = condition ||
                        (depth == 0 && (anyWord(i, {"like", "is", "and", "or"}) || isSymbol(t, i, QLatin1Char('=')) ||
                                        isSymbol(t, i, QLatin1Char('<')) || isSymbol(t, i, QLatin1Char('>'))));
        }
        if (!condition)
            continue;
        // These are the neighbours outside the group. For "decode(1, 1, nome like :w) = 1" the
        // word before is decode, which is not in the list below, so the statement is rejected. The
        // same happens after IN, where a list of values is expected.
        const int before = prevSolid(t, open - 1);
        const int after = nextSolid(t, close + 1);
        if (!(anyWord(before, {"where", "and", "or", "not", "having", "on", "when"}) ||
              isSymbol(t, before, QLatin1Char('('))))
            return false;
        // The group must also end where a condition may end: at the end of the statement, at an
        // enclosing parenthesis, or before a word that continues or closes the clause. Something
        // like "(nome like :w) || '%'" fails here, since the condition would become an operand.
        if (!(after < 0 || isSymbol(t, after, QLatin1Char(')')) ||
              anyWord(after, {"and", "or", "then", "order", "group", "union"})))
            return false;
    }
    return true;
}

// What the second dialog shows over sql for a typed text, searching column `field` with the
// comparison `operador` (both 1-based), read while it shows; it is cancelled after.
struct TSearched {
    // The starting value of -1 means the dialog was never answered, so a test that expects rows
    // fails instead of passing by chance.
    int found = -1; // the rows found; -2 when a failure showed too
    QStringList lines;
};

// Open blocks in its own modal loop, so the work happens in the handler, which runs inside that
// loop and fills the result through a reference. The comparison and column come from Open's
// arguments, and the handler only types and clicks.
TSearched searchBySecondDialog(const QString &sql, int field, int operador, const QString &typed)
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    TSearched searched;
    ModalAnswer answer([&](QWidget *modal) {
        // The handler is called for other modal windows too, such as the error form. Without this
        // test the typing and clicking below would run a second time on top of the failure.
        if (modal != f)
            return;
        f->Word_Search->setText(typed);
        f->B_Pesquisa->click();
        // Statement and count are taken before Cancel, while the query of the dialog is still open
        // on the search result.
        searched.lines = f->Query->SQL().Lines();
        searched.found = f->Query->RecordCount();
        f->B_Cancela->click();
    });
    // The second argument is the column whose value Open returns; it does not matter here because
    // the dialog is cancelled.
    f->Open(sql, 1, field, operador, pgWordSearch);
    // Answered lists the windows in the order they showed. Anything beyond the dialog itself means
    // a failure was reported, and -2 makes the row count differ from each expected count.
    if (answer.Answered() != QStringList{"F_PesquisaGlobal2"})
        searched.found = -2;
    return searched;
}

} // namespace

// Qt Test runs the private slots in the order declared, calls a test once per row of its _data
// slot, and wraps each row in init and cleanup. The database is new for each row, but the two
// dialogs are single global objects that live for the whole run. Radio buttons, WordSearch and
// ResultField therefore carry over from one test to the next: a test sets what it depends on, and
// those that change a radio button put the usual one back.
class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // first generation
    void openListsEveryRow();
    void optionalCondition_data();
    void optionalCondition();
    void wrappedParameter_data();
    void wrappedParameter();
    void searchPattern_data();
    void searchPattern();
    void titleClicksToggleOrder();
    void topLevelClauses_data();
    void topLevelClauses();
    void titleClickKeepsTheFilter_data();
    void titleClickKeepsTheFilter();
    void longTextIsRefused_data();
    void longTextIsRefused();
    void callerOrderOnClickedColumnIsDropped();
    void badRewriteIsUndone();
    void acceptThenCancelKeepsResults();
    void gridKeys_data();
    void gridKeys();
    void withoutWordSearchTheAreaIsHidden();

    // second generation
    void predicado_data();
    void predicado();
    void searchCondition_data();
    void searchCondition();
    void valuesNeverChangeTheStatement_data();
    void valuesNeverChangeTheStatement();
    void refusedValues_data();
    void refusedValues();
    void conditionOfAColumn_data();
    void conditionOfAColumn();
    void numbersByTheLocale_data();
    void numbersByTheLocale();
    void numbersBySessionLanguage_data();
    void numbersBySessionLanguage();
    void datesComparedAsDates_data();
    void datesComparedAsDates();
    void searchAndSortKeepEachOther();
    void noColumnFailsAtTheDatabase();
    void singleStyleHidesSearch();
    void keysOfTheSecondDialog();
    void largeListOpensLazily();
    void ctrlEndReachesTheLastRow();
    void columnsFitTheFirstScreenful();
    void columnsWidenIntoTheRoom_data();
    void columnsWidenIntoTheRoom();

private:
    // Lives from initTestCase to cleanupTestCase, and holds the library whose loading creates the
    // dialogs.
    std::unique_ptr<LoadedLibrary> m_library;
    // Replaced for each row by init and released by cleanup, so no row sees another's data. Tests
    // also query it directly to work out expected counts without going through a dialog.
    std::unique_ptr<DemoDb> m_db;
};

void TestSearch::initTestCase()
{
    // The global dialog pointers are usable only from here on, because loading the library sets
    // them.
    m_library = std::make_unique<LoadedLibrary>();
    // created at load, hidden, owned by the application object
    QVERIFY(F_PesquisaGlobal && F_PesquisaGlobal2);
    QVERIFY(!F_PesquisaGlobal->isVisible() && !F_PesquisaGlobal2->isVisible());
    // Neither lookup may have been taken for the application's main form, which is easy to break
    // by changing what is created first at load.
    QVERIFY(Application->MainForm() != F_PesquisaGlobal && Application->MainForm() != F_PesquisaGlobal2);
}

void TestSearch::cleanupTestCase()
{
    // Taken before the exit, since the check below compares the number of owned objects before and
    // after it.
    const int owned = Application->OwnedCount();
    Library_LibExit();
    QVERIFY(!F_PesquisaGlobal && !F_PesquisaGlobal2);
    QCOMPARE(Application->OwnedCount(), owned - 4); // three dialogs and the exception form (the report search stays)
    // The exit is called again on purpose: with the dialogs already destroyed and their pointers
    // null, a repeat must do no harm.
    Library_LibExit();
    m_library.reset();
}

void TestSearch::init()
{
    // The new database must exist before its handle is passed to the data module. The dialogs'
    // queries then run on it.
    m_db = std::make_unique<DemoDb>();
    Library_DBSync(m_db->Handle());
}

void TestSearch::cleanup()
{
    // The handlers set by the tests capture local variables by reference. Removing the handler
    // here keeps a later message from calling into a test that has already returned.
    Dialogs::SetHandler({});
    // The data module must let go of the handle before the database behind it is destroyed in the
    // next step, or it would be left holding a dangling one.
    DataModule_Library->Database1->SetHandle(nullptr);
    m_db.reset();
}

// The caller's condition compares propriedade, which is null for some suppliers. With an empty
// text those rows can be listed only because the dialog makes the condition optional. A plain LIKE
// with wildcards would leave them out.
void TestSearch::openListsEveryRow()
{
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign({kFornecedores, QStringLiteral("where upper(propriedade) like :WordSearch")});
    f->ResultField = 1;
    f->WordSearch = true;
    // Both starting values differ from what is expected, so the test fails if the dialog never
    // shows and the handler never runs.
    int listed = -1;
    QString typed = QStringLiteral("unset");
    ModalAnswer answer([&](QWidget *) {
        typed = f->Word_Search->text();
        listed = f->Query->RecordCount();
        f->B_Cancela->click();
    });
    // Old text is put in before Open to show that opening clears it. Without this the field might
    // be empty simply because nobody had typed.
    f->Word_Search->setText(QStringLiteral("texto antigo"));
    QVERIFY(f->Open().isNull());
    QCOMPARE(typed, QString()); // emptied at every showing
    QCOMPARE(listed, 3000);     // every supplier, those without a farm on record too
    QVERIFY(!f->Query->Active());
}

void TestSearch::optionalCondition_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected"); // "as written": no rewriting
    // The shared tail of the expected texts. An empty search binds null, and then ":WordSearch IS
    // NULL" is true and the row passes whatever its column holds.
    const QString p = QStringLiteral(" OR :WordSearch IS NULL)");
    const QString asWritten = QStringLiteral("as written");
    QTest::newRow("the whole condition") << "select * from t where upper(nome) like :WordSearch"
                                         << "select * from t where (upper(nome) like :WordSearch" + p;
    // The parentheses must enclose just the one comparison. AND binds tighter than OR, so without
    // them an empty text would make the whole filter true and list rows where ativo is not 'S'.
    QTest::newRow("after AND, before ORDER BY")
        << "select * from t where ativo = 'S' and upper(t.nome || ' ' || t.apelido) like :WordSearch order by 1"
        << "select * from t where ativo = 'S' and (upper(t.nome || ' ' || t.apelido) like :WordSearch" + p +
               " order by 1";
    // With NOT left outside, a null parameter would give NOT (unknown OR true), which is false,
    // and an empty search would list nothing. Inside the parentheses, NOT applies to the
    // comparison alone.
    QTest::newRow("NOT before the operand goes inside")
        << "select * from t where not nome like :wordsearch"
        << "select * from t where (not nome like :wordsearch OR :wordsearch IS NULL)";
    // Here the negation is part of the operator, so the operand starts before NOT. The OR that
    // follows the comparison stays outside the added parentheses.
    QTest::newRow("NOT LIKE") << "select * from t where nome not like :WordSearch or x = 1"
                              << "select * from t where (nome not like :WordSearch" + p + " or x = 1";
    // The comparison ends after the escape character, not after the parameter. Adding the OR
    // between the two would separate ESCAPE from its LIKE and break the syntax.
    QTest::newRow("ESCAPE stays with its comparison")
        << "select * from t where nome like :WordSearch escape '\\' and x = 1"
        << "select * from t where (nome like :WordSearch escape '\\'" + p + " and x = 1";
    // Two uses at different depths are each wrapped where they stand. The second one ends at the
    // subquery's closing parenthesis, so two closing parentheses follow each other there.
    QTest::newRow("in parentheses and a subquery, twice")
        << "select * from t where (a = 1 or nome like :WordSearch) and id in (select id from u where cidade like "
           ":WordSearch)"
        << "select * from t where (a = 1 or (nome like :WordSearch" + p +
               ") and id in (select id from u where (cidade like :WordSearch" + p + ")";
    // The operand itself begins with a parenthesis, so finding its start means going back over a
    // whole group, with the "=" inside CASE not mistaken for the edge of the condition.
    QTest::newRow("an operand holding CASE and parentheses")
        << "select * from t where (case when a = 1 then nome else apelido end) like :WordSearch group by nome"
        << "select * from t where ((case when a = 1 then nome else apelido end) like :WordSearch" + p +
               " group by nome";
    // WHEN and THEN bound the condition here, not WHERE and the end of the statement.
    QTest::newRow("the test of a CASE") << "select case when nome like :WordSearch then 1 else 0 end m from t"
                                        << "select case when (nome like :WordSearch" + p +
                                               " then 1 else 0 end m from t";
    // Covers two more places for a condition: after ON, where the AND marks its start and GROUP
    // its end, and after HAVING, where it runs to the end of the text.
    QTest::newRow("a join's condition and HAVING")
        << "select u.uf from t join u on u.id = t.id and u.nome like :WordSearch group by u.uf having max(t.nome) "
           "like :WordSearch"
        << "select u.uf from t join u on u.id = t.id and (u.nome like :WordSearch" + p +
               " group by u.uf having (max(t.nome) like :WordSearch" + p;
    // Rewriting must be repeatable. A second pass that wrapped again would nest one more OR each
    // time the same text went through.
    QTest::newRow("already optional: unchanged")
        << "select * from t where (nome like :WordSearch OR :WordSearch IS NULL)"
        << "select * from t where (nome like :WordSearch OR :WordSearch IS NULL)";
    // Finding nothing to rewrite is a success that returns the text as it came, unlike the "as
    // written" rows, where Rewrite returns no value. A parameter name inside a literal is plain
    // text, and :WordSearch2 is a different, longer name.
    QTest::newRow("in a literal or another name: unchanged")
        << "select * from t where nome like ':WordSearch' or x like :WordSearch2"
        << "select * from t where nome like ':WordSearch' or x like :WordSearch2";
    // a null there would match nothing, or the condition would land inside an expression
    QTest::newRow("UPPER around the parameter")
        << "select * from t where upper(nome) like upper(:WordSearch)" << asWritten;
    QTest::newRow("TRIM around the parameter") << "select * from t where nome like trim(:WordSearch)" << asWritten;
    // The right side of LIKE goes on after the parameter. Adding the OR straight after it would
    // leave a condition as the left operand of the concatenation.
    QTest::newRow("a wildcard concatenated") << "select * from t where nome like :WordSearch || '%'" << asWritten;
    // It is all or nothing: both uses share one bound value. A null would open up the first
    // comparison but make the second one unknown, so one unsuitable use keeps the whole statement
    // as it is.
    QTest::newRow("one use wrapped, one whole")
        << "select * from t where nome like :WordSearch or apelido like upper(:WordSearch)" << asWritten;
    // Only LIKE is made optional; the same parameter compared by "=" leaves the statement alone.
    QTest::newRow("no LIKE") << "select * from t where nome = :WordSearch" << asWritten;
    QTest::newRow("a LIKE inside a function's arguments")
        << "select * from t where decode(1, 1, nome like :WordSearch) = 1" << asWritten;
    // A list after IN takes values, so wrapping would put a condition where a value has to stand,
    // even though the text around the comparison looks regular.
    QTest::newRow("a LIKE in a list") << "select * from t where x in (1, nome like :WordSearch)" << asWritten;
    QTest::newRow("the parameter as the escape character")
        << "select * from t where nome like :WordSearch escape :WordSearch" << asWritten;
}

// Each whole comparison with the parameter becomes optional (an empty text then compares nothing);
// a statement using the parameter any other way stays as written.
void TestSearch::optionalCondition()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // An empty optional means the parameter is used in a way that cannot be made optional. It is a
    // result the caller has to handle, not an error.
    const std::optional<QString> once = OptionalCondition::Rewrite(sql, QStringLiteral("WordSearch"));
    if (expected == QLatin1String("as written")) {
        QVERIFY(!once);
        return;
    }
    QVERIFY(once);
    QCOMPARE(*once, expected);
    // The expected text goes in as input and must come out unchanged, which checks on every
    // rewritten row that a second pass adds nothing.
    QCOMPARE(OptionalCondition::Rewrite(expected, QStringLiteral("WordSearch")), std::optional<QString>(expected));
    // An independent check on the grammar: it would also catch a mistake made in writing the
    // expected text above.
    QVERIFY2(conditionsWhereOracleTakesThem(*once), qPrintable(*once));
}

// The expected rows are described by conditions with fixed patterns, run directly on the database.
// They do not share the parameter or the rewriting with the statement under test, so an error
// there cannot cancel itself out.
void TestSearch::wrappedParameter_data()
{
    QTest::addColumn<QString>("where");       // the caller's condition
    QTest::addColumn<bool>("optional");       // made optional: an empty text binds null
    QTest::addColumn<QString>("listedFirst"); // the rows listed at opening, by an independent condition
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("searched"); // the rows found for the typed text
    QTest::newRow("UPPER around the parameter")
        << "where upper(nome) like upper(:WordSearch)" << false << "nome is not null"
        << "joão"
        << "upper(nome) like '%JOÃO%'";
    // The comparison cannot become optional because of TRIM, so the opening pattern "%%" is
    // compared with propriedade. That matches any value but not null, hence "is not null" as the
    // first list.
    QTest::newRow("TRIM around the parameter")
        << "where upper(propriedade) like trim(:WordSearch)" << false << "propriedade is not null"
        << "são"
        << "upper(propriedade) like '%SÃO%'";
    // The bound pattern already ends in a wildcard, so the statement compares with '%JOÃO%%',
    // which matches the same rows as '%JOÃO%'.
    QTest::newRow("a wildcard concatenated")
        << "where upper(nome) like :WordSearch || '%'" << false << "nome is not null"
        << "joão"
        << "upper(nome) like '%JOÃO%'";
    // A row is listed at opening if either column has a value, since "%%" goes to both
    // comparisons. With null bound instead, neither comparison could be true and the list would be
    // empty.
    QTest::newRow("one use wrapped, one whole")
        << "where upper(propriedade) like :WordSearch or upper(nome) like upper(:WordSearch)" << false
        << "propriedade is not null or nome is not null"
        << "são"
        << "upper(propriedade) like '%SÃO%' or upper(nome) like '%SÃO%'";
    // Optional, so null is bound and suppliers without a farm are listed at opening as well, which
    // "1 = 1" counts.
    QTest::newRow("a whole predicate") << "where upper(propriedade) like :WordSearch" << true << "1 = 1"
                                       << "são"
                                       << "upper(propriedade) like '%SÃO%'";
    // The added parenthesis has to close after the escape character and before ORDER BY, and the
    // caller's order must still run.
    QTest::newRow("a whole predicate with ESCAPE, then ORDER BY")
        << "where upper(propriedade) like :WordSearch escape '\\' order by codigo_fornecedor" << true << "1 = 1"
        << "são"
        << "upper(propriedade) like '%SÃO%'";
}

// Whatever the caller wraps around the parameter, the statement the first dialog runs is one Oracle
// takes, and it lists at opening every row the caller's condition can list: all of them when the
// comparison could be made optional, else every row with a value (the pattern of wildcards).
void TestSearch::wrappedParameter()
{
    QFETCH(QString, where);
    QFETCH(bool, optional);
    QFETCH(QString, typed);
    // Counts on the test's own database handle, past the dialog and its query.
    const auto count = [&](const QString &condition) {
        return m_db->Scalar("select count(*) from talma_pec.fornecedor_gado where " + condition).toInt();
    };
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    // The statement is given as two lines, which the check on the unchanged text below joins again
    // with CRLF.
    f->Query->SQL().Assign({kFornecedores, where});
    f->WordSearch = true;
    QString opened, searchedText;
    QVariant bound;
    int first = -1, found = -1;
    ModalAnswer answer([&](QWidget *modal) {
        if (modal != f)
            return;
        // Text, bound value and count are read before anything is typed, so they show what the
        // dialog did at opening. The second set, after the click, shows the search.
        opened = f->Query->SQL().Text();
        bound = f->Query->ParamByName(QStringLiteral("WordSearch")).Value();
        first = f->Query->RecordCount();
        f->Word_Search->setText(typed);
        f->B_Pesquisa->click();
        searchedText = f->Query->SQL().Text();
        found = f->Query->RecordCount();
        f->B_Cancela->click();
    });
    f->Open();
    QCOMPARE(answer.Answered(), QStringList{"F_PesquisaGlobal"}); // no failure was reported
    // Both statements are checked because the dialog may build its text anew for a search.
    QVERIFY2(conditionsWhereOracleTakesThem(opened), qPrintable(opened));
    QVERIFY2(conditionsWhereOracleTakesThem(searchedText), qPrintable(searchedText));
    if (optional) {
        // The two signs of an optional comparison go together: the added test for null in the
        // text, and a null bound for the empty search. Either one alone would list the wrong rows.
        QVERIFY(opened.contains(QStringLiteral("OR :WordSearch IS NULL)")));
        QVERIFY(bound.isNull());
    } else {
        // Without the rewriting the caller's text must run untouched, down to the CRLF that ends
        // each line.
        QCOMPARE(opened, QStringList({kFornecedores, where}).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        QCOMPARE(bound.toString(), QStringLiteral("%%")); // "Conteúdo" of an empty text
    }
    QFETCH(QString, listedFirst);
    QFETCH(QString, searched);
    QCOMPARE(first, count(listedFirst));
    QCOMPARE(found, count(searched));
}

void TestSearch::searchPattern_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("column"); // compared in capitals with the pattern
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("rows");
    // The start-of-text button adds a wildcard only at the end. The accented first letter checks
    // that capitals are made beyond plain ASCII: "ênio" has to become "ÊNIO".
    QTest::newRow("accented letters in capitals") << "RadioButton2"
                                                  << "nome"
                                                  << "ênio"
                                                  << "ÊNIO%" << 150;
    QTest::newRow("contains, João") << "RadioButton1"
                                    << "nome"
                                    << "joão"
                                    << "%JOÃO%" << 150;
    QTest::newRow("contains, apostrophe and accent") << "RadioButton1"
                                                     << "nome"
                                                     << "d'ávila"
                                                     << "%D'ÁVILA%" << 200;
    // The text is put together with QChar(0) because a NUL inside a C string literal would end it
    // there. Both the NUL in the middle and the 0x1F at the end must vanish from the pattern,
    // while the letters around them join up.
    QTest::newRow("control characters dropped")
        << "RadioButton1"
        << "nome" << QString("jo" + QString(QChar(0)) + "ão\x1f") << "%JOÃO%" << 150;
    // The pattern has to be empty, not "%%". Suppliers without a farm count among the 3000 rows,
    // and a pattern of wildcards would drop them because LIKE on null is not true.
    QTest::newRow("blanks only: every row") << "RadioButton1"
                                            << "propriedade"
                                            << "   "
                                            << "" << 3000;
    // With nothing left after cleaning, the ends-with button must not add its wildcard either: a
    // lone "%" would again lose the rows whose propriedade is null.
    QTest::newRow("control characters only: every row") << "RadioButton3"
                                                        << "propriedade"
                                                        << "\t\x01"
                                                        << "" << 3000;
    // Trimming matters most at the end here: with the tab kept, the pattern would ask for names
    // ending in "ANA" and a tab and find none.
    QTest::newRow("ends with, trimmed") << "RadioButton3"
                                        << "propriedade"
                                        << " ana\t"
                                        << "%ANA" << 294;
    QTest::newRow("contains, capitals typed") << "RadioButton1"
                                              << "propriedade"
                                              << "SÃO"
                                              << "%SÃO%" << 294;
}

void TestSearch::searchPattern()
{
    QFETCH(QString, radio);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QFETCH(int, rows);
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    // The button is looked up by its object name, which is why the data rows carry names such as
    // RadioButton2.
    f->findChild<QRadioButton *>(radio)->setChecked(true);
    f->Query->SQL().Assign({kFornecedores, QStringLiteral("where upper(%1) like :WordSearch").arg(column)});
    f->WordSearch = true;
    QString bound;
    int found = -1;
    bool gridFocused = false;
    ModalAnswer answer([&](QWidget *) {
        // Enter acts through a shortcut, so the dialog must be active before the key is sent. The
        // focus check below depends on it as well.
        activate(f);
        f->Word_Search->setText(typed);
        key(f->Word_Search, Qt::Key_Return); // Enter in the search area searches, then goes to the grid
        // A null value reads as an empty string, which is what the rows with an empty pattern
        // compare with.
        bound = f->Query->ParamByName(QStringLiteral("WordSearch")).AsString();
        found = f->Query->RecordCount();
        gridFocused = f->DBGrid1->hasFocus();
        f->B_Cancela->click();
    });
    f->Open();
    QCOMPARE(bound, pattern);
    QCOMPARE(found, rows);
    QVERIFY(gridFocused);
    // The dialog outlives this test, and later ones expect a search for text anywhere in the name.
    // Left on ends-with, a search for "joão" would find other rows.
    f->RadioButton1->setChecked(true);
}

// Three clicks on CODIGO give ascending, descending and ascending again. With codes limited to 1
// to 20, the first row shows the direction: 1, then 20, then 1.
void TestSearch::titleClicksToggleOrder()
{
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign(
        {kFornecedores, QStringLiteral("where codigo_fornecedor <= 20"), QStringLiteral("order by nome")});
    f->WordSearch = false;
    QStringList firstCodes;
    QStringList texts;
    ModalAnswer answer([&](QWidget *) {
        for (int i = 0; i < 3; ++i) {
            ClickTitle(f->DBGrid1, 0);
            texts << f->Query->SQL().Text();
            // The cursor is moved to the first row explicitly, so the code read next does not
            // depend on where the sort left it.
            f->Query->First();
            firstCodes << f->Query->FieldByName(QStringLiteral("CODIGO")).AsString();
        }
        f->B_Cancela->click();
    });
    f->Open();
    QCOMPARE(firstCodes, QStringList({"1", "20", "1"}));
    QVERIFY(texts[0].endsWith(QStringLiteral(" order by \"CODIGO\" ASC /* ORDER ASC */\r\n")));
    QVERIFY(texts[1].endsWith(QStringLiteral(" order by \"CODIGO\" DESC /* ORDER DESC */\r\n")));
    // One "order by" per text proves that the caller's "order by nome" was replaced, and that
    // repeated clicks do not pile up clauses. The trailing comment does not count, as it says
    // ORDER without BY.
    for (const QString &t : texts) {
        QCOMPARE(t.count(QStringLiteral("order by"), Qt::CaseInsensitive), 1); // the caller's went
        QVERIFY(t.contains(QStringLiteral(" where codigo_fornecedor <= 20")));
    }
}

// Title clicks depend on finding the statement's own WHERE and ORDER BY. The rows surround them
// with the same words at places that must be ignored: subqueries, literals, quoted names, comments
// and parts of longer names.
void TestSearch::topLevelClauses_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("head");     // the text before the WHERE ("-": none)
    QTest::addColumn<QString>("ordering"); // the text after ORDER BY ("-": none)
    QTest::newRow("plain") << "select a from t where b = 1 order by a"
                           << "select a from t "
                           << "a";
    // The ORDER BY lies inside the inline view, so the statement has none of its own, while the
    // WHERE after the view does count.
    QTest::newRow("inline view ordered before the WHERE")
        << "select * from (select a from t order by a) where a like :w"
        << "select * from (select a from t order by a) "
        << "-";
    // Keywords in capitals, two blanks between ORDER and BY, and a line break after them must all
    // be accepted. The result is trimmed, so just "2" remains.
    QTest::newRow("subquery in the filter")
        << "select a from t WHERE a in (select b from u where c = 1 order by b) ORDER  BY\r\n 2"
        << "select a from t "
        << "2";
    QTest::newRow("words inside a literal") << "select 'where' w, 'order by' o from t"
                                            << "-"
                                            << "-";
    QTest::newRow("words inside quoted names") << "select a \"where\", b \"order by\" from t"
                                               << "-"
                                               << "-";
    QTest::newRow("words inside a comment") << "select a /* where order by */ from t -- where\r\n"
                                            << "-"
                                            << "-";
    // The names hold "where" and "order" as parts, so a plain text search would report clauses
    // that are not there.
    QTest::newRow("letters inside longer names") << "select nowhere_nome, border_by from t"
                                                 << "-"
                                                 << "-";
    QTest::newRow("ORDER without BY is no clause") << "select a \"order\" from t where a = 1"
                                                   << "select a \"order\" from t "
                                                   << "-";
}

void TestSearch::topLevelClauses()
{
    QFETCH(QString, sql);
    const SqlClauses::TopLevelClauses c = SqlClauses::FindTopLevel(sql);
    // A negative start means the clause was not found, and "-" stands for that in the data. An
    // empty string could not, as it would also fit a clause at the very start.
    QTEST(c.whereStart < 0 ? QStringLiteral("-") : sql.left(c.whereStart), "head");
    QTEST(c.orderByStart < 0 ? QStringLiteral("-") : sql.mid(c.orderByEnd).trimmed(), "ordering");
    // The range from whereStart to whereEnd must cover exactly the keyword, since text is cut and
    // inserted at these offsets.
    if (c.whereStart >= 0)
        QCOMPARE(sql.mid(c.whereStart, c.whereEnd - c.whereStart).toLower(), QStringLiteral("where"));
}

// In these statements the words of a clause also occur where the sort must not touch them. A cut
// at the wrong ORDER BY or WHERE would remove the parameter with it, and the second search would
// have nothing to filter.
void TestSearch::titleClickKeepsTheFilter_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::newRow("inline view with its own ORDER BY") << QStringList{
        "select * from (select codigo_fornecedor \"CODIGO\", nome \"NOME\" from talma_pec.fornecedor_gado",
        "order by nome) where upper(\"NOME\") like :WordSearch"};
    QTest::newRow("words inside names and literals") << QStringList{
        "select codigo_fornecedor \"CODIGO\", nome \"NOME\", 'where' nowhere from talma_pec.fornecedor_gado",
        "where upper(nome) like :WordSearch and nome <> 'order by'"};
    // Two ORDER BY clauses: the one in the subquery must stay, the last one must give way to the
    // clicked column.
    QTest::newRow("ordered subquery in the filter") << QStringList{
        "select codigo_fornecedor \"CODIGO\", nome \"NOME\" from talma_pec.fornecedor_gado",
        "where upper(nome) like :WordSearch and uf in (select uf from talma_pec.fornecedor_gado order by 1)",
        "order by nome"};
}

void TestSearch::titleClickKeepsTheFilter()
{
    // a search, a title click, and a search again: the user's filter stays through the sort
    QFETCH(QStringList, sql);
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign(sql);
    f->WordSearch = true;
    int joao = -1, sorted = -1, davila = -1;
    QString first, text;
    ModalAnswer answer([&](QWidget *modal) {
        if (modal != f)
            return;
        f->Word_Search->setText(QStringLiteral("joão"));
        f->B_Pesquisa->click();
        joao = f->Query->RecordCount();
        // Two clicks on the same title reach the descending order, so the statement is rewritten
        // twice before the checks.
        ClickTitle(f->DBGrid1, 0);
        ClickTitle(f->DBGrid1, 0); // descending
        text = f->Query->SQL().Text();
        // Still 150 rows after the sort means the typed pattern was bound again to the rewritten
        // statement. With a null or missing value the count would differ.
        sorted = f->Query->RecordCount();
        f->Query->First();
        first = f->Query->FieldByName(QStringLiteral("CODIGO")).AsString();
        // Searching for another text after the sort shows that the parameter is still in use and
        // its old value was not fixed into the statement.
        f->Word_Search->setText(QStringLiteral("d'ávila"));
        f->B_Pesquisa->click();
        davila = f->Query->RecordCount();
        f->B_Cancela->click();
    });
    f->Open();
    QCOMPARE(answer.Answered(), QStringList{"F_PesquisaGlobal"}); // no failure was reported
    QCOMPARE(joao, 150);
    QCOMPARE(sorted, 150);
    QCOMPARE(first, QStringLiteral("2715")); // the last João, descending
    QVERIFY(text.contains(QStringLiteral(":WordSearch")));
    QVERIFY(text.endsWith(QStringLiteral(" order by \"CODIGO\" DESC /* ORDER DESC */\r\n")));
    QCOMPARE(davila, 200);
}

void TestSearch::longTextIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    // "Conteúdo" adds two percent signs; accented letters take two bytes
    QTest::newRow("3,998 letters: 4,000 bytes") << QString(3998, QLatin1Char('a')) << false;
    // 3,999 letters and the two percent signs make 4,001 bytes, one more than allowed.
    QTest::newRow("3,999 letters") << QString(3999, QLatin1Char('a')) << true;
    // 1,999 letters of two bytes make 3,998, and the two percent signs bring it to exactly 4,000.
    // Counting characters instead of bytes would not tell this row from a much shorter text.
    QTest::newRow("1,999 accented letters") << QString(1999, QChar(0xE1)) << false;
    QTest::newRow("32,767 accented letters") << QString(32767, QChar(0xE1)) << true;
}

void TestSearch::longTextIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign({kFornecedores, QStringLiteral("where upper(nome) like :WordSearch")});
    f->WordSearch = true;
    QStringList messages;
    // Message boxes are answered here and not by ModalAnswer: the handler keeps the text and
    // returns OK at once, so no box has to be closed.
    Dialogs::SetHandler([&](const Dialogs::Request &r) {
        messages << r.text;
        return int(Dialogs::Ok);
    });
    int found = -1;
    QString kept;
    ModalAnswer answer([&](QWidget *modal) {
        if (modal != f)
            return;
        f->Word_Search->setText(typed);
        f->B_Pesquisa->click();
        // The count is read after the click, so it tells the two cases apart: 0 means the search
        // ran and found no such name, 3000 means the opening list was left alone.
        found = f->Query->RecordCount(); // every row is still listed after a refusal
        kept = f->Word_Search->text();
        f->B_Cancela->click();
    });
    f->Open();
    QCOMPARE(answer.Answered(), QStringList{"F_PesquisaGlobal"});
    // The typed text must come back whole in both cases, so a refusal neither shortens nor clears
    // it.
    QCOMPARE(kept, typed);
    if (refused) {
        QCOMPARE(messages, QStringList{"O texto da pesquisa é longo demais: o banco de dados aceita até 4000 bytes."});
        QCOMPARE(found, 3000);
    } else {
        QVERIFY(messages.isEmpty());
        QCOMPARE(found, 0);
    }
}

// The caller already orders by the clicked column, so the first click takes that clause away and
// adds none. The line that held it stays as an empty one, which gives the two line ends in the
// expected text.
void TestSearch::callerOrderOnClickedColumnIsDropped()
{
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign({kFornecedores, QStringLiteral("order by \"NOME\"")});
    f->WordSearch = false;
    QString text;
    ModalAnswer answer([&](QWidget *) {
        ClickTitle(f->DBGrid1, 1);
        text = f->Query->SQL().Text();
        f->B_Cancela->click();
    });
    f->Open();
    QCOMPARE(text, kFornecedores + QStringLiteral("\r\n\r\n"));
}

void TestSearch::badRewriteIsUndone()
{
    // a result column named by an expression: ordering by that name is refused by the database
    const QStringList sql{QStringLiteral("select count(*) from talma_pec.fornecedor_gado")};
    // The query opens without trouble as given. It is the ORDER BY added by the title click that
    // fails.
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign(sql);
    f->WordSearch = false;
    QStringList messages;
    Dialogs::SetHandler([&](const Dialogs::Request &r) {
        messages << r.text;
        return int(Dialogs::Ok);
    });
    bool reopened = false;
    ModalAnswer answer([&](QWidget *modal) {
        if (modal != f)
            return;
        ClickTitle(f->DBGrid1, 0);
        // Both parts matter: the statement must be back to the caller's lines and the query open
        // again, or the user would be left with an empty grid.
        reopened = f->Query->Active() && f->Query->SQL().Lines() == sql;
        f->B_Cancela->click();
    });
    f->Open();
    QCOMPARE(messages, QStringList{"Erro no filtro!"});
    QVERIFY(reopened);
    QCOMPARE(answer.Answered(), QStringList{"F_PesquisaGlobal"}); // the abort shows nothing more
    // The busy cursor must be taken down on the failing path too, or it would stay for the whole
    // application.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestSearch::acceptThenCancelKeepsResults()
{
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->WordSearch = false;
    f->ResultField = 2;
    // One handler serves both openings: the flag makes the first accept a row and the second
    // cancel.
    bool cancel = false;
    ModalAnswer answer([&](QWidget *) {
        if (cancel) {
            f->B_Cancela->click();
            return;
        }
        // Row index 2 is the third row. The caller's order by code makes that supplier 3, whatever
        // order the table is stored in.
        f->DBGrid1->setCurrentIndex(f->DBGrid1->QueryModel()->index(2, 0));
        f->B_OK->click();
    });
    f->Query->SQL().Assign({kFornecedores, QStringLiteral("where codigo_fornecedor <= 5 order by codigo_fornecedor")});
    QCOMPARE(f->Open().toString(), QStringLiteral("João Assunção"));
    // GetResults counts columns from 1, like ResultField, and reads from the accepted row after
    // the dialog has closed. With three columns, 4 is out of range and raises an exception.
    QCOMPARE(f->GetResults(1).toInt(), 3);
    QCOMPARE(f->GetResults(3).toString(), QStringLiteral("Fazenda Sant'Ana"));
    QVERIFY_THROWS_EXCEPTION(Exception, f->GetResults(4));
    cancel = true;
    f->Query->SQL().Assign({kFornecedores});
    // Open returns null on Cancel, but the values kept from the last accepted row must not be
    // cleared or replaced by those of the new list.
    QVERIFY(f->Open().isNull());
    QCOMPARE(f->GetResults(2).toString(), QStringLiteral("João Assunção"));
}

void TestSearch::gridKeys_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Enter in the grid accepts") << "enter" << true;
    QTest::newRow("double click accepts") << "double click" << true;
    QTest::newRow("Esc in the grid cancels") << "esc" << false;
    QTest::newRow("Esc in the search area does nothing") << "esc in search" << false;
}

void TestSearch::gridKeys()
{
    QFETCH(QString, action);
    QFETCH(bool, accepted);
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign(
        {kFornecedores, QStringLiteral("where upper(nome) like :WordSearch order by codigo_fornecedor")});
    f->WordSearch = true;
    f->ResultField = 1;
    bool stillOpen = false;
    ModalAnswer answer([&](QWidget *) {
        activate(f);
        TDBGrid *grid = f->DBGrid1;
        // Esc must leave the dialog open here, so the state is recorded and the Cancel button then
        // ends the modal loop. Without that click Open would not return.
        if (action == "esc in search") {
            key(f->Word_Search, Qt::Key_Escape);
            stillOpen = f->isVisible();
            f->B_Cancela->click();
            return;
        }
        grid->setFocus();
        // Row index 4 is supplier 5 under this order. The current column is NOME, yet the result
        // is the code, since ResultField and not the selected cell decides what is returned.
        grid->setCurrentIndex(grid->QueryModel()->index(4, 1));
        if (action == "enter")
            key(grid, Qt::Key_Return);
        else if (action == "esc")
            key(grid, Qt::Key_Escape);
        else
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->currentIndex()).center());
    });
    const QVariant result = f->Open();
    QCOMPARE(result.isNull(), !accepted);
    if (accepted)
        QCOMPARE(result.toInt(), 5);
    if (action == "esc in search")
        QVERIFY(stillOpen);
}

void TestSearch::withoutWordSearchTheAreaIsHidden()
{
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign({kFornecedores});
    f->WordSearch = false;
    // Both flags start at the opposite of what is expected, so a handler that never ran would fail
    // the test.
    bool hidden = false;
    bool searchEnabled = true;
    ModalAnswer answer([&](QWidget *) {
        hidden = !f->Panel1->isVisible();
        searchEnabled = f->Pesquisar1->isEnabled();
        f->B_Cancela->click();
    });
    f->Open();
    QVERIFY(hidden);
    QVERIFY(!searchEnabled);
}

// The predicate is built as text: operator, blank, quoted value, and a closing blank that the
// expected strings must carry too.
void TestSearch::predicado_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("predicado");
    QTest::newRow("Contendo") << "Contendo"
                              << "ana"
                              << "LIKE '%ana%' ";
    QTest::newRow("Iniciado") << "Iniciado"
                              << "ana"
                              << "LIKE 'ana%' ";
    QTest::newRow("Finalizado") << "Finalizado"
                                << "ana"
                                << "LIKE '%ana' ";
    QTest::newRow("=") << "="
                       << "42"
                       << "= '42' ";
    QTest::newRow("<") << "<"
                       << "42"
                       << "< '42' ";
    QTest::newRow("<=") << "<="
                        << "42"
                        << "<= '42' ";
    QTest::newRow(">") << ">"
                       << "42"
                       << "> '42' ";
    QTest::newRow(">=") << ">="
                        << "42"
                        << ">= '42' ";
    QTest::newRow("<>") << "<>"
                        << "42"
                        << "<> '42' ";
    // Doubling the apostrophe keeps it inside the literal; a single one would end the text after
    // D.
    QTest::newRow("apostrophe doubled") << "="
                                        << "D'Ávila"
                                        << "= 'D''Ávila' ";
    // Percent signs and underscores typed by the user are not escaped, so in a LIKE they match any
    // text and any one character.
    QTest::newRow("wildcards stay wildcards") << "Contendo"
                                              << "10%_a"
                                              << "LIKE '%10%_a%' ";
    QTest::newRow("trimmed") << "Iniciado"
                             << " \tSant'Ana \r\n"
                             << "LIKE 'Sant''Ana%' ";
    // Just the exact words Contendo, Iniciado and Finalizado become a LIKE. Other text is taken
    // over as the operator, as the small "c" shows.
    QTest::newRow("comparison words are case-sensitive") << "contendo"
                                                         << "x"
                                                         << "contendo 'x' ";
}

void TestSearch::predicado()
{
    QFETCH(QString, operador);
    QFETCH(QString, valor);
    QFETCH(QString, predicado);
    QCOMPARE(TF_PesquisaGlobal2::Predicado(operador, valor), predicado);
}

void TestSearch::searchCondition_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("field");    // 1-based: CODIGO, NOME, PROPRIEDADE
    QTest::addColumn<int>("operador"); // 1-based: Contendo, Iniciado, Finalizado, =, <, <=, >, >=, <>
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("condition"); // empty: no condition line
    QTest::addColumn<int>("rows");
    QTest::newRow("capitals, containing") << "RadioMaiuscula" << 2 << 1 << "sant"
                                          << "WHERE Upper(\"NOME\") LIKE Upper('%sant%') " << 200;
    QTest::newRow("capitals, accented letters") << "RadioMaiuscula" << 2 << 1 << "joão"
                                                << "WHERE Upper(\"NOME\") LIKE Upper('%joão%') " << 150;
    QTest::newRow("small letters, starting") << "RadioMinuscula" << 2 << 2 << "JOÃO"
                                             << "WHERE Lower(\"NOME\") LIKE Lower('JOÃO%') " << 150;
    QTest::newRow("identical, apostrophe") << "RadioIdentico" << 2 << 1 << "D'Ávila"
                                           << "WHERE \"NOME\" LIKE '%D''Ávila%' " << 200;
    QTest::newRow("capitals, ending, apostrophe and accent") << "RadioMaiuscula" << 2 << 3 << "d'ávila"
                                                             << "WHERE Upper(\"NOME\") LIKE Upper('%d''ávila') " << 200;
    // On a numeric column the value goes in without quotes and the letter case setting is ignored.
    // Codes 2991 to 3000 give the 10 rows; as text, "300" would also sort above "2990" and the
    // count would be wrong.
    QTest::newRow("capitals, a number compared as a number") << "RadioMaiuscula" << 1 << 7 << "2990"
                                                             << "WHERE \"CODIGO\" > 2990 " << 10;
    QTest::newRow("small letters, a number compared as a number") << "RadioMinuscula" << 1 << 8 << "2990"
                                                                  << "WHERE \"CODIGO\" >= 2990 " << 11;
    // The typed comma becomes a dot in the statement, as SQL writes decimals. Codes 1 and 2 lie
    // below 2.5.
    QTest::newRow("a decimal comma") << "RadioIdentico" << 1 << 5 << "2,5"
                                     << "WHERE \"CODIGO\" < 2.5 " << 2;
    QTest::newRow("a thousands dot") << "RadioMaiuscula" << 1 << 7 << "2.990"
                                     << "WHERE \"CODIGO\" > 2990 " << 10;
    QTest::newRow("a thousand and a half") << "RadioMaiuscula" << 1 << 5 << "1.000,50"
                                           << "WHERE \"CODIGO\" < 1000.5 " << 1000;
    // A pattern needs text, so the value is quoted again even on a number. It matches 299, 1299,
    // 2299 and 2990 to 2999, which makes 13.
    QTest::newRow("a number matched by a pattern") << "RadioMaiuscula" << 1 << 1 << "299"
                                                   << "WHERE \"CODIGO\" LIKE '%299%' " << 13;
    // Blanks alone add no condition line at all. A LIKE '%%' would leave out suppliers whose
    // propriedade is null.
    QTest::newRow("empty text: every row, farms not on record too") << "RadioMaiuscula" << 3 << 1 << " \t "
                                                                    << "" << 3000;
    QTest::newRow("control characters dropped")
        << "RadioMaiuscula" << 2 << 1 << QString("jo" + QString(QChar(0)) + "ão\r\n")
        << "WHERE Upper(\"NOME\") LIKE Upper('%joão%') " << 150;
}

void TestSearch::searchCondition()
{
    QFETCH(QString, radio);
    QFETCH(int, field);
    QFETCH(int, operador);
    QFETCH(QString, typed);
    QFETCH(QString, condition);
    QFETCH(int, rows);
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    f->findChild<QRadioButton *>(radio)->setChecked(true);
    const TSearched searched = searchBySecondDialog(kFornecedores, field, operador, typed);
    // The caller's statement is wrapped as an inline view, and the two comment lines mark where
    // the condition and the order go. The condition belongs right after the first marker, hence
    // the insertion at index 4; the line after it then moves to index 5.
    QStringList expected{"SELECT * FROM (", kFornecedores, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"};
    if (!condition.isEmpty())
        expected.insert(4, condition);
    QCOMPARE(searched.lines, expected);
    QCOMPARE(searched.found, rows);
    // Put back because the dialog keeps its buttons between openings, and the later tests expect
    // the comparison in capitals.
    f->RadioMaiuscula->setChecked(true);
}

// Each text is tried under the three letter case settings, since the value is quoted alone in one
// and inside a function call in the other two. That makes 24 rows.
void TestSearch::valuesNeverChangeTheStatement_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("typed");
    const QString nul(QChar(0));
    const QStringList radios{"RadioIdentico", "RadioMaiuscula", "RadioMinuscula"};
    // The operator stands before the first bar and the typed text after it; the text is taken from
    // there to its end.
    const QList<QPair<QString, QString>> texts{
        {"closing quote and a drop", "=|x'; DROP TABLE talma_pec.fornecedor_gado; --"},
        {"always true", "<>|' OR '1'='1"},
        {"comment dashes", "Contendo|--"},
        {"semicolon and a delete", "Iniciado|a'); DELETE FROM talma_pec.fornecedor_gado; --"},
        {"closing the case function", "Finalizado|x') OR Upper('1') = Upper('1"},
        {"a NUL before the statement's end", "=|x" + nul + "' OR 1=1 --"},
        {"double quotes and a backslash", "Contendo|\\\"; DROP TABLE x; --\""},
        {"wildcards and a quote", "Contendo|%' OR 'a' LIKE '%"},
    };
    for (const QString &radio : radios)
        for (const auto &[name, text] : texts)
            QTest::addRow("%s, %s", qPrintable(radio), qPrintable(name))
                << radio << text.section(QLatin1Char('|'), 0, 0) << text.section(QLatin1Char('|'), 1);
}

void TestSearch::valuesNeverChangeTheStatement()
{
    QFETCH(QString, radio);
    QFETCH(QString, operador);
    QFETCH(QString, typed);
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    f->findChild<QRadioButton *>(radio)->setChecked(true);
    QString condition;
    int found = -1;
    ModalAnswer answer([&](QWidget *modal) {
        if (modal != f)
            return;
        // The comparison is chosen by its word in the list and replaces the first one, which Open
        // selected.
        f->ComboBox2->setCurrentText(operador);
        f->Word_Search->setText(typed);
        f->B_Pesquisa->click();
        // Index 4 is the line after the WHERE marker, where the condition stands.
        condition = f->Query->SQL()[4];
        // Asking a closed query for its count is avoided, and -1 then fails the comparison below
        // with a clear value.
        found = f->Query->Active() ? f->Query->RecordCount() : -1;
        f->B_Cancela->click();
    });
    f->Open(kFornecedores, 1, 2, 1, pgWordSearch);
    // the value is one literal on the right of the comparison, mapped to the case as the column is
    const QString predicado = TF_PesquisaGlobal2::Predicado(operador, typed); // "LIKE '...' "
    // The predicate is split again into operator and literal: for "= 'x' " the first part is "=",
    // and what follows the blank, less the closing blank, is 'x' with its quotes. This allows the
    // function to be put around the literal alone.
    const QString word = predicado.section(QLatin1Char(' '), 0, 0);
    const QString literal = predicado.mid(word.size() + 1).chopped(1);
    const QString function = radio == "RadioMaiuscula" ? "Upper" : radio == "RadioMinuscula" ? "Lower" : "";
    const QString wrap = function.isEmpty() ? QStringLiteral("%1") : function + QStringLiteral("(%1)");
    // Column and literal are wrapped in the same function, so both sides are compared in one case.
    // Comparing the whole line shows that nothing typed got outside the quotes.
    QCOMPARE(condition, QStringLiteral("WHERE ") + wrap.arg("\"NOME\"") + ' ' + word + ' ' + wrap.arg(literal) + ' ');
    // The literal must hold the cleaned text with its apostrophes doubled. This ties Predicado to
    // Clean, so the NUL in one of the rows has to be gone.
    QVERIFY(literal.contains(SearchText::Clean(typed).replace(QLatin1Char('\''), QLatin1String("''"))));
    // the value is only compared with: no supplier carries it, and the table is whole
    QCOMPARE(found, operador == "<>" ? 3000 : 0);
    QCOMPARE(m_db->Scalar(QStringLiteral("SELECT count(*) FROM talma_pec.fornecedor_gado")).toInt(), 3000);
    f->RadioMaiuscula->setChecked(true);
}

void TestSearch::refusedValues_data()
{
    QTest::addColumn<int>("field"); // 1-based: CODIGO, NOME
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString number = QStringLiteral("Informe um número para pesquisar a coluna CODIGO (por exemplo 1.000,50).");
    const QString tooLong =
        QStringLiteral("O texto da pesquisa é longo demais: o banco de dados aceita até 4000 bytes.");
    QTest::newRow("letters for a number") << 1 << ">"
                                          << "abc" << number;
    QTest::newRow("a statement for a number") << 1 << "="
                                              << "1 OR 1=1" << number;
    QTest::newRow("a quote for a number") << 1 << "<>"
                                          << "1'; DROP TABLE talma_pec.fornecedor_gado; --" << number;
    QTest::newRow("a dot before two digits: no reading") << 1 << ">"
                                                         << "2.99" << number;
    // 32,767 letters of two bytes and two percent signs make 65,536 bytes.
    QTest::newRow("32,767 accented letters") << 2 << "Contendo" << QString(32767, QChar(0xE1)) << tooLong;
    // 2,001 apostrophes would fit the limit as typed, but doubled they take 4,002 bytes. The
    // length is measured on what the statement carries.
    QTest::newRow("apostrophes count doubled") << 2 << "=" << QString(2001, QLatin1Char('\'')) << tooLong;
    // 3,999 letters and the one wildcard of Iniciado make exactly 4,000 bytes; the quotes around
    // the literal are not counted. An empty message marks the row as accepted.
    QTest::newRow("at the limit: searched") << 2 << "Iniciado" << QString(3999, QLatin1Char('a')) << "";
}

void TestSearch::refusedValues()
{
    QFETCH(int, field);
    QFETCH(QString, operador);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    QStringList messages;
    Dialogs::SetHandler([&](const Dialogs::Request &r) {
        messages << r.text;
        return int(Dialogs::Ok);
    });
    QStringList before, after;
    QString kept;
    int found = -1;
    ModalAnswer answer([&](QWidget *modal) {
        if (modal != f)
            return;
        // The statement before the click is kept to show that a refusal leaves it line for line as
        // it was, so the list on screen still belongs to it.
        before = f->Query->SQL().Lines();
        f->ComboBox2->setCurrentText(operador);
        f->Word_Search->setText(typed);
        f->B_Pesquisa->click();
        after = f->Query->SQL().Lines();
        kept = f->Word_Search->text();
        found = f->Query->Active() ? f->Query->RecordCount() : -1;
        f->B_Cancela->click();
    });
    f->Open(kFornecedores, 1, field, 1, pgWordSearch);
    QCOMPARE(answer.Answered(), QStringList{"F_PesquisaGlobal2"}); // told by a message, not as a failure
    QCOMPARE(kept, typed);                                         // nothing typed is lost
    if (message.isEmpty()) {
        QVERIFY(messages.isEmpty());
        QCOMPARE(found, 0);
    } else {
        QCOMPARE(messages, QStringList{message});
        QCOMPARE(after, before); // nothing was searched
        QCOMPARE(found, 3000);
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestSearch::conditionOfAColumn_data()
{
    using SearchCondition::TLetterCase;
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("letterCase");
    QTest::addColumn<bool>("oracle");
    QTest::addColumn<QString>("condition"); // "!": refused
    // The enums travel as plain integers through the test data and are cast back in the test.
    const int text = int(TFieldType::String), whole = int(TFieldType::Integer), real = int(TFieldType::Float),
              date = int(TFieldType::DateTime), unknown = int(TFieldType::Unknown);
    const int upper = int(TLetterCase::Upper), lower = int(TLetterCase::Lower), typed = int(TLetterCase::AsTyped);
    QTest::newRow("text, capitals, Oracle") << text << "Contendo"
                                            << "joão" << upper << true << "Upper(\"C\") LIKE Upper('%joão%') ";
    QTest::newRow("text, small letters, a comparison") << text << "="
                                                       << "JOÃO" << lower << false << "Lower(\"C\") = Lower('JOÃO') ";
    // When the type of the column is not known, the value is quoted as text, so no typed value is
    // refused for its form.
    QTest::newRow("type not told: as text") << unknown << "<>"
                                            << "x" << upper << true << "Upper(\"C\") <> Upper('x') ";
    QTest::newRow("whole number") << whole << ">"
                                  << " 2990 " << upper << true << "\"C\" > 2990 ";
    QTest::newRow("decimal comma") << real << "<="
                                   << "142,35" << lower << true << "\"C\" <= 142.35 ";
    QTest::newRow("negative, comma") << real << ">="
                                     << "-0,5" << typed << false << "\"C\" >= -0.5 ";
    // A pattern on a number is not read as a number: the digits go into a quoted LIKE, with no
    // letter case function around them.
    QTest::newRow("number by a pattern") << whole << "Iniciado"
                                         << "29" << upper << true << "\"C\" LIKE '29%' ";
    QTest::newRow("letters for a number") << whole << "="
                                          << "29a" << upper << true << "!";
    QTest::newRow("two signs") << real << "="
                               << "--1" << upper << true << "!";
    // The same typed date yields a quoted ISO text here and a TO_DATE call in the next row. The
    // dialect alone decides, and in both the day is read before the month.
    QTest::newRow("date, stand-in") << date << ">="
                                    << "17/05/2024" << upper << false << "\"C\" >= '2024-05-17' ";
    QTest::newRow("date, Oracle") << date << ">="
                                  << "17/05/2024" << upper << true << "\"C\" >= TO_DATE('2024-05-17', 'YYYY-MM-DD') ";
    // One-digit day and month are accepted and padded, and the missing seconds become 00, so the
    // value fits the full format mask.
    QTest::newRow("date and time, Oracle")
        << date << "<"
        << "7/5/2024 08:30" << lower << true << "\"C\" < TO_DATE('2024-05-07 08:30:00', 'YYYY-MM-DD HH24:MI:SS') ";
    QTest::newRow("ISO date") << date << "="
                              << "2024-05-17" << typed << false << "\"C\" = '2024-05-17' ";
    QTest::newRow("date by a pattern") << date << "Iniciado"
                                       << "2024" << upper << true << "\"C\" LIKE '2024%' ";
    // The date has the right form but does not exist. It must be refused, not rolled over into
    // March.
    QTest::newRow("no such day") << date << "="
                                 << "31/02/2024" << upper << true << "!";
    QTest::newRow("a statement for a date") << date << "="
                                            << "1' OR '1'='1" << upper << false << "!";
    // An empty result is different from a refusal: it tells the caller to leave the condition out
    // and list all rows.
    QTest::newRow("empty: no condition") << whole << "="
                                         << " \t" << upper << true << "";
}

void TestSearch::conditionOfAColumn()
{
    QFETCH(int, type);
    QFETCH(QString, comparison);
    QFETCH(QString, value);
    QFETCH(int, letterCase);
    QFETCH(bool, oracle);
    QFETCH(QString, condition);
    // The call is kept in a lambda because the two branches below expect different things from it:
    // an exception or a text.
    const auto run = [&] {
        return SearchCondition::Condition(
            QStringLiteral("C"), TFieldType(type), comparison, value, SearchCondition::TLetterCase(letterCase),
            oracle ? SqlDialect::Oracle : SqlDialect::Sqlite, TsiLangDispatcher::LanguageLocale(1));
    };
    if (condition == "!")
        QVERIFY_THROWS_EXCEPTION(SearchText::ERefused, run());
    else
        QCOMPARE(run(), condition);
}

void TestSearch::numbersByTheLocale_data()
{
    QTest::addColumn<int>("language"); // of the session: 1 Portuguese, 2 Spanish, 3 English
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number"); // as the statement carries it; "!": refused
    // The values pair what was typed with what the statement must carry. A reading is accepted
    // only if groups and decimals fit the locale fully; a text that fits just in part is refused,
    // not corrected.
    const QList<std::tuple<int, const char *, const char *>> cases{
        // Brazil: a dot groups thousands, a comma marks the decimals
        {1, "2.990", "2990"},
        {1, "2,99", "2.99"},
        {1, "1.000,50", "1000.5"},
        {1, "1.000.000", "1000000"},
        {1, "-1.234,5", "-1234.5"},
        {1, "+12", "12"},
        {1, "2990", "2990"},
        {1, ",5", "0.5"},
        {1, "2,", "2"},
        {1, "2.99", "!"},   // a dot before two digits: no reading of it is sure
        {1, "2.9900", "!"}, // nor before four
        {1, "-0.5", "!"},
        {1, "1234.567", "!"}, // a first group of four digits
        {1, "1.00.000", "!"},
        {1, "1,000.50", "!"}, // the English way
        {1, "1.000,5.0", "!"},
        {1, "2,99,1", "!"},
        {1, "1 000", "!"},
        {1, ".", "!"},
        {1, "1e3", "!"},
        // Spain: as in Brazil
        {2, "2.990", "2990"},
        {2, "1.000,50", "1000.5"},
        {2, "2.99", "!"},
        // United States: a comma groups thousands, a dot marks the decimals
        {3, "2,990", "2990"},
        {3, "2.99", "2.99"},
        {3, "1,000.50", "1000.5"},
        {3, "-0.5", "-0.5"},
        {3, "2,99", "!"},
        {3, "1.000,50", "!"},
    };
    // The language goes into the row name because the same text, "2.99" for one, appears under
    // several languages with different results.
    for (const auto &[language, typed, number] : cases)
        QTest::addRow("%d: %s", language, typed) << language << QString(typed) << QString(number);
}

// One reading of a typed number, by the session's locale: never a guess between two.
void TestSearch::numbersByTheLocale()
{
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, number);
    const auto condition = [&] {
        return SearchCondition::Condition(QStringLiteral("PESO"), TFieldType::Float, QStringLiteral(">"), typed,
                                          SearchCondition::TLetterCase::Upper, SqlDialect::Oracle,
                                          TsiLangDispatcher::LanguageLocale(language));
    };
    if (number != QLatin1String("!")) {
        QCOMPARE(condition(), QStringLiteral("\"PESO\" > ") + number + QLatin1Char(' '));
        return;
    }
    QString message;
    // Catching by hand gives access to the message. If nothing is thrown, it stays empty and the
    // comparison below fails; another kind of exception goes on to Qt Test.
    try {
        condition();
    } catch (const SearchText::ERefused &e) {
        message = e.Message();
    }
    // The example in the message must itself be readable in the user's locale, or following it
    // would lead to another refusal.
    const QString example = language == 3 ? QStringLiteral("1,000.50") : QStringLiteral("1.000,50");
    QCOMPARE(message, QStringLiteral("Informe um número para pesquisar a coluna PESO (por exemplo %1).").arg(example));
}

void TestSearch::numbersBySessionLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rows"); // codes above the number; -1: refused
    QTest::newRow("Portuguese, a thousands dot") << 1 << "2.990" << 10;
    // Read as 2.99, the condition lets through codes 3 to 3000, which are 2998. Had the comma been
    // taken for a thousands mark, 299 would have left 2701.
    QTest::newRow("Portuguese, a decimal comma") << 1 << "2,99" << 2998;
    QTest::newRow("Portuguese, a dot before two digits") << 1 << "2.99" << -1;
    QTest::newRow("Spanish, a thousands dot") << 2 << "2.990" << 10;
    QTest::newRow("English, a thousands comma") << 3 << "2,990" << 10;
    QTest::newRow("English, a decimal point") << 3 << "2.99" << 2998;
    QTest::newRow("English, a comma before two digits") << 3 << "2,99" << -1;
}

// The session's language decides how the lookups read a number the user typed.
void TestSearch::numbersBySessionLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(int, rows);
    TsiLangDispatcher *session = DataModule_Library->siLangDispatcher_Main;
    session->SetActiveLanguage(language);
    // The language belongs to the shared session. The guard resets it even when a failed check
    // returns early, so later tests do not read numbers in the wrong way.
    const auto restore = qScopeGuard([session] { session->SetActiveLanguage(1); });
    QStringList messages;
    Dialogs::SetHandler([&](const Dialogs::Request &r) {
        messages << r.text;
        return int(Dialogs::Ok);
    });
    const int found = searchBySecondDialog(kFornecedores, 1, 7, typed).found; // CODIGO > typed
    // One message is expected, and just its beginning is compared, because the example at its end
    // varies with the language.
    if (rows < 0) {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Informe um número para pesquisar a coluna CODIGO")),
                 qPrintable(messages[0]));
        QCOMPARE(found, 3000); // nothing was searched
    } else {
        QVERIFY(messages.isEmpty());
        QCOMPARE(found, rows);
    }
}

void TestSearch::datesComparedAsDates_data()
{
    QTest::addColumn<int>("operador"); // 1-based: Contendo, Iniciado, Finalizado, =, <, <=, >, >=, <>
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rows");
    // every carcass of the demo was slaughtered on 17 May 2024
    QTest::newRow("on the day") << 4 << "17/05/2024" << 4;
    QTest::newRow("after the day") << 7 << "17/05/2024" << 0;
    QTest::newRow("before the next day") << 5 << "18/05/2024" << 4;
    // The text must be read as 9 April, day first: as 4 September it would give 0 rows. Compared
    // as plain text it would give 0 too, since "2024-05-17" sorts before "9/4/2024".
    QTest::newRow("from a day in another month") << 8 << "9/4/2024" << 4;
}

void TestSearch::datesComparedAsDates()
{
    QFETCH(int, operador);
    QFETCH(QString, typed);
    // Column 2 is DATA_ABATE. The aliases matter, because the condition is put on the columns of
    // the view around this statement.
    const int found = searchBySecondDialog(
                          QStringLiteral("select id_carcaca \"ID\", data_abate \"DATA_ABATE\" from talma_pec.carcaca"),
                          2, operador, typed)
                          .found;
    QTEST(found, "rows");
}

// The condition and the order have separate places in the statement, so changing one must leave
// the other. The steps are search, search again, sort, search again, with the lines recorded on
// the way.
void TestSearch::searchAndSortKeepEachOther()
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    QStringList afterSecondSearch;
    QStringList afterSort;
    QStringList afterSearchAgain;
    QString first;
    ModalAnswer answer([&](QWidget *) {
        f->Word_Search->setText(QStringLiteral("ana"));
        f->B_Pesquisa->click();
        f->Word_Search->setText(QStringLiteral("joaquim"));
        f->B_Pesquisa->click();
        afterSecondSearch = f->Query->SQL().Lines();
        ClickTitle(f->DBGrid1, 0);
        afterSort = f->Query->SQL().Lines();
        f->Word_Search->setText(QStringLiteral("d'a"));
        f->B_Pesquisa->click();
        afterSearchAgain = f->Query->SQL().Lines();
        f->Query->First();
        first = f->Query->FieldByName(QStringLiteral("NOME")).AsString();
        f->B_Cancela->click();
    });
    f->Open(kFornecedores, 1, 2, 1, pgWordSearch);
    const QString joaquim = QStringLiteral("WHERE Upper(\"NOME\") LIKE Upper('%joaquim%') ");
    // Just the second condition is left: a new search replaces the earlier one and does not add to
    // it.
    QCOMPARE(afterSecondSearch, QStringList({"SELECT * FROM (", kFornecedores, ")", "/* Clausula WHERE */", joaquim,
                                             "/* Clausula ORDER BY */"}));
    QCOMPARE(afterSort, QStringList({"SELECT * FROM (", kFornecedores, ")", "/* Clausula WHERE */", joaquim,
                                     "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    QCOMPARE(afterSearchAgain, QStringList({"SELECT * FROM (", kFornecedores, ")", "/* Clausula WHERE */",
                                            "WHERE Upper(\"NOME\") LIKE Upper('%d''a%') ", "/* Clausula ORDER BY */",
                                            "ORDER BY \"CODIGO\""}));
    QCOMPARE(first, QStringLiteral("João D'Almeida")); // code 2: the sort survived the search
}

void TestSearch::noColumnFailsAtTheDatabase()
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    QString technical;
    bool stillOpen = false;
    bool columnSelected = true;
    ModalAnswer answer([&](QWidget *modal) {
        // The handler is entered a second time while the click on the search button is still
        // running, because the error form opens its own modal loop. It has to be closed here
        // before the outer call can go on to its last lines.
        if (modal == F_Erro) {
            technical = F_Erro->MensagemTecnica();
            F_Erro->SpeedButton1->click();
            return;
        }
        columnSelected = f->ComboBox1->currentIndex() >= 0;
        f->Word_Search->setText(QStringLiteral("ana"));
        f->B_Pesquisa->click();
        stillOpen = f->isVisible();
        f->B_Cancela->click();
    });
    // Field 0 is below the 1-based range and leaves the column list without a selection, which the
    // search does not catch by itself.
    f->Open(kFornecedores, 1, 0, 1, pgWordSearch);
    QVERIFY(!columnSelected);
    // The order matters: the lookup shows first and the error form on top of it, once.
    QCOMPARE(answer.Answered(), QStringList({"F_PesquisaGlobal2", "F_Erro"}));
    QVERIFY(!technical.isEmpty());
    // A failed search must not close the dialog, so the user can choose a column and try again.
    QVERIFY(stillOpen);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestSearch::singleStyleHidesSearch()
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    bool panelShown = true;
    bool buttonShown = true;
    bool searchEnabled = true;
    QStringList lines;
    ModalAnswer answer([&](QWidget *) {
        activate(f);
        panelShown = f->Panel1->isVisible();
        buttonShown = f->B_Pesquisa->isVisible();
        searchEnabled = f->Pesquisar1->isEnabled();
        // The key is sent even though the search area is hidden, as hiding the button alone would
        // not switch off its shortcut.
        key(f->DBGrid1, Qt::Key_F3);
        lines = f->Query->SQL().Lines();
        // Row index 1 is supplier 2 under the caller's order, and Open returns its name because
        // column 2 was asked for.
        f->DBGrid1->setCurrentIndex(f->DBGrid1->QueryModel()->index(1, 0));
        f->B_OK->click();
    });
    QCOMPARE(f->Open(kFornecedores + QStringLiteral(" order by codigo_fornecedor"), 2, 1, 1, pgSingle).toString(),
             QStringLiteral("João D'Almeida"));
    QVERIFY(!panelShown && !buttonShown && !searchEnabled);
    QCOMPARE(lines.size(), 5); // F3 searched nothing
}

void TestSearch::keysOfTheSecondDialog()
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    bool focusInEdit = false;
    bool gridAfterEnter = false;
    int rowsAfterEnter = -1;
    int rowsAfterF3 = -1;
    {
        // The inner block ends this answer's life before the next one is created, so the second
        // opening is not handled by both.
        ModalAnswer answer([&](QWidget *) {
            activate(f);
            focusInEdit = f->Word_Search->hasFocus();
            f->Word_Search->setText(QStringLiteral("joaquim"));
            key(f->Word_Search, Qt::Key_Return); // searches, then moves to the grid
            gridAfterEnter = f->DBGrid1->hasFocus();
            rowsAfterEnter = f->Query->RecordCount();
            // Setting the text does not move the focus, which stays in the grid. F3 is therefore
            // tried from outside the search area.
            f->Word_Search->setText(QStringLiteral("zzz"));
            key(f->DBGrid1, Qt::Key_F3); // F3 anywhere searches
            rowsAfterF3 = f->Query->RecordCount();
            key(f->DBGrid1, Qt::Key_Escape); // Esc anywhere cancels
        });
        QVERIFY(f->Open(kFornecedores, 1, 2, 1, pgWordSearch).isNull());
        QVERIFY(focusInEdit);
        QVERIFY(gridAfterEnter);
        QCOMPARE(rowsAfterEnter, 150);
        QCOMPARE(rowsAfterF3, 0);
    }

    // Enter in the grid accepts the current row
    ModalAnswer accept([&](QWidget *) {
        activate(f);
        f->DBGrid1->setFocus();
        // Row index 3 is supplier 4 under this order, and column 1 of the result request gives its
        // code.
        f->DBGrid1->setCurrentIndex(f->DBGrid1->QueryModel()->index(3, 1));
        key(f->DBGrid1, Qt::Key_Return);
    });
    QCOMPARE(f->Open(kFornecedores + QStringLiteral(" order by codigo_fornecedor"), 1, 2, 1, pgWordSearch).toInt(), 4);
}

void TestSearch::largeListOpensLazily()
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    bool allRead = true;
    int shown = 0;
    ModalAnswer answer([&](QWidget *) {
        // Read before anything asks for a row count, as RecordCount on this list reports all 3000
        // rows and could read them to do so.
        allRead = f->Query->AllFetched();
        shown = f->DBGrid1->QueryModel()->rowCount();
        f->B_Cancela->click();
    });
    f->Open(kFornecedores, 1, 2, 1, pgWordSearch);
    QVERIFY(!allRead);
    QVERIFY(shown > 0 && shown <= 1 + TQueryModel::BatchSize); // the row read at opening and one batch
}

void TestSearch::ctrlEndReachesTheLastRow()
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    int readBefore = 0, current = -1, shown = 0;
    QString code;
    bool visible = false;
    ModalAnswer answer([&](QWidget *) {
        activate(f);
        TDBGrid *grid = f->DBGrid1;
        grid->setFocus();
        // Kept to prove that the key did the reading: had all 3000 rows been there already,
        // reaching the end would show nothing.
        readBefore = f->Query->FetchedRows();
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        current = f->Query->RecNo();
        code = f->Query->FieldByName(QStringLiteral("CODIGO")).AsString();
        shown = grid->QueryModel()->rowCount();
        // The current cell has to be the row the query stands on and lie wholly inside the
        // viewport, so a grid that moved its cursor without scrolling would fail.
        visible = grid->currentIndex().row() == current &&
                  grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex()));
        f->B_Cancela->click();
    });
    f->Open(kFornecedores + QStringLiteral(" order by codigo_fornecedor"), 1, 2, 1, pgWordSearch);
    QVERIFY(readBefore < 3000);
    // RecNo counts from 0 here, so the last of 3000 rows is 2999 while its code is 3000.
    QCOMPARE(current, 2999);
    QCOMPARE(code, QStringLiteral("3000"));
    QCOMPARE(shown, 3000);
    QVERIFY(visible);
}

void TestSearch::columnsFitTheFirstScreenful()
{
    // the tenth row holds the widest value of the first screenful; row 200 a wider one, far below it
    const QString wide = QStringLiteral("Fazenda com o nome mais comprido do primeiro quadro");
    const QString wider = wide + QStringLiteral(", e outro tanto que só se vê rolando muito a lista");
    // The values are made up by a CASE on the code, so the test controls exactly which row is how
    // wide: row 10, row 200, and "x" in the others. The order by code fixes their places.
    const QString sql = QStringLiteral("select codigo_fornecedor \"CODIGO\", case codigo_fornecedor when 10 then '%1' "
                                       "when 200 then '%2' else 'x' end \"FAZENDA\" from talma_pec.fornecedor_gado "
                                       "where codigo_fornecedor <= 300 order by 1")
                            .arg(wide, wider);
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    int width = 0, wideText = 0, widerText = 0;
    ModalAnswer answer([&](QWidget *) {
        TDBGrid *grid = f->DBGrid1;
        width = grid->columnWidth(1);
        // Measured in the grid's own font, so the check holds whatever font the platform picks.
        wideText = grid->fontMetrics().horizontalAdvance(wide);
        widerText = grid->fontMetrics().horizontalAdvance(wider);
        f->B_Cancela->click();
    });
    f->Open(sql, 1, 2, 1, pgWordSearch);
    QVERIFY2(width >= wideText, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(wideText)));
    // The upper limit shows that row 200 was not taken into account when the dialog opened.
    QVERIFY(width < widerText);
}

void TestSearch::columnsWidenIntoTheRoom_data()
{
    QTest::addColumn<int>("repeats"); // how long row 200's value is: the first screenful's widest, repeated
    QTest::addColumn<bool>("whole");  // shown whole, or its column reaches the grid's edge
    // Once gives a text slightly longer than the first screenful's widest; four times gives one
    // that cannot fit beside the first column.
    QTest::newRow("room for it") << 1 << true;
    QTest::newRow("more than the room") << 4 << false;
}

// A longer value scrolled into view widens its column into the room the grid has right of its
// columns (it showed cut while the grid had room), never past the grid's edge.
void TestSearch::columnsWidenIntoTheRoom()
{
    QFETCH(int, repeats);
    QFETCH(bool, whole);
    const QString wide = QStringLiteral("Fazenda do primeiro quadro");
    const QString longer = (wide + QStringLiteral(", ")).repeated(repeats) + QStringLiteral("e mais um pouco");
    const QString sql = QStringLiteral("select codigo_fornecedor \"CODIGO\", case codigo_fornecedor when 10 then '%1' "
                                       "when 200 then '%2' else 'x' end \"FAZENDA\" from talma_pec.fornecedor_gado "
                                       "where codigo_fornecedor <= 300 order by 1")
                            .arg(wide, longer);
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    int before = 0, after = 0, needed = 0, columns = 0, room = 0;
    ModalAnswer answer([&](QWidget *) {
        TDBGrid *grid = f->DBGrid1;
        before = grid->columnWidth(1);
        // Row index 199 is the row with code 200. The width is read before and after this call, so
        // a change can come only from the scrolling.
        grid->scrollTo(grid->model()->index(199, 1));
        after = grid->columnWidth(1);
        // the delegate's text margins, as it elides
        needed = grid->fontMetrics().horizontalAdvance(longer) +
                 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        // The header's length is the width of the columns together, to be compared with the
        // visible width of the grid.
        columns = grid->horizontalHeader()->length();
        room = grid->viewport()->width();
        f->B_Cancela->click();
    });
    f->Open(sql, 1, 2, 1, pgWordSearch);
    // The long value must not fit at opening, or the widening would have nothing to show.
    QVERIFY(before < needed);
    if (whole)
        QVERIFY2(after >= needed && columns <= room, qPrintable(QStringLiteral("%1 < %2").arg(after).arg(needed)));
    else
        QCOMPARE(columns, room);
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestSearch)
#include "test_search.moc"
