#include "search/OptionalCondition.h"

#include "platform/db/SqlTokens.h"

using namespace SqlText;

namespace OptionalCondition {

namespace {

bool isParam(const Token &t, const QString &param)
{
    return t.kind == Token::Param && t.text.mid(1).compare(param, Qt::CaseInsensitive) == 0;
}

// Where the operand before LIKE (at index like) starts: the token after the word or symbol that
// ends the previous part of the statement.
qsizetype operandStart(const QList<Token> &t, qsizetype like)
{
    static const char *const bounds[] = {"and", "or", "where", "having", "on", "when", "then", "else", "select"};
    int depth = 0;
    qsizetype start = like;
    for (qsizetype i = like - 1; i >= 0; --i) {
        if (!isSolid(t[i]))
            continue;
        if (isSymbol(t, i, QLatin1Char(')'))) {
            ++depth;
        } else if (isSymbol(t, i, QLatin1Char('('))) {
            if (--depth < 0)
                break;
        } else if (depth == 0) {
            if (isSymbol(t, i, QLatin1Char(',')))
                break;
            if (std::any_of(std::begin(bounds), std::end(bounds), [&](const char *w) { return sameWord(t[i], w); }))
                break;
        }
        start = i;
    }
    return start;
}

// Whether the comparison ending at param is followed by "OR :param IS NULL" already.
bool alreadyOptional(const QList<Token> &t, qsizetype after, const QString &param)
{
    const int o = nextSolid(t, after);
    const int p = nextSolid(t, o + 1);
    const int is = nextSolid(t, p + 1);
    const int null = nextSolid(t, is + 1);
    return o >= 0 && sameWord(t[o], "or") && p >= 0 && isParam(t[p], param) && is >= 0 && sameWord(t[is], "is") &&
           null >= 0 && sameWord(t[null], "null");
}

} // namespace

QString Rewrite(const QString &sql, const QString &param)
{
    QList<Token> t = Tokenize(sql);
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isParam(t[i], param))
            continue;
        const int like = prevSolid(t, i - 1);
        if (like < 0 || !sameWord(t[like], "like"))
            continue;
        qsizetype end = i; // the comparison's last token: the parameter, or the ESCAPE character
        const int escape = nextSolid(t, i + 1);
        if (escape >= 0 && sameWord(t[escape], "escape")) {
            const int character = nextSolid(t, escape + 1);
            if (character >= 0)
                end = character;
        }
        if (alreadyOptional(t, end + 1, param)) {
            i = end;
            continue;
        }
        const qsizetype start = operandStart(t, like);
        const Token marker = t[i];
        const QList<Token> tail = {{Token::Space, QStringLiteral(" ")}, {Token::Word, QStringLiteral("OR")},
                                   {Token::Space, QStringLiteral(" ")}, marker,
                                   {Token::Space, QStringLiteral(" ")}, {Token::Word, QStringLiteral("IS")},
                                   {Token::Space, QStringLiteral(" ")}, {Token::Word, QStringLiteral("NULL")},
                                   {Token::Symbol, QStringLiteral(")")}};
        t.insert(end + 1, tail.size(), Token{});
        std::copy(tail.begin(), tail.end(), t.begin() + end + 1);
        t.insert(start, Token{Token::Symbol, QStringLiteral("(")});
        i = end + 1 + tail.size();
    }
    return Join(t);
}

} // namespace OptionalCondition
