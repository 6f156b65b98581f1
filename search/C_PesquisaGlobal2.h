#pragma once
// The second-generation lookup dialog: the caller passes the candidate SELECT (it becomes an inline
// view) and a few positions; the user picks the column, the comparison and the letter case, and the
// dialog writes the WHERE condition between the query's marker lines itself. Values always enter the
// statement as string literals.
#include "search/C_PesquisaBase.h"
#include "search/SearchText.h"

#include "platform/db/TField.h"

#include <QHash>
#include <QVariant>

class QComboBox;
class QRadioButton;
class TDBGridColumn;

class TF_PesquisaGlobal2 : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    QComboBox *ComboBox1; // the column to search
    QComboBox *ComboBox2; // the comparison
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QAction *Localizar1;

    // Positions are 1-based: ResultField among the result columns, DefaultField in the column list,
    // DefaultOperator in the comparison list. Returns the value of column ResultField of the accepted
    // row, or null when the user cancels.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    // The comparison and the value as SQL: "LIKE '%v%' ", "= 'v' ", ... (the value without control
    // characters and trimmed, always a string literal with its apostrophes doubled).
    static QString Predicado(const QString &operador, const QString &valor);

    void B_PesquisaClick(QObject *Sender) override;
    void Localizar1Click(QObject *Sender);
    void DBGrid1TitleClick(TDBGridColumn *Column);

protected:
    void FormShow(QObject *Sender) override;
    // Writes the condition of the search into the query text (the search then opens the query).
    virtual void WriteCondition();
    // The conditions the search ANDs together: the typed one, none when the text is empty.
    virtual QStringList Conditions();
    // Conditions, a refused value told to the user and the action ended silently.
    QStringList CheckedConditions();
    // Replaces the WHERE marker and any earlier condition by the marker and these conditions.
    void WriteWhere(const QStringList &conditions);
    // Notes the type of every result column of the open query: the condition compares by it.
    void NoteColumnTypes();

private:
    QHash<QString, TFieldType> m_types;
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
