/*
 * Composes quoted SQL pieces and locates clauses in query text. The quoting functions double the
 * inner quotes so a value cannot end its own quoting, and AppendOrderBy puts the marker line ahead
 * of its ordering for later searches. FindTopLevel walks the tokens of the whole text, adding up
 * their lengths to get offsets.
 */
#include "platform/db/SqlClauses.h"

#include "platform/TStrings.h"
#include "platform/db/SqlText.h"

namespace SqlClauses {

QString QuotedName(const QString &name)
{
    QString inner = name;
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString Literal(const QString &value)
{
    QString inner = value;
    return QLatin1Char('\'') + inner.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

int LastLineContaining(const TStrings &lines, const QString &text)
{
    for (int i = lines.Count() - 1; i >= 0; --i)
        if (lines[i].contains(text))
            return i;
    return -1;
}

void AppendOrderBy(TStrings &sql, const QString &fieldName)
{
    sql.Add(OrderByMarker);
    sql.Add(QStringLiteral("ORDER BY ") + QuotedName(fieldName));
}

TopLevelClauses FindTopLevel(const QString &sql)
{
    using SqlText::Token;
    const QList<Token> tokens = SqlText::Tokenize(sql);
    const auto isWord = [](const Token &t, QLatin1StringView word) {
        return t.kind == Token::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
    };
    TopLevelClauses found;
    int depth = 0;
    qsizetype at = 0;
    qsizetype orderAt = -1; // a top-level ORDER waiting for its BY
    for (const Token &t : tokens) {
        const qsizetype start = at;
        // Tokens joined give back the text exactly, so blanks and comments must be counted before
        // they are skipped. In "SELECT a FROM t WHERE b = 1 ORDER BY a" WHERE spans 16 to 21 and
        // ORDER BY 28 to 36.
        at += t.text.size();
        if (t.kind == Token::Space || t.kind == Token::Comment)
            continue;
        const bool by = orderAt >= 0 && isWord(t, QLatin1StringView("by"));
        if (by && found.orderByStart < 0) {
            found.orderByStart = orderAt;
            found.orderByEnd = at;
        }
        // ORDER waits for one solid token only; anything but BY drops it.
        orderAt = -1;
        // An unmatched ")" leaves depth at 0; below that, later clauses would be missed.
        if (t.kind == Token::Symbol && t.text == QLatin1String("("))
            ++depth;
        else if (t.kind == Token::Symbol && t.text == QLatin1String(")"))
            depth = qMax(0, depth - 1);
        else if (depth == 0 && found.whereStart < 0 && isWord(t, QLatin1StringView("where"))) {
            found.whereStart = start;
            found.whereEnd = at;
        } else if (depth == 0 && isWord(t, QLatin1StringView("order")))
            orderAt = start;
    }
    return found;
}

} // namespace SqlClauses
