#pragma once
// The data of the final classification template: one code per classification record, grouped.
#include <QStringList>

// The stored text of Q_Relatorio: seven selects joined by UNION ALL (gender, destination, carcass
// typification, carcass quality, age, storage address, the confirm command), wrapped as TMP and
// ordered by group, then by bar-code text. A code is "x" + the group's tag + the record's identifier,
// or "xSAVE" for the confirm command.
QStringList GabaritoQuerySQL();
