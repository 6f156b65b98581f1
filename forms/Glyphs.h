#pragma once
// The small pictures of the tool-bar buttons, drawn in code so they scale and need no files.
#include <QIcon>

namespace Glyphs {
QIcon Sair();      // an open door with an arrow going out
QIcon Imprime();   // a printer with a sheet
QIcon OK();        // a green tick
QIcon Cancela();   // a red cross
QIcon Pesquisa();  // a magnifying glass
QIcon SelecionarTodos(); // three ticked boxes
QIcon DesmarcarTodos();  // three empty boxes
QIcon InverterSelecao(); // a ticked and an empty box with arrows between them
}
