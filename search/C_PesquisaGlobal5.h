#pragma once
// The fifth lookup dialog: the caller passes a SELECT and gets back one column of the row the user
// accepts. The user narrows the rows by a column, a comparison and a value (the dialog writes the
// condition), re-sorts them by a title click, and a search that finds exactly one row accepts it at
// once. Oracle's row address column ROWID is never shown, though it can be returned.
#include "forms/C_Global_Form5.h"
#include "search/CondicaoPesquisa.h"
#include "search/ContagemResultado.h"

#include <QVariant>

class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class TDBGrid;
class TDBGridColumn;
class TDataSource;
class TQuery;

// The presentation style of a lookup dialog: the search area hidden or shown.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    TToolBar *ToolBar2;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TToolDivider *ToolButton2;
    TPanel *Panel2;
    TSpeedButton *B_Localiza;
    TSpeedButton *B_Tabela;
    TPanel *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    TDBGrid *DBGrid1;
    TQuery *Query;
    TDataSource *DataSource1;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *N1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;
    QAction *Localizar1;
    int Tag = 0; // the style of the current use: 1 with the search area, 0 without

    // Shows the rows of SQL (an inline view) and returns column ResultField (from 1) of the accepted
    // row, or null on cancel. DefaultField (from 1, counting ROWID) and DefaultOperator (from 1)
    // preselect the search column and comparison; OrderField, when given, sorts the first listing.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);
    QString Predicado(const QString &operador, const QString &valor);

    void B_OKClick(QObject *Sender);
    void B_CancelaClick(QObject *Sender);
    virtual void B_LocalizaClick(QObject *Sender);
    void Pesquisar1Click(QObject *Sender);
    void Localizar1Click(QObject *Sender);
    void Word_SearchChange(QObject *Sender);
    void QueryAfterOpen(TQuery *DataSet);
    void DBGrid1TitleClick(TDBGridColumn *Column);

protected:
    // For a descendant that shows the rows in a grid of its own; the grid is laid out by it.
    TF_PesquisaGlobal5(QWidget *parent, TDBGrid *grid);

    void FormShow(QObject *Sender) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The search: writes the condition and reopens the query; how many rows it found.
    TContagem Localiza();
    // Writes the condition of the search into the query text.
    virtual void EscreveCondicao();
    // Accepts a single row, stays silent on several (the dialog keeps the first row current).
    void AplicaContagem(TContagem contagem);
    TCaixa Caixa() const;
    // The search column list: the result column names (less ROWID), preselecting entry defaultField.
    void PreencheColunas(const QStringList &nomes, int defaultField);
    QStringList NomesColunas() const;

    TPanel *m_caixa; // holds the case radio buttons, at the right of the search area
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
