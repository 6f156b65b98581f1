#pragma once
// The restriction of a report search to active or inactive records through a 0/1 flag column.
#include <QString>

namespace FiltroAtivo {

// The flag column: the caller's, or ATIVO when the caller named none and the SELECT holds those
// letters anywhere (a to z compared in capitals; a column INATIVO is enough).
QString NomeCampo(const QString &nomeCampoAtivo, const QString &sql);

// The line that continues the search condition: the flag equal to 1 when only active records are
// wanted, to 0 when only inactive ones are, and an empty line when both are.
QString Condicao(const QString &nomeCampo, bool ativos, bool inativos);

} // namespace FiltroAtivo
