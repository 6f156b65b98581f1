#include "search/Selection.h"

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
    return qScopeGuard([&query] { query.EnableControls(); });
}

// The row's values but the tick's.
QStringList chave(TQuery &query, int sel)
{
    QStringList valores;
    for (int i = 0; i < query.FieldCount(); ++i)
        if (i != sel)
            valores.append(query.Fields(i).AsString());
    return valores;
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

TMarcas Marcas(TQuery &query, const QString &campoSel)
{
    TMarcas marcas;
    if (!query.Active() || query.IsEmpty())
        return marcas;
    TField &sel = query.FieldByName(campoSel);
    const auto controles = semControles(query);
    const TQuery::TBookmark atual = query.GetBookmark();
    // the ticks are among the rows read so far: the rest have never been shown
    for (int row = 0; row < query.FetchedRows(); ++row) {
        query.GotoBookmark(row);
        if (sel.AsInteger() == 1)
            marcas.insert(chave(query, sel.Index()));
    }
    query.GotoBookmark(atual);
    return marcas;
}

void Remarca(TQuery &query, const QString &campoSel, const TMarcas &marcas)
{
    if (marcas.empty() || !query.Active() || query.IsEmpty())
        return;
    TField &sel = query.FieldByName(campoSel);
    const auto controles = semControles(query);
    for (query.First(); !query.Eof(); query.Next())
        if (marcas.count(chave(query, sel.Index())) > 0)
            escreve(query, sel, true);
    query.First();
}

} // namespace Selecao
