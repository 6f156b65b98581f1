#pragma once
// Small readers over a tokenized SQL text, shared by the rewriting of the embedded server's dialect.
#include "platform/db/SqlText.h"

namespace SqlText {

// c, in either case, is the ASCII letter `lower`.
inline bool isLetter(QChar c, char lower) { return c.toLower() == QLatin1Char(lower); }

inline bool isSolid(const Token &t) { return t.kind != Token::Space && t.kind != Token::Comment; }

inline bool sameWord(const Token &t, const char *word)
{
    return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

inline bool isSymbol(const QList<Token> &t, qsizetype i, QChar c)
{
    return i >= 0 && i < t.size() && t[i].kind == Token::Symbol && t[i].text == QString(c);
}

inline bool isWordAt(const QList<Token> &t, qsizetype i, const char *word)
{
    return i >= 0 && i < t.size() && sameWord(t[i], word);
}

// Index of the next token that is neither blank nor comment, or -1.
inline int nextSolid(const QList<Token> &t, qsizetype from)
{
    for (qsizetype i = qMax<qsizetype>(from, 0); i < t.size(); ++i)
        if (isSolid(t[i]))
            return int(i);
    return -1;
}

inline int prevSolid(const QList<Token> &t, qsizetype from)
{
    for (qsizetype i = qMin<qsizetype>(from, t.size() - 1); i >= 0; --i)
        if (isSolid(t[i]))
            return int(i);
    return -1;
}

// Index of the ")" closing the "(" at open, or -1.
inline int matchParen(const QList<Token> &t, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (isSymbol(t, i, QLatin1Char('(')))
            ++depth;
        else if (isSymbol(t, i, QLatin1Char(')')) && --depth == 0)
            return int(i);
    }
    return -1;
}

inline int countParams(const QList<Token> &t)
{
    int n = 0;
    for (const Token &k : t)
        n += k.kind == Token::Param;
    return n;
}

inline QList<Token> trimmed(QList<Token> t)
{
    while (!t.isEmpty() && !isSolid(t.first()))
        t.removeFirst();
    while (!t.isEmpty() && !isSolid(t.last()))
        t.removeLast();
    return t;
}

} // namespace SqlText
