#include "search/FiltroAtivo.h"

#include "forms/SqlClauses.h"
#include "library/GlobalVars.h"

namespace FiltroAtivo {

QString NomeCampo(const QString &nomeCampoAtivo, const QString &sql)
{
    if (nomeCampoAtivo.isEmpty() && UpperAsciiOnly(sql).contains(QLatin1String("ATIVO")))
        return QStringLiteral("ATIVO");
    return nomeCampoAtivo;
}

QString Condicao(const QString &nomeCampo, bool ativos, bool inativos)
{
    if (ativos == inativos)
        return QString();
    // the name is quoted, so a caller's name can only ever name a column
    return QStringLiteral(" AND ") + SqlClauses::QuotedName(nomeCampo) + (ativos ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

} // namespace FiltroAtivo
