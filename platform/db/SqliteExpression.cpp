#include "platform/db/SqliteExpression.h"

#include "platform/Exceptions.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/SqlTokens.h"

#include <QMap>

namespace SqlText {

namespace {

Token symbol(const char *s) { return {Token::Symbol, QLatin1String(s)}; }
Token word(const char *s) { return {Token::Word, QLatin1String(s)}; }
Token space() { return {Token::Space, QStringLiteral(" ")}; }

// Whether the plain literal opened at `open` closes exactly at the end of s.
bool closesAtEnd(const QString &s, int open)
{
    for (int i = open + 1; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('\''))
            continue;
        if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
            ++i;
            continue;
        }
        return i == s.size() - 1;
    }
    return false;
}

QChar closingDelimiter(QChar open)
{
    switch (open.unicode()) {
    case '[':
        return QLatin1Char(']');
    case '{':
        return QLatin1Char('}');
    case '(':
        return QLatin1Char(')');
    case '<':
        return QLatin1Char('>');
    default:
        return open;
    }
}

// Oracle's national N'...' and alternative q'[...]' literals in SQLite's one form, '...' with
// apostrophes doubled. A literal Oracle would find unterminated is refused.
Token standardLiteral(const Token &t)
{
    const QString &s = t.text;
    int p = 0;
    if (isLetter(s[p], 'n'))
        ++p;
    const bool alternative = isLetter(s[p], 'q');
    if (alternative)
        ++p;
    if (p == 0)
        return t;
    QString body;
    if (alternative) {
        const int last = int(s.size()) - 1;
        if (last - p < 3 || s[last] != QLatin1Char('\'') || s[last - 1] != closingDelimiter(s[p + 1]))
            RefuseDialect(QStringLiteral("quoted string not properly terminated: %1").arg(s));
        body = s.mid(p + 2, last - 1 - (p + 2));
    } else {
        if (!closesAtEnd(s, p))
            RefuseDialect(QStringLiteral("quoted string not properly terminated: %1").arg(s));
        body = s.mid(p + 1, s.size() - p - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    return {Token::String, SqlClauses::Literal(body)};
}

QList<Token> rewrite(const QList<Token> &t, const FunctionLookup &isFunction);

// name(args) with args already rewritten.
QList<Token> call(const QString &name, const QList<Token> &args)
{
    QList<Token> out{{Token::QuotedName, QLatin1Char('"') + name.toLower() + QLatin1Char('"')}, symbol("(")};
    out.append(args);
    out.append(symbol(")"));
    return out;
}

bool isArithmetic(const QList<Token> &t, int i)
{
    return isSymbol(t, i, QLatin1Char('+')) || isSymbol(t, i, QLatin1Char('-')) || isSymbol(t, i, QLatin1Char('*')) ||
           isSymbol(t, i, QLatin1Char('/'));
}

bool isKeyword(const Token &t)
{
    static const char *const words[] = {"SELECT", "FROM",    "WHERE", "AND",   "OR",       "NOT",    "IS",     "IN",
                                        "LIKE",   "BETWEEN", "AS",    "ORDER", "GROUP",    "HAVING", "UNION",  "CASE",
                                        "WHEN",   "THEN",    "ELSE",  "END",   "INTERVAL", "INTO",   "VALUES", "SET"};
    for (const char *w : words)
        if (sameWord(t, w))
            return true;
    return false;
}

// One past a primary at or after `from`: a number, parameter, literal, (expression), or a dotted
// name with optional (arguments), with optional signs before it; -1 when there is none.
int primaryEnd(const QList<Token> &t, int from)
{
    const int p = nextSolid(t, from);
    if (p < 0)
        return -1;
    if (isSymbol(t, p, QLatin1Char('+')) || isSymbol(t, p, QLatin1Char('-')))
        return primaryEnd(t, p + 1);
    const Token &k = t[p];
    if (k.kind == Token::Number || k.kind == Token::Param || k.kind == Token::String)
        return p + 1;
    if (isSymbol(t, p, QLatin1Char('('))) {
        const int close = matchParen(t, p);
        return close < 0 ? -1 : close + 1;
    }
    if (k.kind != Token::QuotedName && (k.kind != Token::Word || isKeyword(k)))
        return -1;
    int q = p;
    while (isSymbol(t, q + 1, QLatin1Char('.')) && q + 2 < t.size() &&
           (t[q + 2].kind == Token::Word || t[q + 2].kind == Token::QuotedName))
        q += 2;
    const int open = nextSolid(t, q + 1);
    if (isSymbol(t, open, QLatin1Char('('))) {
        const int close = matchParen(t, open);
        return close < 0 ? -1 : close + 1;
    }
    return q + 1;
}

// One past the operand of + or - that starts at `from`: primaries joined by * and /.
int operandEnd(const QList<Token> &t, int from)
{
    int end = primaryEnd(t, from);
    while (end >= 0) {
        const int op = nextSolid(t, end);
        if (!isSymbol(t, op, QLatin1Char('*')) && !isSymbol(t, op, QLatin1Char('/')))
            break;
        end = primaryEnd(t, op + 1);
    }
    return end;
}

// SYSDATE at i with what Oracle adds to or subtracts from it. Oracle counts days (and a date minus
// a date gives days); SQLite would do arithmetic on the date's text, so each step becomes a call of
// the server's date arithmetic. Returns the index of the last token used.
int sysdateTerm(const QList<Token> &t, int i, QList<Token> &out, const FunctionLookup &isFunction)
{
    if (isArithmetic(t, prevSolid(t, i - 1)))
        RefuseDialect(QStringLiteral("arithmetic with SYSDATE on the right of an operator (write SYSDATE first)"));
    QList<Token> left = call(QStringLiteral("sysdate"), {});
    int last = i;
    for (;;) {
        const int op = nextSolid(t, last + 1);
        if (isSymbol(t, op, QLatin1Char('*')) || isSymbol(t, op, QLatin1Char('/')))
            RefuseDialect(QStringLiteral("SYSDATE multiplied or divided"));
        const bool plus = isSymbol(t, op, QLatin1Char('+'));
        if (!plus && !isSymbol(t, op, QLatin1Char('-')))
            break;
        const int end = operandEnd(t, op + 1);
        if (end < 0)
            RefuseDialect(
                QStringLiteral("SYSDATE %1 something that is not a number, parameter, name, call or (expression)")
                    .arg(plus ? QLatin1Char('+') : QLatin1Char('-')));
        QList<Token> args = left;
        args.append(symbol(","));
        args.append(space());
        args.append(rewrite(trimmed(t.mid(op + 1, end - op - 1)), isFunction));
        left = call(plus ? QStringLiteral("date_plus") : QStringLiteral("date_minus"), args);
        last = end - 1;
    }
    out.append(left);
    return last;
}

// schema.package.member starting at i (and not part of a longer dotted name).
bool threePartName(const QList<Token> &t, int i)
{
    return isSymbol(t, i + 1, QLatin1Char('.')) && i + 2 < t.size() && t[i + 2].kind == Token::Word &&
           isSymbol(t, i + 3, QLatin1Char('.')) && i + 4 < t.size() && t[i + 4].kind == Token::Word &&
           !isSymbol(t, i + 5, QLatin1Char('.'));
}

QList<Token> rewrite(const QList<Token> &t, const FunctionLookup &isFunction)
{
    QList<Token> out;
    for (int i = 0; i < t.size(); ++i) {
        const Token &k = t[i];
        if (k.kind == Token::String) {
            out.append(standardLiteral(k));
            continue;
        }
        if (isSymbol(t, i, QLatin1Char('/'))) {
            // Oracle divides numbers as decimals; SQLite truncates when both sides are integers
            out.append({symbol("*"), {Token::Number, QStringLiteral("1.0")}, k});
            continue;
        }
        if (k.kind != Token::Word) {
            out.append(k);
            continue;
        }
        const bool qualified = isSymbol(t, prevSolid(t, i - 1), QLatin1Char('.'));
        // schema.package.member is a call when arguments follow or the server has such a function;
        // otherwise it is a column named schema.table.column, which SQLite reads as written
        if (!qualified && threePartName(t, i)) {
            const QString name = k.text + QLatin1Char('.') + t[i + 2].text + QLatin1Char('.') + t[i + 4].text;
            const int open = nextSolid(t, i + 5);
            if (isSymbol(t, open, QLatin1Char('('))) {
                const int close = matchParen(t, open);
                if (close < 0)
                    RefuseDialect(QStringLiteral("unbalanced parentheses after %1").arg(name));
                out.append(CallOf(name, t.mid(open + 1, close - open - 1), isFunction));
                i = close;
                continue;
            }
            if (isFunction(name.toLower())) {
                out.append(call(name, {}));
                i += 4;
                continue;
            }
        }
        const int next = nextSolid(t, i + 1);
        const bool bare = !qualified && !isSymbol(t, next, QLatin1Char('(')) && !isSymbol(t, next, QLatin1Char('.'));
        if (bare && sameWord(k, "SYSDATE")) {
            i = sysdateTerm(t, i, out, isFunction);
            continue;
        }
        if (bare && sameWord(k, "USER")) {
            out.append(call(QStringLiteral("user"), {}));
            continue;
        }
        out.append(k);
        if (sameWord(k, "DELETE") && next >= 0 && !sameWord(t[next], "FROM")) {
            out.append(space());
            out.append(word("FROM"));
        }
    }
    return out;
}

// Oracle sorts NULL as the highest value: last going up, first going down. SQLite does the
// opposite, so every ordering term without its own NULLS gets Oracle's.
QList<Token> nullsAsOracle(const QList<Token> &t)
{
    QMap<int, bool> termEnds; // index of a term's last token -> descending
    for (int i = 0; i < t.size(); ++i) {
        const int by = nextSolid(t, i + 1);
        if (!sameWord(t[i], "ORDER") || !isWordAt(t, by, "BY"))
            continue;
        int depth = 0;
        int last = -1;
        bool nulls = false;
        bool descending = false;
        auto endTerm = [&] {
            if (last >= 0 && !nulls)
                termEnds.insert(last, descending);
            last = -1;
            nulls = descending = false;
        };
        for (int k = by + 1; k < t.size(); ++k) {
            const Token &x = t[k];
            if (!isSolid(x))
                continue;
            if (isSymbol(t, k, QLatin1Char('('))) {
                ++depth;
            } else if (isSymbol(t, k, QLatin1Char(')'))) {
                if (depth-- == 0)
                    break;
            } else if (depth == 0) {
                if (isSymbol(t, k, QLatin1Char(','))) {
                    endTerm();
                    continue;
                }
                if (isSymbol(t, k, QLatin1Char(';')) || sameWord(x, "LIMIT") || sameWord(x, "OFFSET") ||
                    sameWord(x, "FETCH") || sameWord(x, "FOR"))
                    break;
                nulls = nulls || sameWord(x, "NULLS");
                if (sameWord(x, "DESC") || sameWord(x, "ASC"))
                    descending = sameWord(x, "DESC");
            }
            last = k;
        }
        endTerm();
    }
    QList<Token> out;
    for (int i = 0; i < t.size(); ++i) {
        out.append(t[i]);
        if (termEnds.contains(i))
            out.append({space(), word("NULLS"), space(), termEnds.value(i) ? word("FIRST") : word("LAST")});
    }
    return out;
}

} // namespace

void RefuseDialect(const QString &why)
{
    throw EDatabaseError(QStringLiteral("The embedded database server cannot run this as Oracle would: %1").arg(why));
}

QList<Token> CallOf(const QString &name, const QList<Token> &args, const FunctionLookup &isFunction)
{
    return call(name, rewrite(args, isFunction));
}

QList<Token> RewriteStatement(const QList<Token> &statement, const FunctionLookup &isFunction)
{
    return nullsAsOracle(rewrite(statement, isFunction));
}

} // namespace SqlText
