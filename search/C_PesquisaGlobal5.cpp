/*
 * Extends the second lookup dialog with a tool-bar search that accepts a single hit by itself.
 * Open writes the same marked query text plus an optional first sort, and Tag carries the chosen
 * style to FormShow. B_Localiza, F3 and Enter in the edit all end in B_LocalizaClick, which runs
 * the inherited search, counts the rows and lets ApplyCount decide. QueryAfterOpen hides ROWID
 * after each opening of the query, and eventFilter keeps Enter in the edit apart from the Enter
 * that accepts.
 */
#include "search/C_PesquisaGlobal5.h"

#include "forms/Glyphs.h"
#include "platform/AsciiCase.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/TQuery.h"
#include "platform/ui/GrowToText.h"
#include "platform/ui/TDBGrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {

// The caller must have checked that the event is a key event, since the cast itself checks
// nothing.
bool isEnter(QEvent *event)
{
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// ToolBar2 and ToolButton2 point to the base dialog's own objects, so a change through either name
// affects the same control.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : TF_PesquisaGlobal2(parent), ToolBar2(ToolBar1), ToolButton2(ToolButton1),
      Panel2(new TPanel(ToolBar1, QStringLiteral("Panel2"))),
      B_Localiza(new TSpeedButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"))),
      m_casePanel(new TPanel(Panel1, QString()))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);

    // tool bar: OK, Cancela, the divider, a rule, then the search (no search button in the search area)
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    B_OK->setMinimumWidth(65);
    B_Cancela->setMinimumWidth(65);
    Panel2->setFixedSize(1, 26);
    // Each insertion names the control before it, so Panel2 has to be in the bar before B_Localiza
    // can follow it.
    ToolBar2->InsertAfter(ToolButton2, Panel2);
    ToolBar2->InsertAfter(Panel2, B_Localiza);
    B_Localiza->SetHint(QStringLiteral("Localiza um registro"), false); // the form shows no hints
    // a picture above the caption, as its neighbours have, so the captions stand on one line
    B_Localiza->SetGlyph(Glyphs::Pesquisa());
    // The edit starts empty; Word_SearchChange enables the button once it holds text.
    B_Localiza->setEnabled(false);
    B_Pesquisa->setVisible(false);

    // search area: the column, comparison and value in a row, the case buttons stacked at the right
    AlignLayout()->SetSize(Panel1, 54);
    // Switches off the custom menu the base set on Panel1; PopupMenu2 now opens from the edit
    // alone.
    Panel1->setContextMenuPolicy(Qt::DefaultContextMenu);
    QFont normal = ComboBox2->font();
    normal.setBold(false);
    ComboBox2->setFont(normal);
    // the row again, lower, its comparison list fitted to its lighter font
    ComboBox1->setGeometry(8, 16, 145, 21);
    ComboBox2->setGeometry(157, 16, 81, 21);
    Word_Search->setGeometry(242, 16, 196, 21);
    // The order differs from the second dialog's: DefaultOperator 1 means Iniciado here and
    // Contendo there, while 4 to 9 agree.
    ComboBox2->clear();
    ComboBox2->addItems({QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")});
    GrowToText::Row({ComboBox1, ComboBox2, Word_Search});
    int top = 3;
    // The tops are 3, 19 and 35, so the last button ends at 51, inside the area's 54. All three
    // move to the same parent, which keeps them mutually exclusive.
    for (QRadioButton *radio : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) {
        radio->setParent(m_casePanel);
        radio->setGeometry(4, top, 84, 16);
        GrowToText::Grow(radio);
        top += 16;
    }
    // Measured after the loop because CaseButtonsWidth reads the new x of 4: a caption needing 100
    // gives 4 + 100 + 2 = 106, while one needing 84 or less stays at 90.
    Panel1->Align(m_casePanel, TAlign::Right, qMax(90, CaseButtonsWidth()));
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });
    Word_Search->installEventFilter(this);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this] { Application->Guard(Word_Search, [this] { Word_SearchChange(Word_Search); }); });

    // menus: Enter accepts everywhere but in the search edit, where it searches (eventFilter)
    Pesquisar1->setText(QStringLiteral("&Localizar"));
    Localizar1->setText(QStringLiteral("Localizar"));
    // OK1 is about to take Enter for the whole window; a second live Enter in Panel1 would make
    // the key ambiguous to Qt.
    Panel1->removeAction(Localizar1);
    for (QAction *item : {Pesquisar1, OK1, Cancela1}) {
        item->setShortcutContext(Qt::WindowShortcut);
        addAction(item);
    }
    OnClick(B_Localiza, [this] { B_LocalizaClick(B_Localiza); });
    OnClick(Pesquisar1, [this] { Pesquisar1Click(Pesquisar1); });
    // Localizar1Click is not virtual, so the handler set by the base constructor calls the base
    // version; this dialog's own has to be assigned here.
    OnClick(Localizar1, [this] { Localizar1Click(Localizar1); });
    Query->AfterOpen = [this](TQuery *dataSet) { QueryAfterOpen(dataSet); };
}

