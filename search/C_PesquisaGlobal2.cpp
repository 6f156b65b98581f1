/*
 * Wraps the caller's SELECT in an inline view, lists it, and narrows or sorts it by editing the
 * query text between marker lines. Open writes the text, runs it, notes the column types and fills
 * the lists before showing the dialog. A search goes from B_PesquisaClick through WriteCondition,
 * CheckedConditions and Conditions to WriteWhere, and then reopens the query. WriteCondition and
 * Conditions are virtual, so a derived dialog can change what is written while keeping the rest of
 * that path.
 */
#include "search/C_PesquisaGlobal2.h"

#include "forms/Hourglass.h"
#include "platform/app/LangDispatcher.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/ui/GrowToText.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TDBGrid.h"
#include "search/SearchCondition.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

namespace {

QRadioButton *caseButton(QWidget *parent, const QString &name, const QString &caption, int left)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    QFont f(QStringLiteral("Tahoma"), 7);
    f.setBold(true);
    r->setFont(f);
    r->setGeometry(left, 29, 95, 17);
    return r;
}

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : TF_PesquisaBase(parent), ComboBox1(new TComboBox(Panel1)), ComboBox2(new TComboBox(Panel1)),
      RadioMaiuscula(caseButton(Panel1, QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"), 8)),
      RadioMinuscula(caseButton(Panel1, QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"), 105)),
      RadioIdentico(caseButton(Panel1, QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"), 202))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(705, 440);
    SetKeyPreview(true);
    AlignLayout()->SetSize(Panel1, 51);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(8, 4, 145, 21);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(157, 4, 81, 21);
    QFont bold = ComboBox2->font();
    bold.setBold(true);
    ComboBox2->setFont(bold);
    // The order of the entries is the numbering of DefaultOperator (1 is Contendo, 4 is =), and
    // their texts are what Conditions passes on as the operator, so neither can change alone.
    ComboBox2->addItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")});
    Word_Search->setGeometry(242, 4, 196, 21);
    // The right edges of button and edit meet at 348 + 90 = 242 + 196 = 438; adding the result of
    // Row moves the button along when the row widens.
    B_Pesquisa->move(348 + GrowToText::Row({ComboBox1, ComboBox2, Word_Search}), 24);
    GrowToText::Row({RadioMaiuscula, RadioMinuscula, RadioIdentico});
    RadioMaiuscula->setChecked(true);
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);

    // the form's menu: F3 and Esc anywhere, Enter accepts in the grid; in the search area Enter searches
    PopupMenu = PopupMenu1;
    // OK1 keeps its grid-only context, because an Enter valid in the whole window would clash with
    // that of Localizar1 in Panel1.
    Pesquisar1->setShortcutContext(Qt::WindowShortcut);
    Cancela1->setShortcutContext(Qt::WindowShortcut);
    Localizar1 =
        MenuItem(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"), Qt::Key_Return, Panel1);
    OnClick(Localizar1, [this] { Localizar1Click(Localizar1); });
    DBGrid1->OnTitleClick = [this](TDBGridColumn *column) { DBGrid1TitleClick(column); };
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    Query->Close();
    // Each marker is an entry of its own, so that later edits can find and replace whole lines
    // without touching the caller's SELECT.
    Query->SQL().Assign({QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), SqlClauses::WhereMarker,
                         SqlClauses::OrderByMarker});
    const auto close = qScopeGuard([this] { Query->Close(); });
    // The first listing has no condition, whatever text the edit still holds from an earlier use.
    Query->Open();
    // Needs the open query, and must come before the user can search, since Conditions looks the
    // types up.
    NoteColumnTypes();
    const bool search = Style == pgWordSearch;
    B_Pesquisa->setVisible(search);
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    if (search) {
        ComboBox1->clear();
        for (int i = 0; i < Query->FieldCount(); ++i)
            ComboBox1->addItem(Query->Fields(i).FieldName());
        // a position outside a list leaves it with no selection
        ComboBox1->setCurrentIndex(DefaultField - 1 < ComboBox1->count() ? DefaultField - 1 : -1);
        // With nine comparisons, 9 selects the last entry, while 10 fails the test (9 < 9) and
        // selects none.
        ComboBox2->setCurrentIndex(DefaultOperator - 1 < ComboBox2->count() ? DefaultOperator - 1 : -1);
    }
    if (ShowModal() != mrOk)
        return QVariant();
    return Query->Fields(ResultField - 1).Value();
}

void TF_PesquisaGlobal2::FormShow(QObject *)
{
    // isVisibleTo asks whether the edit would show once the form does, so it is false when Open
    // has hidden Panel1.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

QString TF_PesquisaGlobal2::Predicado(const QString &operador, const QString &valor)
{
    return SearchCondition::Predicate(operador, valor);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject *)
{
    THourglass hourglass;
    // A refused text throws here, before the statement is changed and before the query is opened
    // again.
    WriteCondition();
    Query->Open();
}

// Cleared first because one dialog serves different queries in turn. Where two columns share a
// name, the later one's type is kept.
void TF_PesquisaGlobal2::NoteColumnTypes()
{
    m_types.clear();
    for (int i = 0; i < Query->FieldCount(); ++i)
        m_types.insert(Query->Fields(i).FieldName(), Query->Fields(i).DataType());
}

QStringList TF_PesquisaGlobal2::Conditions()
{
    using SearchCondition::TLetterCase;
    const TLetterCase letterCase = RadioMaiuscula->isChecked()   ? TLetterCase::Upper
                                   : RadioMinuscula->isChecked() ? TLetterCase::Lower
                                                                 : TLetterCase::AsTyped;
    // Without a registered database of that name the condition is written in the Oracle dialect.
    TDatabase *database = TDatabase::Find(Query->DatabaseName);
    const QString column = ComboBox1->currentText();
    const QString condition = SearchCondition::Condition(
        column, m_types.value(column, TFieldType::Unknown), ComboBox2->currentText(), Word_Search->text(), letterCase,
        database ? database->Dialect() : SqlDialect::Oracle, TsiLangDispatcher::SessionLocale());
    // An empty list makes WriteWhere write no WHERE at all, so an empty search text brings back
    // every row.
    return condition.isEmpty() ? QStringList() : QStringList{condition};
}

QStringList TF_PesquisaGlobal2::CheckedConditions()
{
    try {
        return Conditions();
    } catch (const SearchText::ERefused &e) {
        RefuseText(e.Message());
    }
}

// Traced on the text Open writes: the markers are entries 3 and 4, so one deletion takes the old
// marker, and the new marker and condition become 3 and 4, with the ORDER BY marker at 5. The next
// search finds w = 3 and o = 5 and deletes two entries, the marker and the old condition. Deleting
// always at w works because the following lines move up, and o keeps its old value as the bound.
void TF_PesquisaGlobal2::WriteWhere(const QStringList &conditions)
{
    TStrings &sql = Query->SQL();
    int w = SqlClauses::LastLineContaining(sql, SqlClauses::WhereMarker);
    const int o = SqlClauses::LastLineContaining(sql, SqlClauses::OrderByMarker);
    if (w < 0)
        w = o < 0 ? sql.Count() : o; // a text without its WHERE marker gets one before the ordering
    // the WHERE marker and an earlier condition go; the ORDER BY marker and what follows stay
    for (int i = 0; i < o - w; ++i)
        sql.Delete(w);
    sql.Insert(w, SqlClauses::WhereMarker);
    // The conditions are joined without parentheses, so one that contains an OR has to bring its
    // own.
    if (!conditions.isEmpty())
        sql.Insert(w + 1, QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND ")));
}

// The conditions are complete before WriteWhere starts, so a refusal cannot leave the text half
// edited.
void TF_PesquisaGlobal2::WriteCondition() { WriteWhere(CheckedConditions()); }

void TF_PesquisaGlobal2::Localizar1Click(QObject *)
{
    B_Pesquisa->click();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(TDBGridColumn *Column)
{
    THourglass hourglass;
    TStrings &sql = Query->SQL();
    // Removing everything from the marker to the end drops the previous sort; the lines above
    // stay, so a search condition survives sorting.
    const int last = SqlClauses::LastLineContaining(sql, SqlClauses::OrderByMarker);
    if (last >= 0)
        while (sql.Count() > last)
            sql.Delete(sql.Count() - 1);
    SqlClauses::AppendOrderBy(sql, Column->FieldName);
    Query->Open();
}
