/*
 * Runs one modal search over a SELECT supplied by the caller and turns the picked row or the
 * ticked rows into a list of texts. Open prepares the grid, check boxes and search lists from
 * parametrosPesquisa, shows the dialog, then reads the answer while Query is still open. A search
 * goes through WriteCondition, which rebuilds the statement and adds the typed and active-flag
 * conditions. Whether pnlAtivo is hidden is the shared state that tells the methods if the flag
 * counts. The parameters have to be filled before each Open, because they are back at their
 * defaults once it returns a result.
 */
#include "search/C_PesquisaGlobal5Report.h"

#include "forms/Glyphs.h"
#include "platform/app/Dialogs.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/TQuery.h"
#include "platform/ui/GrowToText.h"
#include "platform/ui/TcxGridDBTableView.h"
#include "search/ActiveFilter.h"
#include "search/SearchColumns.h"
#include "search/Selection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

const QString kSel = QStringLiteral("SEL");
// Must equal the number of columns the constructor creates: the tick column, nine result columns
// and the active flag. prepareColumns indexes the view from 0 to 10 with it, and the cell drawing
// takes the flag from the last one.
constexpr int kGridColumns = 11;
const QColor kSelectedColor(10, 36, 106);

// The buttons are 28 wide, so the left positions 4, 32 and 60 used below set them edge to edge.
TSpeedButton *pictureButton(QWidget *parent, const QString &name, const QString &hint, const QIcon &glyph, int left)
{
    auto *b = new TSpeedButton(parent, name, QString(), QSize(28, 27));
    b->SetHint(hint, true);
    b->setIcon(glyph);
    b->setIconSize(QSize(12, 12));
    b->move(left, 0);
    return b;
}

} // namespace

