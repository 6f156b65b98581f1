#pragma once
// Our own reading of SQL text: named parameters and the Oracle forms that the embedded SQLite stand-in
// needs rewritten. The tokenizer reads text as Oracle does: string literals (plain, national N'...'
// and the alternative quoting q'[...]'), quoted names and comments are single tokens.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace SqlText {

struct Token {
    enum Kind { Word, QuotedName, String, Number, Param, Symbol, Space, Comment };
    Kind kind;
    QString text;
};

QList<Token> Tokenize(const QString &sql);
QString Join(const QList<Token> &tokens);

// Nothing but blanks and comments.
bool IsBlank(const QString &sql);

// ":name" markers (":1" too) in order of appearance, repeats included; ":=" and "::" are not markers.
QStringList ParamNames(const QString &sql);

// The text with every parameter marker replaced by "?" (positional binding on every driver).
QString PositionalText(const QString &sql);

struct Statement {
    QString text;   // ready to prepare
    int paramCount; // "?" markers it takes, in order
};

// Whether a dotted name, lower case ("talma.pkg_talma.get_empresa"), is a function of the server.
using FunctionLookup = std::function<bool(const QString &name)>;

// Oracle text -> the statements SQLite runs for it, in order. A BEGIN ... END; block gives one
// statement per inner statement (none for NULL;); procedure calls become
// SELECT "schema.package.member"(args). What the stand-in cannot run as Oracle would is refused
// with EDatabaseError, never run as something else.
QList<Statement> ToSqlite(const QString &positionalSql, const FunctionLookup &isFunction);

// Oracle connections get the text as written, parameters made positional.
QList<Statement> ToOracle(const QString &positionalSql);

} // namespace SqlText
