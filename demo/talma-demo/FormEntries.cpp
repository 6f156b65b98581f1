// The template, the exception form, the accounting-inconsistency list and a report form with its
// exports, each reached as the system reaches it.
#include "demo/talma-demo/Gallery.h"
#include "demo/talma-demo/GalleryEntries.h"
#include "demo/talma-demo/GalleryText.h"
#include "demo/talma-demo/SupplierReport.h"
#include "errors/U_Erro.h"
#include "library/Library.h"
#include "platform/app/Application.h"
#include "platform/db/TQuery.h"

#include <QPlainTextEdit>
#include <memory>

using ProgramText::Say;

namespace {

// Runs a statement that fails on the server and hands the failure to the library's exception
// handling, as a form's handler would; the log shows the server's raw text and the form's wording.
void failOnServer(Gallery &g, const QString &sql)
{
    g.Note(Say(GalleryText::ServerCall).arg(sql));
    try {
        TQuery q;
        q.SQL().SetText(sql);
        q.Open();
    } catch (const std::exception &e) {
        g.Note(Say(GalleryText::ServerError).arg(ExceptionMessage(e)));
        Application->HandleException(&g, std::current_exception());
    }
}

} // namespace

namespace GalleryEntryOpen {

void Gabarito(Gallery &) { Library_ExGabarito(true); }

void Erro(Gallery &g)
{
    // a table the server does not have: the server words the failure (talma.pkg_erro.mensagem_erro)
    F_Erro->Memo1->clear();
    failOnServer(g, QStringLiteral("select descricao from talma_pec.classificacao_antiga"));
    g.Note(
        Say(GalleryText::Worded).arg(F_Erro->Memo1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral(" / "))));
}

void Inconsistencia(Gallery &g)
{
    // The online accounting fails a posting: the server notes what it could not book and raises an
    // error carrying CTB_ONLINE, which makes the exception form list the inconsistencies.
    const QStringList pendentes = {
        QStringLiteral(
            "1, sysdate, 4711, 'NF-e', '000123', 'Conta contábil 3.1.01.002 não cadastrada para o CFOP 5101'"),
        QStringLiteral("1, sysdate, 4712, 'NF-e', '000124', 'Centro de custo ABATE inativo na data do lançamento'"),
    };
    for (const QString &values : pendentes) {
        TQuery q;
        q.SQL().SetText(QStringLiteral("insert into talma_fis.inconsistencia_pendente "
                                       "(codigo_empresa, data, chave, especie, documento, descricao_erro) values (%1)")
                            .arg(values));
        q.ExecSQL();
    }
    g.Note(Say(GalleryText::Pending).arg(pendentes.size()));
    const QString error = QStringLiteral("ORA-20001: CTB_ONLINE - falha ao contabilizar as notas 000123 e 000124");
    g.Note(Say(GalleryText::ServerError).arg(error));
    Application->HandleException(&g, std::make_exception_ptr(EDatabaseError(error)));
}

void Relatorio(Gallery &)
{
    const std::unique_ptr<TF_RFornecedorGado> form(Application->CreateForm<TF_RFornecedorGado>());
    form->ShowModal();
}

} // namespace GalleryEntryOpen
