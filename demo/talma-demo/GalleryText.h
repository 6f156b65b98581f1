#pragma once
// The gallery's own texts, in the three session languages.
#include "demo/shared/ProgramText.h"

namespace GalleryText {
using ProgramText::Phrase;
inline constexpr Phrase Description{"Abre cada formulário da biblioteca sobre o banco de dados de demonstração.",
                                    "Abre cada formulario de la biblioteca sobre la base de datos de demostración.",
                                    "Opens each form of the library over the demo database."};
inline constexpr Phrase OpenOption{"Abre só este formulário (um nome de --list) e termina quando ele fecha.",
                                   "Abre solo este formulario (un nombre de --list) y termina cuando se cierra.",
                                   "Opens only this form (a name from --list) and ends when it closes."};
inline constexpr Phrase ListOption{"Lista os formulários da galeria e termina.",
                                   "Lista los formularios de la galería y termina.",
                                   "Lists the gallery's forms and ends."};
inline constexpr Phrase UnknownEntry{"não há formulário \"%1\" na galeria; há: %2",
                                     "no hay formulario \"%1\" en la galería; hay: %2",
                                     "there is no form \"%1\" in the gallery; it holds: %2"};
inline constexpr Phrase NoDisplay{
    "sem tela (nem DISPLAY nem WAYLAND_DISPLAY definidos): a galeria não pode ser mostrada. "
    "Defina QT_QPA_PLATFORM para rodar mesmo assim, ou use gabarito para gravar o gabarito em PDF.",
    "sin pantalla (ni DISPLAY ni WAYLAND_DISPLAY definidos): la galería no se puede mostrar. "
    "Defina QT_QPA_PLATFORM para ejecutarla igualmente, o use gabarito para grabar la plantilla en PDF.",
    "no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the gallery cannot be shown. "
    "Set QT_QPA_PLATFORM to run anyway, or run gabarito to write the template to a PDF file."};
inline constexpr Phrase Title{"Galeria dos formulários da biblioteca", "Galería de los formularios de la biblioteca",
                              "Gallery of the library's forms"};
inline constexpr Phrase Menu{"&Formulários", "&Formularios", "&Forms"};
inline constexpr Phrase Quit{"&Sair", "&Salir", "E&xit"};
inline constexpr Phrase Session{"Sessão: empresa %1, idioma %2, banco de dados %3",
                                "Sesión: empresa %1, idioma %2, base de datos %3",
                                "Session: company %1, language %2, database %3"};
inline constexpr Phrase Opening{"Abrindo %1 (%2)", "Abriendo %1 (%2)", "Opening %1 (%2)"};
inline constexpr Phrase Parameters{
    "  parâmetros do chamador:", "  parámetros del llamador:", "  the caller's parameters:"};
inline constexpr Phrase Returned{"  retorno: %1", "  retorno: %1", "  returned: %1"};
inline constexpr Phrase Cancelled{"  retorno: nenhum (cancelado)", "  retorno: ninguno (cancelado)",
                                  "  returned: nothing (cancelled)"};
inline constexpr Phrase Column{"  coluna %1 da linha aceita: %2", "  columna %1 de la fila aceptada: %2",
                               "  column %1 of the accepted row: %2"};
inline constexpr Phrase ServerCall{"  chamada ao servidor: %1", "  llamada al servidor: %1", "  server call: %1"};
inline constexpr Phrase ServerError{"  erro do servidor: %1", "  error del servidor: %1", "  the server's error: %1"};
inline constexpr Phrase Worded{"  o formulário de exceção mostrou: %1", "  el formulario de excepción mostró: %1",
                               "  the exception form showed: %1"};
inline constexpr Phrase Pending{"  lançamentos que o servidor não contabilizou: %1",
                                "  asientos que el servidor no contabilizó: %1",
                                "  postings the server could not book: %1"};
inline constexpr Phrase Closed{"  fechado", "  cerrado", "  closed"};

// The entries' titles.
inline constexpr Phrase PesquisaGlobal{"Pesquisa (primeira geração)", "Búsqueda (primera generación)",
                                       "Lookup (first generation)"};
inline constexpr Phrase PesquisaGlobal2{"Pesquisa (segunda geração)", "Búsqueda (segunda generación)",
                                        "Lookup (second generation)"};
inline constexpr Phrase PesquisaGlobal5{"Pesquisa (quinta geração)", "Búsqueda (quinta generación)",
                                        "Lookup (fifth generation)"};
inline constexpr Phrase PesquisaReport{"Pesquisa de relatório com seleção múltipla",
                                       "Búsqueda de informe con selección múltiple",
                                       "Report search with multiple selection"};
inline constexpr Phrase Gabarito{"Gabarito de classificação final", "Plantilla de clasificación final",
                                 "Final classification template"};
inline constexpr Phrase Erro{"Falha numa chamada ao servidor (formulário de exceção)",
                             "Falla en una llamada al servidor (formulario de excepción)",
                             "A failing server call (the exception form)"};
inline constexpr Phrase Inconsistencia{"Falha da contabilização (lista de inconsistências)",
                                       "Falla de la contabilización (lista de inconsistencias)",
                                       "An accounting failure (the inconsistency list)"};
inline constexpr Phrase Relatorio{"Formulário de relatório e suas exportações",
                                  "Formulario de informe y sus exportaciones", "A report form and its exports"};
} // namespace GalleryText
