#pragma once
// The small pictures of the tool-bar buttons, drawn in code so they scale and need no files.
#include <QIcon>

namespace Glyphs {
QIcon Sair();      // an open door with an arrow going out
QIcon Imprime();   // a printer with a sheet
}
