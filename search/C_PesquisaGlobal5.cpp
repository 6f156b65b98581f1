#include "search/C_PesquisaGlobal5.h"

#include "forms/Glyphs.h"
#include "forms/Hourglass.h"
#include "forms/SqlClauses.h"
#include "forms/TDBGrid.h"
#include "library/GlobalVars.h"
#include "platform/db/TQuery.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {

QAction *menuItem(QMenu *menu, const QString &name, const QString &text, const QList<QKeySequence> &keys)
{
    auto *item = new QAction(text, menu);
    item->setObjectName(name);
    item->setShortcuts(keys);
    menu->addAction(item);
    return item;
}

bool isEnter(QEvent *event)
{
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent) : TF_PesquisaGlobal5(parent, new TDBGrid(nullptr, QStringLiteral("DBGrid1")))
{
    Align(DBGrid1, TAlign::Client);
    DBGrid1->OnTitleClick = [this](TDBGridColumn *column) { DBGrid1TitleClick(column); };
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent, TDBGrid *grid)
    : TF_Global_Form5(parent)
    , ToolBar2(ToolBar1)
    , B_OK(new TSpeedButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK")))
    , B_Cancela(new TSpeedButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela")))
    , ToolButton2(new TToolDivider(ToolBar1, QStringLiteral("ToolButton2")))
    , Panel2(new TPanel(ToolBar1, QStringLiteral("Panel2")))
    , B_Localiza(new TSpeedButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar")))
    , B_Tabela(new TSpeedButton(ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela")))
    , Panel1(new TPanel(this, QStringLiteral("Panel1")))
    , ComboBox1(new QComboBox(Panel1))
    , ComboBox2(new QComboBox(Panel1))
    , Word_Search(new QLineEdit(Panel1))
    , RadioMaiuscula(new QRadioButton(QStringLiteral("&Maiúsculas")))
    , RadioMinuscula(new QRadioButton(QStringLiteral("Mi&núsculas")))
    , RadioIdentico(new QRadioButton(QStringLiteral("&Idêntico")))
    , DBGrid1(grid)
    , Query(new TQuery(this))
    , DataSource1(new TDataSource(this, Query))
    , PopupMenu1(new QMenu(this))
    , PopupMenu2(new QMenu(this))
    , m_caixa(new TPanel(Panel1, QString()))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(540, 438);
    SetFontColor(this, Qt::black);

    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    B_OK->SetGlyph(Glyphs::OK());
    B_Cancela->SetGlyph(Glyphs::Cancela());
    B_Cancela->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    Panel2->setFixedSize(1, 26);
    B_Localiza->SetHint(QStringLiteral("Localiza um registro"), false); // the form shows no hints
    B_Localiza->setEnabled(false);
    B_Tabela->setVisible(false);
    int position = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{B_OK, B_Cancela, ToolButton2, Panel2, B_Localiza, B_Tabela})
        ToolBar2->Insert(position++, w);

    Align(Panel1, TAlign::Top, 54);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(8, 16, 145, 21);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(157, 16, 81, 21);
    ComboBox2->addItems({QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")});
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(242, 16, 196, 21);
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });
    Word_Search->installEventFilter(this);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this] { Application->Guard(Word_Search, [this] { Word_SearchChange(Word_Search); }); });

    Panel1->Align(m_caixa, TAlign::Right, 90);
    QFont caixa(QStringLiteral("Tahoma"), 7);
    caixa.setBold(true);
    int top = 3;
    for (auto [radio, name] : {std::pair{RadioMaiuscula, "RadioMaiuscula"}, std::pair{RadioMinuscula, "RadioMinuscula"},
                               std::pair{RadioIdentico, "RadioIdentico"}}) {
        radio->setParent(m_caixa);
        radio->setObjectName(QString::fromLatin1(name));
        radio->setFont(caixa);
        radio->setGeometry(4, top, 84, 16);
        top += 16;
    }
    RadioMaiuscula->setChecked(true);

    DBGrid1->setParent(this);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->OnDblClick = [this] { B_OK->click(); };
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    Query->setObjectName(QStringLiteral("Query"));
    Query->AfterOpen = [this](TQuery *dataSet) { QueryAfterOpen(dataSet); };

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = menuItem(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), {Qt::Key_F3});
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    OK1 = menuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), {Qt::Key_Return, Qt::Key_Enter});
    Cancela1 = menuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"), {Qt::Key_Escape});
    for (QAction *item : {Pesquisar1, OK1, Cancela1}) {
        item->setShortcutContext(Qt::WindowShortcut);
        addAction(item); // the shortcuts work while the menu is closed
    }
    PopupMenu = PopupMenu1;
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = menuItem(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"), {Qt::Key_Return});
    Localizar1->setShortcutContext(Qt::WidgetShortcut); // Enter reaches it through the edit (eventFilter)

    OnClick(B_OK, [this] { B_OKClick(B_OK); });
    OnClick(B_Cancela, [this] { B_CancelaClick(B_Cancela); });
    OnClick(B_Localiza, [this] { B_LocalizaClick(B_Localiza); });
    OnClick(Pesquisar1, [this] { Pesquisar1Click(Pesquisar1); });
    OnClick(OK1, [this] { B_OK->click(); });
    OnClick(Cancela1, [this] { B_Cancela->click(); });
    OnClick(Localizar1, [this] { Localizar1Click(Localizar1); });
}

