#pragma once
// The command-line programs speak the session's language (--lang: 1 Portuguese, 2 Spanish,
// 3 English), as the forms do. Their phrases are texts of the library's catalogue (context
// "ProgramText", English as written here; translations/ holds the Portuguese and Spanish), which
// test_languages holds complete; Qt's own texts (the parser's help, the print dialog) come from Qt's
// translation files for the same language.
#include <QCoreApplication>
#include <QString>

namespace ProgramText {

// A phrase as written in the code; declared with QT_TRANSLATE_NOOP("ProgramText", ...), so that
// lupdate finds it.
using Phrase = const char *;

// The session's language on a command line, read before the option parser runs so that the help and
// the parser's own errors speak it too: the last --lang N (or --lang=N); Portuguese, the session's
// default, when there is none or it is no language (the parser then refuses it, in Portuguese).
int LanguageOf(int argc, const char *const *argv);

// Makes language the programs' language and installs the catalogue and Qt's translations for it on
// the running application (English needs none of Qt's). Returns false, after a warning on standard
// error naming the file, when Qt's translation file is missing (the Qt texts then stay in English).
bool SetLanguage(int language);
int Language();

// The phrase in the programs' language.
QString Say(Phrase phrase);

// The messages the demo programs share.
namespace Common {
inline constexpr Phrase DbOption =
    QT_TRANSLATE_NOOP("ProgramText", "Embedded database folder (default: $TALMA_DEMO_DIR, else ./demo-db, else the "
                                     "build/demo-db that ./do run creates).");
inline constexpr Phrase OdbcOption =
    QT_TRANSLATE_NOOP("ProgramText", "ODBC data source of an Oracle server (password: TALMA_DATABASE_PASSWORD or "
                                     "database/password in the settings file).");
inline constexpr Phrase OdbcUserOption = QT_TRANSLATE_NOOP("ProgramText", "Account for --odbc.");
inline constexpr Phrase CompanyOption = QT_TRANSLATE_NOOP("ProgramText", "Company of the session.");
inline constexpr Phrase LangOption = QT_TRANSLATE_NOOP("ProgramText", "Language: 1 Portuguese, 2 Spanish, 3 English.");
inline constexpr Phrase StrayArgument = QT_TRANSLATE_NOOP("ProgramText", "unexpected argument: %1");
inline constexpr Phrase DbOrOdbc = QT_TRANSLATE_NOOP("ProgramText", "give --db DIR or --odbc DSN, not both");
inline constexpr Phrase BadCompany =
    QT_TRANSLATE_NOOP("ProgramText", "--company must be a company code (a whole number from 1), not \"%1\"");
inline constexpr Phrase BadLanguage =
    QT_TRANSLATE_NOOP("ProgramText", "--lang must be 1 (Portuguese), 2 (Spanish) or 3 (English), not \"%1\"");
inline constexpr Phrase NeedsValue = QT_TRANSLATE_NOOP("ProgramText", "--%1 needs a value");
inline constexpr Phrase InsideDatabase =
    QT_TRANSLATE_NOOP("ProgramText", "--%1 %2 lies inside the database folder %3: choose a file outside it");
inline constexpr Phrase NoCompany = QT_TRANSLATE_NOOP("ProgramText", "there is no company %1; the database holds: %2");
inline constexpr Phrase RolePassword = QT_TRANSLATE_NOOP(
    "ProgramText", "the ODBC connection needs the password of the role TALMA_USER (TALMA_DATABASE_ROLE_PASSWORD or "
                   "database/role_password in the settings file)");
inline constexpr Phrase MissingQtTexts = QT_TRANSLATE_NOOP(
    "ProgramText", "Qt's texts stay in English: the file %1 is missing (package qt6-translations-l10n)");
} // namespace Common

} // namespace ProgramText
