#pragma once
// The fifth lookup dialog. It keeps the calling model of the second (the caller passes a SELECT and
// gets back one column of the accepted row; the dialog writes the search condition) and adds a first
// sort chosen by the caller, a search button on the tool bar, Oracle's row address ROWID hidden from
// the user though it can be returned, the search text selected as the dialog opens, and a search
// that finds exactly one row accepting it at once.
#include "search/C_PesquisaGlobal2.h"
#include "search/ResultCount.h"

class TQuery;

class TF_PesquisaGlobal5 : public TF_PesquisaGlobal2 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    // The tool bar and its divider: the ones of the base dialog, under the names this dialog gives them.
    TToolBar *ToolBar2;
    TToolDivider *ToolButton2;
    TPanel *Panel2;
    TSpeedButton *B_Localiza;
    int Tag = 0; // the style of the current use: 1 with the search area, 0 without

    // Positions are 1-based as in the second dialog, DefaultField counting ROWID; OrderField, when
    // given, names the result column the first listing is sorted by. Returns the value of column
    // ResultField of the accepted row, or null when the user cancels.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);

    virtual void B_LocalizaClick(QObject *Sender);
    void Pesquisar1Click(QObject *Sender);
    void Localizar1Click(QObject *Sender);
    void Word_SearchChange(QObject *Sender);
    void QueryAfterOpen(TQuery *DataSet);

protected:
    void FormShow(QObject *Sender) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The search of the second dialog; how many rows it found.
    TResultCount SearchAndCount();
    // One row is accepted; several leave the first current and end the action silently.
    void ApplyCount(TResultCount count);
    QStringList ColumnNames() const;
    // The width the stacked case buttons need to show their captions whole.
    int CaseButtonsWidth() const;

    TPanel *m_casePanel; // the case radio buttons, stacked at the right of the search area

private:
    // The search-column list: the result column names less ROWID, preselecting entry defaultField.
    void fillColumnList(int defaultField);
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
