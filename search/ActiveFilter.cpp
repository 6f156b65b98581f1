#include "search/ActiveFilter.h"

#include "forms/SqlClauses.h"
#include "platform/AsciiCase.h"

namespace FiltroAtivo {

QString NomeCampo(const QString &nomeCampoAtivo, const QStringList &colunas)
{
    if (!nomeCampoAtivo.isEmpty())
        return nomeCampoAtivo;
    const QString ativo = QStringLiteral("ATIVO");
    for (const QString &coluna : colunas)
        if (UpperAsciiOnly(coluna) == ativo)
            return ativo;
    return QString();
}

QString Condicao(const QString &nomeCampo, bool ativos, bool inativos)
{
    if (ativos == inativos)
        return QString();
    // the name is quoted, so a caller's name can only ever name a column
    return SqlClauses::QuotedName(nomeCampo) + (ativos ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

} // namespace FiltroAtivo
