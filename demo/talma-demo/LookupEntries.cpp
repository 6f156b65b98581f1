// The lookup dialogs, called as the system's screens call them: the log shows the caller's
// parameters before the dialog opens and the values it hands back after it closes.
#include "demo/talma-demo/Gallery.h"
#include "demo/talma-demo/GalleryEntries.h"
#include "demo/talma-demo/GalleryText.h"
#include "platform/db/TQuery.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"

using ProgramText::Say;

namespace {

// Ends without a where or order by clause, so PesquisaGlobal can add its own as further lines. The
// four columns are the ones its loop reads back as 1 to 4.
const QString kFornecedores = QStringLiteral(
    "select codigo_fornecedor \"CODIGO\", nome \"NOME\", propriedade \"PROPRIEDADE\", municipio \"MUNICIPIO\" "
    "from talma_pec.fornecedor_gado");

// Logs the heading, then one indented line for each parameter. The lines are text made by the
// caller, not read back from the form.
void parameters(Gallery &g, const QStringList &lines)
{
    g.Note(Say(GalleryText::Parameters));
    for (const QString &line : lines)
        g.Note(QStringLiteral("    ") + line);
}

// A null value stands for a cancelled dialog; anything else is logged as text.
void returned(Gallery &g, const QVariant &value)
{
    g.Note(value.isNull() ? Say(GalleryText::Cancelled) : Say(GalleryText::Returned).arg(value.toString()));
}

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

namespace GalleryEntryOpen {

// Sets the form's members one by one and then opens it, unlike the two entries below, which pass
// everything as arguments to Open.
void PesquisaGlobal(Gallery &g)
{
    // The form is used through its global pointer; this function neither creates nor releases it.
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    // Three separate lines make up the statement. :WordSearch is a bind parameter this code leaves
    // unset, and it turns on WordSearch for the form just below.
    f->Query->SQL().Assign(
        {kFornecedores, QStringLiteral("where upper(nome) like :WordSearch"), QStringLiteral("order by nome")});
    f->ResultField = 1;
    f->WordSearch = true;
    // The SQL is read back from the query, but the other values are typed again as text, so a
    // changed setting must be changed here too.
    parameters(g, QStringList{QStringLiteral("Query.SQL =")} + f->Query->SQL().Lines() +
                      QStringList{QStringLiteral("ResultField = 1"), QStringLiteral("WordSearch = true")});
    const QVariant value = f->Open();
    returned(g, value);
    // The columns of the chosen row are read only after an accepted search; a cancelled one has no
    // row to report.
    if (!value.isNull())
        for (int column = 1; column <= 4; ++column)
            g.Note(Say(GalleryText::Column).arg(column).arg(f->GetResults(column).toString()));
}

void PesquisaGlobal2(Gallery &g)
{
    parameters(g, {QStringLiteral("SQL = ") + kFornecedores, QStringLiteral("ResultField = 2"),
                   QStringLiteral("DefaultField = 2"), QStringLiteral("DefaultOperator = 1"),
                   QStringLiteral("Style = pgWordSearch")});
    // The numbers follow the order logged above: result field 2, default field 2, default operator
    // 1.
    returned(g, F_PesquisaGlobal2->Open(kFornecedores, 2, 2, 1, pgWordSearch));
}

void PesquisaGlobal5(Gallery &g)
{
    parameters(g, {QStringLiteral("SQL = ") + kFornecedores, QStringLiteral("ResultField = 1"),
                   QStringLiteral("DefaultField = 2"), QStringLiteral("DefaultOperator = 1"),
                   QStringLiteral("Style = pgWordSearch"),
                   QStringLiteral("OrderField = ") + quoted(QStringLiteral("NOME"))});
    // Takes the same arguments as the second generation plus the name of the order field, which
    // has to match the NOME alias in the select.
    returned(g, F_PesquisaGlobal5->Open(kFornecedores, 1, 2, 1, pgWordSearch, QStringLiteral("NOME")));
}

// Passes its settings through a parameter object in the form and gets back a list of values
// instead of a single one.
void PesquisaGlobal5Report(Gallery &g)
{
    TF_PesquisaGlobal5Report *f = F_PesquisaGlobal5Report;
    // Comes before the assignments because the parameter object is a member of the form and may
    // still hold the values of an earlier search.
    f->LimpaParametros();
    // A reference, so that the assignments reach the form; a copy would leave its parameters
    // unchanged.
    TParametrosPesquisa &p = f->parametrosPesquisa;
    // The constant SEL is column 1, so "order by 2" sorts by the supplier code. Adding a column
    // before it would change the sort.
    p.Sql = QStringLiteral("select 0 SEL, codigo_fornecedor CODIGO, nome NOME, municipio MUNICIPIO, ativo ATIVO "
                           "from talma_pec.fornecedor_gado order by 2");
    p.ResultField = 2;
    p.DefaultField = 2;
    p.DefaultOperator = 3;
    p.nomeCampoAtivo = QStringLiteral("ATIVO");
    p.utilizaMultiplasSelecao = true;
    parameters(g, {QStringLiteral("parametrosPesquisa.Sql = ") + p.Sql, QStringLiteral("ResultField = 2"),
                   QStringLiteral("DefaultField = 2"), QStringLiteral("DefaultOperator = 3"),
                   QStringLiteral("nomeCampoAtivo = ") + quoted(p.nomeCampoAtivo),
                   QStringLiteral("utilizaMultiplasSelecao = true")});
    // No value means cancelled, which differs from an empty list: that is logged as "[]", and the
    // values 7 and 12 as "[7, 12]".
    const std::optional<QStringList> chosen = f->Open();
    if (!chosen)
        g.Note(Say(GalleryText::Cancelled));
    else
        g.Note(
            Say(GalleryText::Returned).arg(QLatin1Char('[') + chosen->join(QStringLiteral(", ")) + QLatin1Char(']')));
}

} // namespace GalleryEntryOpen
