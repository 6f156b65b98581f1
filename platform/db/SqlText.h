#pragma once
// Our own reading of SQL text: named parameters and the Oracle forms that the embedded SQLite stand-in
// needs rewritten. The tokenizer respects string literals, quoted names and comments.
#include <QList>
#include <QString>
#include <QStringList>

namespace SqlText {

struct Token {
    enum Kind { Word, QuotedName, String, Number, Param, Symbol, Space, Comment };
    Kind kind;
    QString text;
};

QList<Token> Tokenize(const QString &sql);
QString Join(const QList<Token> &tokens);

// ":name" markers (":1" too) in order of appearance, repeats included; ":=" and "::" are not markers.
QStringList ParamNames(const QString &sql);

// The text with every parameter marker replaced by "?" (positional binding on every driver).
QString PositionalText(const QString &sql);

struct Statement {
    QString text;   // ready to prepare
    int paramCount; // "?" markers it takes, in order
};

// Oracle text -> the statements SQLite runs for it, in order. A BEGIN ... END; block gives one
// statement per inner statement; procedure calls become SELECT "schema.package.member"(args).
QList<Statement> ToSqlite(const QString &positionalSql);

// Oracle connections get the text as written, parameters made positional.
QList<Statement> ToOracle(const QString &positionalSql);

} // namespace SqlText
