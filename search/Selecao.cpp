/*
 * Walks the open result with the query's own cursor to set or read the 0/1 tick column; each
 * change goes through Edit and Post on the current row. A field reference is fetched once per walk
 * and read again on each row, so it follows the cursor.
 */
#include "search/Selecao.h"

#include "platform/db/TQuery.h"

#include <QScopeGuard>

namespace Selecao {

namespace {

void escreve(TQuery &query, TField &sel, bool marcado)
{
    query.Edit();
    sel.SetAsString(marcado ? QStringLiteral("1") : QStringLiteral("0"));
    query.Post();
}

// Views catch up once, after the walk.
auto semControles(TQuery &query)
{
    query.DisableControls();
    // The caller must hold this guard in a variable: discarded, it would enable the controls at
    // once, before the walk.
    return qScopeGuard([&query] { query.EnableControls(); });
}

} // namespace

void MarcaTodas(TQuery &query, const QString &campoSel, TMarcacao marcacao)
{
    if (!query.Active() || query.IsEmpty())
        return;
    TField &sel = query.FieldByName(campoSel);
    const auto controles = semControles(query);
    const TQuery::TBookmark atual = query.GetBookmark();
    for (query.First(); !query.Eof(); query.Next()) {
        switch (marcacao) {
        case TMarcacao::Marcar: escreve(query, sel, true); break;
        case TMarcacao::Desmarcar: escreve(query, sel, false); break;
        case TMarcacao::Inverter: escreve(query, sel, sel.AsInteger() == 0); break;
        }
    }
    query.GotoBookmark(atual);
}

void MarcaAtual(TQuery &query, const QString &campoSel) { escreve(query, query.FieldByName(campoSel), true); }

// Does not restore the current row: with several rows the cursor is left at the end of the result.
QStringList Marcados(TQuery &query, const QString &campoSel, int coluna)
{
    QStringList valores;
    const auto controles = semControles(query);
    query.First();
    if (query.RecordCount() == 1)
        return {query.Fields(coluna).AsString()};
    TField &sel = query.FieldByName(campoSel);
    TField &valor = query.Fields(coluna);
    for (; !query.Eof(); query.Next())
        if (sel.AsInteger() == 1)
            valores.append(valor.AsString());
    return valores;
}

} // namespace Selecao
