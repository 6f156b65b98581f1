#include "search/OptionalCondition.h"

#include "platform/db/SqlTokens.h"

#include <algorithm>

using namespace SqlText;

namespace OptionalCondition {

namespace {

// Words a condition follows.
const char *const kConditionStart[] = {"where", "having", "on", "when", "and", "or"};
// Words a condition is followed by: a combination, the end of a CASE branch's test, the next clause.
const char *const kConditionEnd[] = {"and",       "or",    "then",    "order", "group", "having", "union",
                                     "intersect", "minus", "connect", "start", "for",   "fetch"};
// Words that make the text before LIKE more than its operand: a clause, a list, another condition.
const char *const kNotInOperand[] = {"select", "from",    "into",      "then",  "else",  "between",  "in",   "is",
                                     "like",   "escape",  "exists",    "by",    "as",    "distinct", "all",  "any",
                                     "some",   "union",   "intersect", "minus", "group", "order",    "join", "values",
                                     "set",    "connect", "start",     "with",  "not"};

template <size_t N> bool isAnyWord(const Token &t, const char *const (&words)[N])
{
    return std::any_of(std::begin(words), std::end(words), [&](const char *w) { return sameWord(t, w); });
}

bool isParam(const Token &t, const QString &param)
{
    return t.kind == Token::Param && t.text.mid(1).compare(param, Qt::CaseInsensitive) == 0;
}

// A token an operand may hold outside parentheses: names, literals, parameters, and the operators
// that build a value (a comparison, a comma or a keyword means the operand has ended).
bool operandToken(const Token &t)
{
    switch (t.kind) {
    case Token::Word:
        return !isAnyWord(t, kNotInOperand);
    case Token::QuotedName:
    case Token::String:
    case Token::Number:
    case Token::Param:
        return true;
    case Token::Symbol:
        return QStringLiteral(".|+-*/@").contains(t.text);
    case Token::Space:
    case Token::Comment:
        break;
    }
    return false;
}

// Where the predicate whose LIKE is at `like` starts (its operand, or a NOT before that), or -1 when
// what comes before LIKE is no operand standing where a condition stands.
qsizetype predicateStart(const QList<Token> &t, qsizetype like)
{
    qsizetype i = prevSolid(t, like - 1);
    if (i >= 0 && sameWord(t[i], "not")) // NOT LIKE
        i = prevSolid(t, i - 1);
    int depth = 0;        // parentheses and CASE ... END closed between here and LIKE
    qsizetype start = -1; // the predicate's first token so far
    bool operand = false; // the operand has a token
    bool negated = false; // a NOT stands before the operand: only what starts a condition may precede it
    for (; i >= 0; i = prevSolid(t, i - 1)) {
        const bool open = isSymbol(t, i, QLatin1Char('(')) || sameWord(t[i], "case");
        const bool close = isSymbol(t, i, QLatin1Char(')')) || sameWord(t[i], "end");
        if (depth > 0) {
            depth += close ? 1 : open ? -1 : 0;
        } else if (close && !negated) {
            ++depth;
            operand = true;
        } else if (open || isAnyWord(t[i], kConditionStart)) {
            break;
        } else if (sameWord(t[i], "not") && operand) {
            negated = true;
        } else if (!negated && operandToken(t[i])) {
            operand = true;
        } else {
            return -1;
        }
        start = i;
    }
    if (i < 0 || !operand || sameWord(t[i], "case"))
        return -1;
    if (isSymbol(t, i, QLatin1Char('('))) {
        // the parenthesis of a condition, not of a function call or a list
        const int before = prevSolid(t, i - 1);
        if (before < 0 || !(isAnyWord(t[before], kConditionStart) || sameWord(t[before], "not") ||
                            isSymbol(t, before, QLatin1Char('('))))
            return -1;
    }
    return start;
}

bool endsCondition(const QList<Token> &t, qsizetype end)
{
    const int next = nextSolid(t, end + 1);
    return next < 0 || isSymbol(t, next, QLatin1Char(')')) || isAnyWord(t[next], kConditionEnd);
}

// The parameter of "OR :param IS NULL" right after the predicate ending at `end` (the predicate is
// optional already), or -1.
qsizetype optionalTail(const QList<Token> &t, qsizetype end, const QString &param)
{
    const int o = nextSolid(t, end + 1);
    const int p = nextSolid(t, o + 1);
    const int is = nextSolid(t, p + 1);
    const int null = nextSolid(t, is + 1);
    const bool tail = o >= 0 && sameWord(t[o], "or") && p >= 0 && isParam(t[p], param) && is >= 0 &&
                      sameWord(t[is], "is") && null >= 0 && sameWord(t[null], "null");
    return tail ? p : -1;
}

struct TPredicate {
    qsizetype start; // first token
    qsizetype end;   // last token: the parameter, or the ESCAPE character
    Token marker;    // the parameter as written
};

} // namespace

std::optional<QString> Rewrite(const QString &sql, const QString &param)
{
    QList<Token> t = Tokenize(sql);
    QList<TPredicate> predicates;
    qsizetype written = -1; // the parameter of an "OR :param IS NULL" already there
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isParam(t[i], param) || i == written)
            continue;
        const int like = prevSolid(t, i - 1);
        if (like < 0 || !sameWord(t[like], "like"))
            return std::nullopt; // the parameter inside an expression, or compared otherwise
        qsizetype end = i;
        const int escape = nextSolid(t, i + 1);
        if (escape >= 0 && sameWord(t[escape], "escape")) {
            const int character = nextSolid(t, escape + 1);
            if (character < 0 || (t[character].kind != Token::String && t[character].kind != Token::Param))
                return std::nullopt;
            end = character;
        }
        if (const qsizetype tail = optionalTail(t, end, param); tail >= 0) {
            written = tail;
            continue;
        }
        const qsizetype start = predicateStart(t, like);
        if (start < 0 || !endsCondition(t, end) || (!predicates.isEmpty() && start <= predicates.last().end))
            return std::nullopt;
        predicates.append({start, end, t[i]});
    }
    // from the last, so the positions of the earlier ones stay
    for (auto p = predicates.crbegin(); p != predicates.crend(); ++p) {
        const QList<Token> tail = {{Token::Space, QStringLiteral(" ")}, {Token::Word, QStringLiteral("OR")},
                                   {Token::Space, QStringLiteral(" ")}, p->marker,
                                   {Token::Space, QStringLiteral(" ")}, {Token::Word, QStringLiteral("IS")},
                                   {Token::Space, QStringLiteral(" ")}, {Token::Word, QStringLiteral("NULL")},
                                   {Token::Symbol, QStringLiteral(")")}};
        t.insert(p->end + 1, tail.size(), Token{});
        std::copy(tail.begin(), tail.end(), t.begin() + p->end + 1);
        t.insert(p->start, Token{Token::Symbol, QStringLiteral("(")});
    }
    return Join(t);
}

} // namespace OptionalCondition
