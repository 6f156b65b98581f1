#pragma once
// The command-line programs speak the session's language (--lang: 1 Portuguese, 2 Spanish,
// 3 English), as the forms do. Every message is a phrase written in the three languages at once, so
// no language can lack one; Qt's own texts (the parser's help, the print dialog) come from Qt's
// translation files for the same language.
#include <QString>

namespace ProgramText {

struct Phrase {
    const char *pt;
    const char *es;
    const char *en;
};

// The session's language on a command line, read before the option parser runs so that the help and
// the parser's own errors speak it too: the last --lang N (or --lang=N); Portuguese, the session's
// default, when there is none or it is no language (the parser then refuses it, in Portuguese).
int LanguageOf(int argc, const char *const *argv);

// Makes language the programs' language and installs Qt's translations for it on the running
// application (English needs none). Returns false, after a warning on standard error naming the
// file, when Qt's translation file is missing (the Qt texts then stay in English).
bool SetLanguage(int language);
int Language();

// The phrase in the programs' language.
QString Say(const Phrase &phrase);

// The messages the demo programs share.
namespace Common {
inline constexpr Phrase DbOption{"Pasta do banco de dados embutido (padrão: $TALMA_DEMO_DIR, senão ./demo-db, senão o "
                                 "build/demo-db que ./do run cria).",
                                 "Carpeta de la base de datos embebida (por defecto: $TALMA_DEMO_DIR, si no ./demo-db, "
                                 "si no el build/demo-db que crea ./do run).",
                                 "Embedded database folder (default: $TALMA_DEMO_DIR, else ./demo-db, else the "
                                 "build/demo-db that ./do run creates)."};
inline constexpr Phrase OdbcOption{"Fonte de dados ODBC de um servidor Oracle (senha: TALMA_DATABASE_PASSWORD ou "
                                   "database/password no arquivo de configuração).",
                                   "Origen de datos ODBC de un servidor Oracle (contraseña: TALMA_DATABASE_PASSWORD o "
                                   "database/password en el archivo de configuración).",
                                   "ODBC data source of an Oracle server (password: TALMA_DATABASE_PASSWORD or "
                                   "database/password in the settings file)."};
inline constexpr Phrase OdbcUserOption{"Conta para --odbc.", "Cuenta para --odbc.", "Account for --odbc."};
inline constexpr Phrase CompanyOption{"Empresa da sessão.", "Empresa de la sesión.", "Company of the session."};
inline constexpr Phrase LangOption{"Idioma: 1 português, 2 espanhol, 3 inglês.",
                                   "Idioma: 1 portugués, 2 español, 3 inglés.",
                                   "Language: 1 Portuguese, 2 Spanish, 3 English."};
inline constexpr Phrase StrayArgument{"argumento inesperado: %1", "argumento inesperado: %1",
                                      "unexpected argument: %1"};
inline constexpr Phrase DbOrOdbc{"informe --db PASTA ou --odbc DSN, não os dois",
                                 "indique --db CARPETA o --odbc DSN, no ambos",
                                 "give --db DIR or --odbc DSN, not both"};
inline constexpr Phrase BadCompany{
    "--company deve ser um código de empresa (um número inteiro a partir de 1), não \"%1\"",
    "--company debe ser un código de empresa (un número entero desde 1), no \"%1\"",
    "--company must be a company code (a whole number from 1), not \"%1\""};
inline constexpr Phrase BadLanguage{"--lang deve ser 1 (português), 2 (espanhol) ou 3 (inglês), não \"%1\"",
                                    "--lang debe ser 1 (portugués), 2 (español) o 3 (inglés), no \"%1\"",
                                    "--lang must be 1 (Portuguese), 2 (Spanish) or 3 (English), not \"%1\""};
inline constexpr Phrase NeedsValue{"--%1 precisa de um valor", "--%1 necesita un valor", "--%1 needs a value"};
inline constexpr Phrase InsideDatabase{
    "--%1 %2 fica dentro da pasta do banco de dados %3: escolha um arquivo fora dela",
    "--%1 %2 está dentro de la carpeta de la base de datos %3: elija un archivo fuera de ella",
    "--%1 %2 lies inside the database folder %3: choose a file outside it"};
inline constexpr Phrase NoCompany{"não existe a empresa %1; o banco de dados tem: %2",
                                  "no existe la empresa %1; la base de datos tiene: %2",
                                  "there is no company %1; the database holds: %2"};
inline constexpr Phrase RolePassword{
    "a conexão ODBC precisa da senha do papel TALMA_USER (TALMA_DATABASE_ROLE_PASSWORD ou database/role_password no "
    "arquivo de configuração)",
    "la conexión ODBC necesita la contraseña del rol TALMA_USER (TALMA_DATABASE_ROLE_PASSWORD o database/role_password "
    "en el archivo de configuración)",
    "the ODBC connection needs the password of the role TALMA_USER (TALMA_DATABASE_ROLE_PASSWORD or "
    "database/role_password in the settings file)"};
inline constexpr Phrase MissingQtTexts{
    "os textos do Qt ficam em inglês: falta o arquivo %1 (pacote qt6-translations-l10n)",
    "los textos de Qt quedan en inglés: falta el archivo %1 (paquete qt6-translations-l10n)",
    "Qt's texts stay in English: the file %1 is missing (package qt6-translations-l10n)"};
} // namespace Common

} // namespace ProgramText
