#pragma once
// What the lookup dialogs share: the white tool-bar strip with OK and Cancela, a search area over a
// data grid that reads the dialog's query lazily, and the grid's menu (search, accept, cancel). The
// buttons hold the only accept and cancel logic; menu items and a double click go through them.
#include "forms/C_Global_Form5.h"

class QLineEdit;
class QMenu;
class TDBGrid;
class TDataSource;
class TQuery;

class TF_PesquisaBase : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_PesquisaBase(QWidget *parent = nullptr);

    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TToolDivider *ToolButton1;
    TSpeedButton *B_Tabela; // hidden; no action
    TPanel *Panel1;         // the search area
    QLineEdit *Word_Search;
    TSpeedButton *B_Pesquisa;
    TDBGrid *DBGrid1;
    TDataSource *DataSource1;
    TQuery *Query;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *N1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;

    // Kept for callers; the dialogs never use them.
    int ResultField = 0;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

    void B_OKClick(QObject *Sender);
    void B_CancelaClick(QObject *Sender);
    virtual void B_PesquisaClick(QObject *Sender) = 0;

protected:
    // Tells the user why the typed text cannot be searched and ends the action silently; the text
    // stays in the edit to be corrected.
    [[noreturn]] void RefuseText(const QString &reason);
    // A menu item whose shortcut acts while the focus is inside owner (the control owning its menu).
    QAction *MenuItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &key,
                      QWidget *owner);
};