QString TF_PesquisaGlobal5::Predicado(const QString &operador, const QString &valor)
{
    return CondicaoPesquisa::Predicado(operador, valor);
}

QStringList TF_PesquisaGlobal5::NomesColunas() const
{
    QStringList nomes;
    for (int i = 0; i < Query->FieldCount(); ++i)
        nomes << Query->Fields(i).FieldName();
    return nomes;
}

void TF_PesquisaGlobal5::PreencheColunas(const QStringList &nomes, int defaultField)
{
    ComboBox1->clear();
    ComboBox1->addItems(nomes);
    int rowid = -1;
    for (int i = 0; i < nomes.size(); ++i)
        if (UpperAsciiOnly(nomes[i]) == QLatin1String("ROWID"))
            rowid = i;
    ComboBox1->setCurrentIndex(defaultField - 1); // outside the list: no selection
    if (rowid >= 0) {
        // the entry preselected stays selected; ROWID preselected leaves none
        const bool escolhida = ComboBox1->currentIndex() == rowid;
        ComboBox1->removeItem(rowid);
        if (escolhida)
            ComboBox1->setCurrentIndex(-1);
    }
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    Query->Close();
    Query->SQL().Assign({QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), SqlClauses::WhereMarker,
                         SqlClauses::OrderByMarker});
    if (!OrderField.isEmpty())
        Query->SQL().Add(QStringLiteral("ORDER BY ") + SqlClauses::QuotedName(CondicaoPesquisa::Apara(OrderField)));
    const auto fecha = qScopeGuard([this] { Query->Close(); });
    Query->Open();
    const bool busca = Style == pgWordSearch;
    B_Localiza->setVisible(busca);
    Panel1->setVisible(busca);
    Pesquisar1->setEnabled(busca);
    if (busca) {
        PreencheColunas(NomesColunas(), DefaultField);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    Tag = busca ? 1 : 0;
    const int resultado = ShowModal();
    Application->RethrowPending();
    return resultado == mrOk ? Query->Fields(ResultField - 1).Value() : QVariant();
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

void TF_PesquisaGlobal5::B_OKClick(QObject *) { SetModalResult(mrOk); }

void TF_PesquisaGlobal5::B_CancelaClick(QObject *) { SetModalResult(mrCancel); }

TCaixa TF_PesquisaGlobal5::Caixa() const
{
    if (RadioMaiuscula->isChecked())
        return TCaixa::Maiusculas;
    return RadioMinuscula->isChecked() ? TCaixa::Minusculas : TCaixa::Identico;
}

void TF_PesquisaGlobal5::EscreveCondicao()
{
    CondicaoPesquisa::Escreve(Query->SQL(), ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(),
                              Caixa());
}

TContagem TF_PesquisaGlobal5::Localiza()
{
    {
        THourglass hourglass;
        EscreveCondicao();
        Query->Open();
    }
    return ContaResultado(*Query);
}

void TF_PesquisaGlobal5::AplicaContagem(TContagem contagem)
{
    if (contagem == TContagem::Uma)
        B_OK->click();
    else if (contagem == TContagem::Varias)
        throw EAbort(); // several rows: the user picks one, starting on the first
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject *) { AplicaContagem(Localiza()); }

// A search by a key runs also while the button is disabled.
void TF_PesquisaGlobal5::Pesquisar1Click(QObject *) { B_LocalizaClick(B_Localiza); }

void TF_PesquisaGlobal5::Localizar1Click(QObject *)
{
    const auto paraGrade = qScopeGuard([this] {
        if (isVisible())
            DBGrid1->setFocus();
    });
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject *) { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

void TF_PesquisaGlobal5::QueryAfterOpen(TQuery *)
{
    for (TDBGridColumn *column : DBGrid1->Columns())
        if (UpperAsciiOnly(column->FieldName) == QLatin1String("ROWID"))
            DBGrid1->setColumnHidden(column->Index(), true);
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(TDBGridColumn *Column)
{
    THourglass hourglass;
    TStrings &sql = Query->SQL();
    const int ordem = SqlClauses::LastLineContaining(sql, SqlClauses::OrderByMarker);
    while (ordem >= 0 && sql.Count() > ordem)
        sql.Delete(sql.Count() - 1);
    SqlClauses::AppendOrderBy(sql, Column->FieldName);
    Query->Open();
}

bool TF_PesquisaGlobal5::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the search edit is its menu's: search, then go to the grid (the form's Enter accepts)
    if (watched == Word_Search && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && isEnter(event)) {
        event->accept();
        if (event->type() == QEvent::KeyPress)
            Localizar1->trigger();
        return true;
    }
    return TF_Global_Form5::eventFilter(watched, event);
}