// Members are initialised in the order the class declares them, so each panel has to be declared
// before the controls that take it as parent. grdColunSelecionado is created here, ahead of the
// columns made in the body, which gives it index 0.
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent)
    : TF_PesquisaGlobal5(parent), Panel3(m_casePanel), Panel4(new TPanel(Panel1, QStringLiteral("Panel4"))),
      Panel5(new TPanel(Panel4, QStringLiteral("Panel5"))), pnlAtivo(new TPanel(Panel4, QStringLiteral("pnlAtivo"))),
      chkAtivos(new QCheckBox(QStringLiteral("Ativos"), pnlAtivo)),
      chkInativos(new QCheckBox(QStringLiteral("Inativos"), pnlAtivo)),
      pnlMultiplasSelecao(new TPanel(this, QStringLiteral("pnlMultiplasSelecao"))),
      b_SelecionarTodos(pictureButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"),
                                      QStringLiteral("Selecionar Todos"), Glyphs::SelecionarTodos(), 4)),
      b_DesmarcarTodos(pictureButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"),
                                     QStringLiteral("Desmarcar Todos"), Glyphs::DesmarcarTodos(), 32)),
      b_InverterSelecao(pictureButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"),
                                      QStringLiteral("Inverter Seleção"), Glyphs::InverterSelecao(), 60)),
      cxGrid1(new TPanel(this, QStringLiteral("cxGrid1"))),
      cxGrid1DBTableView1(new TcxGridDBTableView(cxGrid1, QStringLiteral("cxGrid1DBTableView1"))),
      grdColunSelecionado(cxGrid1DBTableView1->CreateColumn(QStringLiteral("grdColunSelecionado")))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    resize(526, 380);
    // the rows show in the grid suite's view, with its tick column, instead of the data grid
    delete DBGrid1;
    // The inherited pointer must not stay on the deleted grid; code that reads DBGrid1 from here
    // on gets the tick view.
    DBGrid1 = cxGrid1DBTableView1;
    cxGrid1DBTableView1->SetDataSource(DataSource1);

    // the search area: case buttons at the right, the search row over the active filter at the left
    AlignLayout()->SetSize(Panel1, 57);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    const int caseWidth = qMax(87, CaseButtonsWidth());
    Panel1->Layout()->SetSize(Panel3, caseWidth);
    Panel1->Align(Panel4, TAlign::Client);
    Panel4->Align(Panel5, TAlign::Top, 35);
    Panel4->Align(pnlAtivo, TAlign::Top, 22);
    int left = 8;
    for (QWidget *w : std::initializer_list<QWidget *>{ComboBox1, ComboBox2, Word_Search}) {
        w->setParent(Panel5);
        // The move has to follow setParent, which puts a widget at the origin of its new parent.
        w->move(left, 8);
        left += w->width() + 4;
    }
    // lists grown to their texts push the row right: the form widens as much, clear of the case buttons
    resize(qMax(width(), Word_Search->geometry().right() + 1 + 4 + caseWidth), height());
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setGeometry(8, 2, 70, 17);
    chkAtivos->setChecked(true);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    chkInativos->setGeometry(84, 2, 70, 17);
    GrowToText::Row({chkAtivos, chkInativos});

    Align(pnlMultiplasSelecao, TAlign::Bottom, 25);
    Align(cxGrid1, TAlign::Client);
    cxGrid1->Align(cxGrid1DBTableView1, TAlign::Client);

    TcxGridDBTableView *view = cxGrid1DBTableView1;
    grdColunSelecionado->Kind = TcxGridDBColumn::TKind::CheckBox;
    grdColunSelecionado->Editing = true;
    grdColunSelecionado->Width = 41;
    // The names run one ahead of the indexes: Column2 is at index 1 and Column10 at index 9.
    for (int i = 2; i <= 10; ++i) {
        TcxGridDBColumn *c = view->CreateColumn(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i));
        c->MinWidth = i == 2 ? 50 : 0;
    }
    // Created last so that it lands at index 10, where the cell drawing looks for the flag even
    // though the column is hidden.
    grdAtivo = view->CreateColumn(QStringLiteral("grdAtivo"));
    grdAtivo->SetVisible(false);
    view->OnDblClick = [this] { cxGrid1DBTableView1DblClick(cxGrid1DBTableView1); };
    view->OnTitleClick = [this](TDBGridColumn *column) { cxGrid1DBTableView1TitleClick(column); };
    view->OnCustomDrawCell = [this](TcxCustomDrawCell &cell) { cxGrid1DBTableView1CustomDrawCell(cell); };

    Query->CachedUpdates = true; // the ticks stay in the row cache: nothing is ever written back

    // Connected to clicked, which only a user's click emits, so the setChecked calls in FormShow
    // start no extra search.
    connect(chkAtivos, &QCheckBox::clicked, this,
            [this] { Application->Guard(chkAtivos, [this] { chkAtivosClick(chkAtivos); }); });
    connect(chkInativos, &QCheckBox::clicked, this,
            [this] { Application->Guard(chkInativos, [this] { chkInativosClick(chkInativos); }); });
    OnClick(b_SelecionarTodos, [this] { b_SelecionarTodosClick(b_SelecionarTodos); });
    OnClick(b_DesmarcarTodos, [this] { b_DesmarcarTodosClick(b_DesmarcarTodos); });
    OnClick(b_InverterSelecao, [this] { b_InverterSelecaoClick(b_InverterSelecao); });
}

void TF_PesquisaGlobal5Report::FormCreate(QObject *) { LimpaParametros(); }

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa(); }

// Asks for the panel's own hidden flag, not isVisible, which would be false while the dialog
// itself is not on screen.
bool TF_PesquisaGlobal5Report::activeFilterShown() const { return !pnlAtivo->isHidden(); }

// Wraps the caller's SELECT as inline view T, so later conditions and sorts name its result
// columns and not the tables inside it. The two marker lines close the text and show where those
// parts are to go.
void TF_PesquisaGlobal5Report::writeQuery()
{
    Query->Close();
    Query->SQL().Assign({QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
                         SqlClauses::WhereMarker, SqlClauses::OrderByMarker});
}

void TF_PesquisaGlobal5Report::MontaConsulta()
{
    writeQuery();
    Query->Open();
}

