#pragma once
// The system's name as every report prints it in its footer.
#include <QString>

inline QString SystemBrand() { return QStringLiteral("Talma · Gestão de Frigoríficos"); }
