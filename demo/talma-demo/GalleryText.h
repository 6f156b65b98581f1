/*
 * Holds the wording of the gallery's window, log, options and messages as compile-time phrases.
 * QT_TRANSLATE_NOOP only marks a literal for the translation tools and leaves it in its source
 * wording; callers pass the phrase to Say when they need the text. Placeholders such as %1 are
 * still open then and are filled with arg, so a change in their number or order must be matched at
 * the call.
 */
#pragma once
// The gallery's own texts, in the three session languages.
#include "demo/shared/ProgramText.h"

namespace GalleryText {
using ProgramText::Phrase;
inline constexpr Phrase Description =
    QT_TRANSLATE_NOOP("ProgramText", "Opens each form of the library over the demo database.");
inline constexpr Phrase OpenOption =
    QT_TRANSLATE_NOOP("ProgramText", "Opens only this form (a name from --list) and ends when it closes.");
inline constexpr Phrase ListOption = QT_TRANSLATE_NOOP("ProgramText", "Lists the gallery's forms and ends.");
// %1 takes the name given to --open, %2 the names of the entries joined with commas.
inline constexpr Phrase UnknownEntry =
    QT_TRANSLATE_NOOP("ProgramText", "there is no form \"%1\" in the gallery; it holds: %2");
// The adjacent literals form one message, so the space that ends the first piece is needed.
inline constexpr Phrase NoDisplay = QT_TRANSLATE_NOOP(
    "ProgramText", "no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the gallery cannot be shown. "
                   "Set QT_QPA_PLATFORM to run anyway, or run gabarito to write the template to a PDF file.");
inline constexpr Phrase Title = QT_TRANSLATE_NOOP("ProgramText", "Gallery of the library's forms");
// The ampersand marks the next letter as the keyboard mnemonic, here F; a literal ampersand would
// have to be doubled.
inline constexpr Phrase Menu = QT_TRANSLATE_NOOP("ProgramText", "&Forms");
inline constexpr Phrase Quit = QT_TRANSLATE_NOOP("ProgramText", "E&xit");
// main fills these in the order company number, language, database source.
inline constexpr Phrase Session = QT_TRANSLATE_NOOP("ProgramText", "Session: company %1, language %2, database %3");
inline constexpr Phrase Opening = QT_TRANSLATE_NOOP("ProgramText", "Opening %1 (%2)");
// Heads a block: the log indents this line by two spaces and the parameter lines below it by four.
inline constexpr Phrase Parameters = QT_TRANSLATE_NOOP("ProgramText", "  the caller's parameters:");
inline constexpr Phrase Returned = QT_TRANSLATE_NOOP("ProgramText", "  returned: %1");
inline constexpr Phrase Cancelled = QT_TRANSLATE_NOOP("ProgramText", "  returned: nothing (cancelled)");
// %1 is the column number, counted from 1, and %2 the value of that column.
inline constexpr Phrase Column = QT_TRANSLATE_NOOP("ProgramText", "  column %1 of the accepted row: %2");
inline constexpr Phrase ServerCall = QT_TRANSLATE_NOOP("ProgramText", "  server call: %1");
inline constexpr Phrase ServerError = QT_TRANSLATE_NOOP("ProgramText", "  the server's error: %1");
inline constexpr Phrase Worded = QT_TRANSLATE_NOOP("ProgramText", "  the exception form showed: %1");
inline constexpr Phrase Pending = QT_TRANSLATE_NOOP("ProgramText", "  postings the server could not book: %1");
inline constexpr Phrase Closed = QT_TRANSLATE_NOOP("ProgramText", "  closed");

// The entries' titles.
inline constexpr Phrase PesquisaGlobal = QT_TRANSLATE_NOOP("ProgramText", "Lookup (first generation)");
// The title constants share names with the functions of GalleryEntryOpen, so code that uses both
// namespaces has to qualify one of them.
inline constexpr Phrase PesquisaGlobal2 = QT_TRANSLATE_NOOP("ProgramText", "Lookup (second generation)");
inline constexpr Phrase PesquisaGlobal5 = QT_TRANSLATE_NOOP("ProgramText", "Lookup (fifth generation)");
inline constexpr Phrase PesquisaReport = QT_TRANSLATE_NOOP("ProgramText", "Report search with multiple selection");
inline constexpr Phrase Gabarito = QT_TRANSLATE_NOOP("ProgramText", "Final classification template");
inline constexpr Phrase Erro = QT_TRANSLATE_NOOP("ProgramText", "A failing server call (the exception form)");
inline constexpr Phrase Inconsistencia =
    QT_TRANSLATE_NOOP("ProgramText", "An accounting failure (the inconsistency list)");
inline constexpr Phrase Relatorio = QT_TRANSLATE_NOOP("ProgramText", "A report form and its exports");
} // namespace GalleryText
