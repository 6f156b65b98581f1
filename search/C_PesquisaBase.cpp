/*
 * Builds the frame the lookup dialogs derive from and wires its controls together. Rows flow from
 * Query through DataSource1 into DBGrid1; the user's decision flows back through B_OK or
 * B_Cancela, which set the modal result a derived dialog tests after showing itself. The search is
 * left to the derived class through the virtual B_PesquisaClick, with MenuItem and RefuseText as
 * helpers for its menus and handlers.
 */
#include "search/C_PesquisaBase.h"

#include "forms/Glyphs.h"
#include "platform/Exceptions.h"
#include "platform/app/Dialogs.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"

#include <QLineEdit>
#include <QMenu>

TF_PesquisaBase::TF_PesquisaBase(QWidget *parent)
    : TF_Global_Form5(parent),
      B_OK(new TSpeedButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QSize(76, 26))),
      B_Cancela(new TSpeedButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QSize(76, 26))),
      ToolButton1(new TToolDivider(ToolBar1, QStringLiteral("ToolButton1"))),
      B_Tabela(new TSpeedButton(ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"))),
      Panel1(new TPanel(this, QStringLiteral("Panel1"))), Word_Search(new QLineEdit(Panel1)),
      B_Pesquisa(new TSpeedButton(Panel1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), QSize(90, 26))),
      DBGrid1(new TDBGrid(this, QStringLiteral("DBGrid1"))), DataSource1(new TDataSource(this)),
      Query(new TQuery(this)), PopupMenu1(new QMenu(this)), PopupMenu2(new QMenu(this))
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    // A minimum of 0 and Qt's own maximum mean no size limits, so the derived constructors can
    // resize freely.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetFontColor(this, Qt::black);

    ToolBar1->Insert(0, B_OK);
    ToolBar1->InsertAfter(B_OK, B_Cancela);
    ToolBar1->InsertAfter(B_Cancela, ToolButton1);
    ToolBar1->InsertAfter(ToolButton1, B_Tabela);
    B_Tabela->setVisible(false);
    B_OK->SetGlyph(Glyphs::OK());
    B_Cancela->SetGlyph(Glyphs::Cancela());
    B_Pesquisa->SetGlyph(Glyphs::Pesquisa());
    OnClick(B_OK, [this] { B_OKClick(B_OK); });
    OnClick(B_Cancela, [this] { B_CancelaClick(B_Cancela); });
    // The call is virtual and is made at click time, after construction, so it reaches the derived
    // class's search.
    OnClick(B_Pesquisa, [this] { B_PesquisaClick(B_Pesquisa); });

    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    // PopupMenu2 is still empty here; the derived constructors add its item with MenuItem.
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu2->popup(Panel1->mapToGlobal(pos)); });
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));

    Query->setObjectName(QStringLiteral("Query"));
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->DataSet = Query;
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->OnDblClick = [this] { B_OK->click(); };
    Align(Panel1, TAlign::Top);
    Align(DBGrid1, TAlign::Client);

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // DBGrid1 owns these shortcuts, so F3, Enter and Esc act only while the grid has the focus,
    // unless a derived dialog widens their context.
    Pesquisar1 = MenuItem(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), Qt::Key_F3, DBGrid1);
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    OK1 = MenuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), Qt::Key_Return, DBGrid1);
    Cancela1 = MenuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"), Qt::Key_Escape, DBGrid1);
    OnClick(Pesquisar1, [this] { B_Pesquisa->click(); });
    OnClick(OK1, [this] { B_OK->click(); });
    OnClick(Cancela1, [this] { B_Cancela->click(); });
}

QAction *TF_PesquisaBase::MenuItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &key,
                                   QWidget *owner)
{
    auto *item = new QAction(caption, this);
    item->setObjectName(name);
    // Enter is also the keypad's Enter
    if (key == QKeySequence(Qt::Key_Return))
        item->setShortcuts({key, QKeySequence(Qt::Key_Enter)});
    else
        item->setShortcut(key);
    // Confining a shortcut to its owner lets two items share Enter, one for the grid and one for
    // the search area, without Qt finding the key ambiguous.
    item->setShortcutContext(owner == this ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
    menu->addAction(item);
    // Adding the item to owner as well as to the menu keeps its shortcut live while the menu is
    // closed.
    owner->addAction(item);
    return item;
}

void TF_PesquisaBase::B_OKClick(QObject *) { SetModalResult(mrOk); }

void TF_PesquisaBase::B_CancelaClick(QObject *) { SetModalResult(mrCancel); }

void TF_PesquisaBase::RefuseText(const QString &reason)
{
    // The message comes before the throw, and the throw means a caller such as CheckedConditions
    // needs no return value on this path.
    Dialogs::MessageBox(this, windowTitle(), reason, Dialogs::Icon::Information, Dialogs::Ok);
    throw EAbort();
}