int TF_PesquisaGlobal5::CaseButtonsWidth() const
{
    int width = 0;
    for (QRadioButton *radio : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        width = qMax(width, radio->x() + GrowToText::Width(radio));
    return width + 2;
}

QStringList TF_PesquisaGlobal5::ColumnNames() const
{
    QStringList names;
    for (int i = 0; i < Query->FieldCount(); ++i)
        names << Query->Fields(i).FieldName();
    return names;
}

// With the columns ROWID, CODIGO, NOME and defaultField 3, entry 2 (NOME) is selected and becomes
// entry 1 when ROWID goes. The selection is made before the removal because defaultField counts
// ROWID. With defaultField 1 the removal would let Qt select a neighbour, so the selection is
// cleared.
void TF_PesquisaGlobal5::fillColumnList(int defaultField)
{
    const QStringList names = ColumnNames();
    ComboBox1->clear();
    ComboBox1->addItems(names);
    int rowid = -1;
    for (int i = 0; i < names.size(); ++i)
        if (UpperAsciiOnly(names[i]) == QLatin1String("ROWID"))
            rowid = i;
    ComboBox1->setCurrentIndex(defaultField - 1); // outside the list: no selection
    if (rowid >= 0) {
        // the entry preselected stays selected; ROWID preselected leaves none
        const bool chosen = ComboBox1->currentIndex() == rowid;
        ComboBox1->removeItem(rowid);
        if (chosen)
            ComboBox1->setCurrentIndex(-1);
    }
}

// This hides the five-argument Open of the second dialog without overriding it: a call through a
// pointer to that class runs the other version.
QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    Query->Close();
    Query->SQL().Assign({QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), SqlClauses::WhereMarker,
                         SqlClauses::OrderByMarker});
    // The sort stands below the ORDER BY marker, so a search leaves it in place and a title click
    // replaces it.
    if (!OrderField.isEmpty())
        Query->SQL().Add(QStringLiteral("ORDER BY ") + SqlClauses::QuotedName(SearchText::Trim(OrderField)));
    const auto closeQuery = qScopeGuard([this] { Query->Close(); });
    Query->Open();
    NoteColumnTypes();
    const bool search = Style == pgWordSearch;
    B_Localiza->setVisible(search);
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    if (search) {
        fillColumnList(DefaultField);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    // Must be set before ShowModal, because FormShow reads it to place the focus.
    Tag = search ? 1 : 0;
    const int result = ShowModal();
    // Comes before the result is read, so an error raised here replaces the return value; the
    // guard still closes the query.
    Application->RethrowPending();
    return result == mrOk ? Query->Fields(ResultField - 1).Value() : QVariant();
}

void TF_PesquisaGlobal5::FormShow(QObject *)
{
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll(); // typing replaces the previous search
    } else {
        DBGrid1->setFocus();
    }
}

// A refused text throws out of the search, so the rows of the previous listing are not counted as
// its result.
TResultCount TF_PesquisaGlobal5::SearchAndCount()
{
    B_PesquisaClick(B_Localiza);
    return CountResult(*Query);
}

// A count that is neither One nor Several returns normally and leaves the dialog open.
void TF_PesquisaGlobal5::ApplyCount(TResultCount count)
{
    if (count == TResultCount::One)
        B_OK->click();
    else if (count == TResultCount::Several)
        throw EAbort(); // the user picks one, starting on the first
}

// Virtual, and also called by Pesquisar1Click and Localizar1Click, so an override changes the
// button, F3 and Enter together.
void TF_PesquisaGlobal5::B_LocalizaClick(QObject *) { ApplyCount(SearchAndCount()); }

// A search by a key runs also while the button is disabled.
void TF_PesquisaGlobal5::Pesquisar1Click(QObject *) { B_LocalizaClick(B_Localiza); }

void TF_PesquisaGlobal5::Localizar1Click(QObject *)
{
    // A guard because ApplyCount throws when several rows are found, just when the user needs the
    // grid. After a single hit the dialog may already be hidden, hence the visibility test.
    const auto toGrid = qScopeGuard([this] {
        if (isVisible())
            DBGrid1->setFocus();
    });
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject *) { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

// ROWID is hidden in the grid only and stays in the query, so ResultField still counts it and can
// return it.
void TF_PesquisaGlobal5::QueryAfterOpen(TQuery *)
{
    for (TDBGridColumn *column : DBGrid1->Columns())
        if (UpperAsciiOnly(column->FieldName) == QLatin1String("ROWID"))
            DBGrid1->setColumnHidden(column->Index(), true);
}

bool TF_PesquisaGlobal5::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the search edit belongs to its menu: search, then go to the grid
    if (watched == Word_Search && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        isEnter(event)) {
        // Accepting the ShortcutOverride makes Qt deliver Enter as a key press instead of firing
        // OK1, which would accept the current row. The key press that follows starts the search,
        // and returning true keeps it from the edit.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            Localizar1->trigger();
        return true;
    }
    return TF_PesquisaGlobal2::eventFilter(watched, event);
}
