#pragma once
// The lookup dialog that fills report filters. It extends the fifth dialog: the user may tick several
// rows (with select-all, clear-all and invert), the rows can be restricted to active records,
// inactive ones or both through a 0/1 column, and the answer is a list of texts, one per chosen row.
// The caller describes the search in parametrosPesquisa before every Open.
#include "search/C_PesquisaGlobal5.h"

#include <QStringList>
#include <optional>

class QCheckBox;
class TcxGridDBColumn;
class TcxGridDBTableView;
struct TcxCustomDrawCell;

struct TParametrosPesquisa {
    QString Sql;                  // the candidate SELECT, used as an inline view
    int ResultField = 1;          // the column whose values are returned (from 0 with multiple selection)
    int DefaultField = 2;         // the preselected search column (from 1, active flag and SEL left out)
    int DefaultOperator = 3;      // the preselected comparison (from 1): "Contendo"
    QString nomeCampoAtivo;       // the 0/1 column telling active (1) from inactive rows, in capitals
    pgStyle Style = pgWordSearch; // kept for symmetry: this dialog always shows its search area
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);

    TPanel *Panel3;
    TPanel *Panel4;
    TPanel *Panel5;
    TPanel *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    TPanel *pnlMultiplasSelecao;
    TSpeedButton *b_SelecionarTodos;
    TSpeedButton *b_DesmarcarTodos;
    TSpeedButton *b_InverterSelecao;
    TPanel *cxGrid1;
    TcxGridDBTableView *cxGrid1DBTableView1;
    TcxGridDBColumn *grdColunSelecionado; // column 0: the ticks; 1 to 9 show result columns
    TcxGridDBColumn *grdAtivo;            // column 10, hidden: the active flag

    TParametrosPesquisa parametrosPesquisa;
    void LimpaParametros();

    // Shows the rows of parametrosPesquisa.Sql and returns the chosen values, or no list when the user
    // cancels or the search cannot be prepared (nothing is shown then). The parameters are reset.
    std::optional<QStringList> Open();
    // Rebuilds the query from the caller's SELECT, with no condition and no sort, and opens it.
    void MontaConsulta();

    void B_LocalizaClick(QObject *Sender) override;
    void chkAtivosClick(QObject *Sender);
    void chkInativosClick(QObject *Sender);
    void cxGrid1DBTableView1DblClick(QObject *Sender);
    // An ascending sort on the clicked column, as in the fifth dialog; the search, the active
    // filter and the ticks stay.
    void cxGrid1DBTableView1TitleClick(TDBGridColumn *Column);
    void b_SelecionarTodosClick(QObject *Sender);
    void b_DesmarcarTodosClick(QObject *Sender);
    void b_InverterSelecaoClick(QObject *Sender);
    void cxGrid1DBTableView1CustomDrawCell(TcxCustomDrawCell &Cell);

    void done(int result) override;

protected:
    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void FormCloseQuery(QObject *Sender, bool &CanClose);
    void WriteCondition() override;
    // The typed condition and the active filter's.
    QStringList Conditions() override;

private:
    void writeQuery();
    // Binds the grid's columns to the result and fills the search-column list.
    void prepareColumns();
    bool activeFilterShown() const;
    // The active filter's condition for the ticked situations; none when both are ticked or no
    // filter shows.
    QStringList activeConditions() const;
    // False, after telling the user, when the active filter shows with neither box ticked.
    bool situationChosen();

    int m_resultColumn = 0;
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
