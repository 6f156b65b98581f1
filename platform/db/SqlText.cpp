/*
 * Splits SQL text into tokens in one pass from left to right, and answers the other questions from
 * that split. The tokens leave nothing out and keep their text, so joining them restores the
 * input; PositionalText counts on this and changes the parameter tokens alone. Literals, quoted
 * names and comments are single tokens, so a colon or question mark inside one is not taken for a
 * parameter.
 */
#include "platform/db/SqlText.h"

#include "platform/db/SqlTokens.h"

namespace SqlText {

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// End (one past) of a literal or quoted name opened by the quote at `open`; a doubled quote stays
// inside. An unterminated one runs to the end of the text.
int quotedEnd(const QString &sql, int open)
{
    const QChar q = sql[open];
    const int n = int(sql.size());
    for (int i = open + 1; i < n; ++i) {
        if (sql[i] != q)
            continue;
        // In 'it''s' the quote at 3 has another behind it, so both are passed over; the one at 6
        // stands alone and the end is 7.
        if (i + 1 < n && sql[i + 1] == q) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return n;
}

// Oracle's alternative quoting q'<d>...<d>': the text runs to the closing delimiter followed by an
// apostrophe, and [ { ( < close with their pair. `open` is the apostrophe after q.
int alternativeEnd(const QString &sql, int open)
{
    const QChar first = sql[open + 1];
    const QChar close = first == QLatin1Char('[')   ? QLatin1Char(']')
                        : first == QLatin1Char('{') ? QLatin1Char('}')
                        : first == QLatin1Char('(') ? QLatin1Char(')')
                        : first == QLatin1Char('<') ? QLatin1Char('>')
                                                    : first;
    const int n = int(sql.size());
    // Starts behind the opening delimiter, which may also be the closing one. In q'[it's]' the
    // apostrophe at 5 is plain text; the "]" at 7 with the apostrophe at 8 gives 9.
    for (int i = open + 2; i + 1 < n; ++i)
        if (sql[i] == close && sql[i + 1] == QLatin1Char('\''))
            return i + 2;
    return n;
}

// Length of a literal's prefix up to and including its apostrophe (q', nq', n'), or 0.
int literalPrefix(const QString &sql, int i)
{
    const int n = int(sql.size());
    int p = i;
    const bool national = isLetter(sql[p], 'n');
    if (national)
        ++p;
    const bool alternative = p < n && isLetter(sql[p], 'q');
    if (alternative)
        ++p;
    // An ordinary word such as name or qty fails here for want of the apostrophe and is read as a
    // word. The result is 2 for n' and q', 3 for nq'.
    if (!(national || alternative) || p >= n || sql[p] != QLatin1Char('\''))
        return 0;
    // q' needs a delimiter that is not blank
    if (alternative && (p + 1 >= n || sql[p + 1].isSpace()))
        return 0;
    return p - i + 1;
}

} // namespace

QList<Token> Tokenize(const QString &sql)
{
    // The order of the tests matters: comments come before single symbols, and literal prefixes
    // before words, or q'[it's]' would split into the word q and a literal ending too early. Every
    // branch moves i forward, so the loop ends.
    QList<Token> tokens;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            tokens.append({Token::Space, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The line break stays outside the comment and begins the next blank token.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            tokens.append({Token::Comment, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            tokens.append({Token::Comment, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = quotedEnd(sql, i);
            tokens.append({c == QLatin1Char('\'') ? Token::String : Token::QuotedName, sql.mid(start, i - start)});
        } else if (const int prefix = literalPrefix(sql, i); prefix > 0) {
            const int open = i + prefix - 1;
            i = isLetter(sql[open - 1], 'q') ? alternativeEnd(sql, open) : quotedEnd(sql, open);
            tokens.append({Token::String, sql.mid(start, i - start)});
        } else if (c == QLatin1Char(':') && i + 1 < n && (isWordChar(sql[i + 1])) &&
                   !(i > 0 && sql[i - 1] == QLatin1Char(':'))) {
            // A digit may follow the colon, so ":1" is a marker. In "a::b" the first colon has no
            // word character after it and the second has a colon before it, so both become
            // symbols.
            ++i;
            while (i < n && isWordChar(sql[i]))
                ++i;
            tokens.append({Token::Param, sql.mid(start, i - start)});
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            tokens.append({Token::Word, sql.mid(start, i - start)});
        } else if (c.isDigit()) {
            while (i < n && (sql[i].isDigit() || sql[i] == QLatin1Char('.')))
                ++i;
            tokens.append({Token::Number, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('?')) {
            ++i;
            tokens.append({Token::Param, QStringLiteral("?")});
        } else {
            ++i;
            // Symbols are one character each, so ":=" arrives as two tokens.
            tokens.append({Token::Symbol, QString(c)});
        }
    }
    return tokens;
}

QString Join(const QList<Token> &tokens)
{
    QString s;
    for (const Token &t : tokens)
        s += t.text;
    return s;
}

bool IsBlank(const QString &sql)
{
    const QList<Token> tokens = Tokenize(sql);
    return nextSolid(tokens, 0) < 0;
}

QStringList ParamNames(const QString &sql)
{
    QStringList names;
    // A "?" has no name to give and is left out, so the names match the markers of PositionalText
    // one for one only if the text has no "?" of its own.
    for (const Token &t : Tokenize(sql))
        if (t.kind == Token::Param && t.text != QLatin1String("?"))
            names.append(t.text.mid(1));
    return names;
}

QString PositionalText(const QString &sql)
{
    QList<Token> tokens = Tokenize(sql);
    // Each appearance gets its own "?", so a repeated name takes its value again each time: "a =
    // :x OR b = :x" becomes "a = ? OR b = ?".
    for (Token &t : tokens)
        if (t.kind == Token::Param)
            t.text = QStringLiteral("?");
    return Join(tokens);
}

QList<Statement> ToOracle(const QString &positionalSql)
{
    // The text stays one statement, even when it is a BEGIN block.
    return {{positionalSql, countParams(Tokenize(positionalSql))}};
}

} // namespace SqlText