// Needs Query open and nomeCampoAtivo already settled, because the column names and the flag
// decide which result column each grid column shows.
void TF_PesquisaGlobal5Report::prepareColumns()
{
    const TParametrosPesquisa &p = parametrosPesquisa;
    const bool multiple = p.utilizaMultiplasSelecao;
    const QStringList names = ColumnNames();
    const TSearchColumns d = DistributeColumns(names, multiple, p.nomeCampoAtivo, kGridColumns);
    NoteColumnTypes();
    // Kept in a member because Open needs it again after the dialog closes, to read the chosen
    // values.
    m_resultColumn = ResultColumn(p.ResultField, multiple, int(names.size()));
    TcxGridDBTableView *view = cxGrid1DBTableView1;
    for (int i = 0; i < kGridColumns; ++i) {
        view->Column(i)->FieldName = d.Bindings[i];
        view->Column(i)->SetVisible(d.Visible[i]);
    }
    view->ApplyColumns();
    if (multiple)
        grdColunSelecionado->SetCaption(QString());
    // a few columns share the width; more fit their content
    view->SetColumnAutoWidth(d.Shown <= 3);
    if (d.Shown > 3)
        view->ApplyBestFit();
    ComboBox1->clear();
    ComboBox1->addItems(d.Choices);
    // The parameters count from 1 and the lists from 0, so the default DefaultField of 2 selects
    // the second choice. The selection comes after addItems, since an empty list has nothing to
    // select.
    ComboBox1->setCurrentIndex(p.DefaultField - 1);
    ComboBox2->setCurrentIndex(p.DefaultOperator - 1);
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
    // a failure of the preparation or of reading the answer shows nothing: no list
    const auto fail = [this] {
        LimpaParametros();
        Query->Close();
        return std::optional<QStringList>();
    };
    try {
        pnlMultiplasSelecao->setVisible(multiple);
        MontaConsulta();
        // Resolved only after MontaConsulta, as it is given the names of the opened result. The
        // answer is written back because prepareColumns and activeConditions read it from the
        // parameters.
        parametrosPesquisa.nomeCampoAtivo = ActiveFilter::FieldName(parametrosPesquisa.nomeCampoAtivo, ColumnNames());
        pnlAtivo->setVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);
        prepareColumns();
        Tag = 1;
    } catch (const std::exception &) {
        return fail();
    }
    const int result = ShowModal();
    Application->RethrowPending();
    if (result != mrOk) {
        Query->Close(); // the parameters were reset as the dialog closed
        return std::nullopt;
    }
    QStringList values;
    try {
        // Accepting an empty result in single selection returns an empty list, which a caller can
        // tell apart from the nullopt of a cancel.
        if (multiple)
            values = Selection::TickedValues(*Query, kSel, m_resultColumn);
        else if (!Query->IsEmpty())
            values.append(Query->Fields(m_resultColumn).AsString());
    } catch (const std::exception &) {
        return fail();
    }
    // done leaves the parameters alone on OK, so they are reset here, after the values have been
    // read.
    LimpaParametros();
    Query->Close();
    return values;
}

void TF_PesquisaGlobal5Report::FormShow(QObject *)
{
    Word_Search->setFocus();
    Word_Search->selectAll();
    // The form can be opened again, so the boxes return to active rows only. This comes before the
    // first listing because its condition reads them.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // the first listing: a single row found here is not accepted, several leave the first current
    SearchAndCount();
}

// Any result but mrOk resets the parameters on the way out, while OK leaves that to Open.
// FormCloseQuery does not touch canClose, so it keeps its initial true.
void TF_PesquisaGlobal5Report::done(int result)
{
    bool canClose = true;
    if (result != mrOk)
        Application->Guard(this, [&] { FormCloseQuery(this, canClose); });
    if (canClose)
        TF_PesquisaGlobal5::done(result);
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject *, bool &) { LimpaParametros(); }

bool TF_PesquisaGlobal5Report::situationChosen()
{
    if (activeFilterShown() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        Dialogs::MessageBox(this, windowTitle(),
                            QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                            Dialogs::Icon::Information, Dialogs::Ok);
        return false;
    }
    return true;
}

