#pragma once
// The pictures of the library's buttons, one set for every form, drawn in code on a 12-unit grid so
// they need no files and stay sharp at any size (a tool-bar button shows them at 12 px, the preview's
// taller buttons at 24 px). Each comes with a greyed copy for a disabled button. Each picture is
// drawn once and shared by all the buttons that show it, until Release.
#include <QIcon>

namespace Glyphs {
QIcon Sair();            // an open door with an arrow going out
QIcon Visualiza();       // a page under a magnifying glass
QIcon Exportar();        // a sheet with an arrow leaving it
QIcon Envia();           // an envelope
QIcon Salvar();          // a diskette
QIcon Arquivo();         // an open folder
QIcon Primeira();        // a bar and a triangle pointing left
QIcon Anterior();        // a triangle pointing left
QIcon Proxima();         // a triangle pointing right
QIcon Ultima();          // a triangle pointing right and a bar
QIcon Imprime();         // a printer with a sheet
QIcon OK();              // a green tick
QIcon Cancela();         // a red cross
QIcon Pesquisa();        // a magnifying glass
QIcon SelecionarTodos(); // three ticked boxes
QIcon DesmarcarTodos();  // three empty boxes
QIcon InverterSelecao(); // a ticked and an empty box with arrows between them

// Lets the pictures go (the library's unload; else the application's end does it).
void Release();
} // namespace Glyphs