// With the filter shown and neither box ticked the inherited search is not started, so the rows
// already listed stay.
void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject *Sender)
{
    if (situationChosen())
        TF_PesquisaGlobal5::B_LocalizaClick(Sender);
}

QStringList TF_PesquisaGlobal5Report::activeConditions() const
{
    if (!activeFilterShown())
        return {};
    const QString condition =
        ActiveFilter::Condition(parametrosPesquisa.nomeCampoAtivo, chkAtivos->isChecked(), chkInativos->isChecked());
    // An empty text means no restriction and becomes an empty list, so that WriteWhere is not
    // handed a blank condition.
    return condition.isEmpty() ? QStringList() : QStringList{condition};
}

QStringList TF_PesquisaGlobal5Report::Conditions() { return TF_PesquisaGlobal5::Conditions() + activeConditions(); }

void TF_PesquisaGlobal5Report::WriteCondition()
{
    // every search starts from the caller's SELECT: no earlier condition, no sort
    try {
        // Conditions includes the typed text; if that is refused, the exception skips the normal
        // path and the branch below writes a statement without it.
        const QStringList conditions = Conditions();
        writeQuery();
        WriteWhere(conditions);
    } catch (const SearchText::ERefused &e) {
        // the active filter holds whatever the text: the rows of the ticked situations are listed,
        // unsearched, and the text waits in the edit to be corrected
        writeQuery();
        // Calls activeConditions directly, because Conditions would bring the refused text back
        // in.
        WriteWhere(activeConditions());
        // Opened here, unlike on the normal path, which only writes the text, so the rows are
        // listed before the refusal is reported.
        Query->Open();
        RefuseText(e.Message());
    }
}

// A filter click lists the rows again but never accepts one, even when a single row is left: the
// user ticked a situation, not a row.
void TF_PesquisaGlobal5Report::chkAtivosClick(QObject *)
{
    if (situationChosen())
        SearchAndCount();
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject *)
{
    if (situationChosen())
        SearchAndCount();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1TitleClick(TDBGridColumn *Column)
{
    // the sort reopens the query: the ticks are carried over to the same rows in the new order
    const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
    // Has to be read before the sort, since the ticks live only in the cached rows that reopening
    // replaces.
    const Selection::TTicks ticks = multiple ? Selection::Ticks(*Query, kSel) : Selection::TTicks();
    DBGrid1TitleClick(Column);
    Selection::Retick(*Query, kSel, ticks);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject *)
{
    // Without a current row there is nothing to choose, so the double click neither ticks nor
    // accepts.
    if (!Query->Active() || Query->IsEmpty())
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        Selection::TickCurrent(*Query, kSel);
    // In multiple selection the answer is made of ticked rows, so the current one is ticked before
    // OK is pressed; rows ticked earlier are returned along with it.
    B_OK->click();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject *)
{
    // Works on the SEL field of the query and not on the grid, which is also where Open collects
    // the ticked values.
    Selection::TickAll(*Query, kSel, Selection::TTickAction::Tick);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject *)
{
    Selection::TickAll(*Query, kSel, Selection::TTickAction::Untick);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject *)
{
    Selection::TickAll(*Query, kSel, Selection::TTickAction::Invert);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(TcxCustomDrawCell &Cell)
{
    if (Cell.Selected) {
        Cell.TextColor = Qt::white;
        Cell.BrushColor = kSelectedColor;
    } else {
        // Any text other than "1" counts as inactive, so an empty flag is drawn red just like 0. A
        // selected row skips this test and shows white text whatever its flag.
        const bool inactive =
            activeFilterShown() && cxGrid1DBTableView1->DisplayText(Cell.Row, kGridColumns - 1) != QLatin1String("1");
        Cell.TextColor = inactive ? Qt::red : Qt::black;
    }
    // Comes last because the selected branch may have replaced the brush colour; other rows keep
    // the one the cell arrived with.
    Cell.Canvas->fillRect(Cell.Bounds, Cell.BrushColor);
}
