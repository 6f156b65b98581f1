// Oracle text -> the statements the embedded SQLite stand-in runs for it.
#include "platform/db/SqlText.h"

#include "platform/db/SqlClauses.h"
#include "platform/db/SqlTokens.h"
#include "platform/db/SqliteExpression.h"

namespace SqlText {

namespace {

// Text and count come from the same tokens, so the count fits the markers left after rewriting.
Statement makeStatement(const QList<Token> &t) { return {Join(t), countParams(t)}; }

// PL/SQL that the stand-in has no engine for: refused rather than misread as SQL.
bool isUnsupportedPlsql(const Token &first)
{
    // SELECT is listed because PL/SQL wants its row INTO variables. The list is tried on
    // statements inside a block only; a SELECT standing alone does not pass here.
    static const char *const words[] = {"DECLARE", "EXCEPTION", "IF",    "ELSIF", "ELSE",    "LOOP",   "WHILE",
                                        "FOR",     "FORALL",    "CASE",  "RAISE", "RETURN",  "EXIT",   "CONTINUE",
                                        "GOTO",    "OPEN",      "FETCH", "CLOSE", "EXECUTE", "PRAGMA", "SELECT"};
    for (const char *w : words)
        if (sameWord(first, w))
            return true;
    return false;
}

bool isSqlCommand(const Token &first)
{
    // COMMIT or ROLLBACK alone has the shape of a procedure call without arguments, so these words
    // must be ruled out before appendCall looks.
    static const char *const words[] = {"DELETE", "UPDATE", "INSERT", "MERGE", "COMMIT", "ROLLBACK", "LOCK"};
    for (const char *w : words)
        if (sameWord(first, w))
            return true;
    return false;
}

// The statements of a BEGIN ... END; block, nested blocks included, in the order they run.
class BlockReader {
public:
    BlockReader(const QList<Token> &tokens, const FunctionLookup &isFunction) : t(tokens), m_isFunction(isFunction) {}

    // Reads the block whose BEGIN is at `begin`; returns the index after its closing ";".
    int Block(int begin)
    {
        int i = begin + 1;
        for (;;) {
            const int s = nextSolid(t, i);
            if (s < 0)
                RefuseDialect(QStringLiteral("BEGIN without END"));
            // END is looked for only where a statement would start, so the END of a CASE
            // expression inside an UPDATE does not close the block.
            if (sameWord(t[s], "END")) {
                int after = nextSolid(t, s + 1);
                if (after >= 0 && t[after].kind == Token::Word) // END label;
                    after = nextSolid(t, after + 1);
                if (!isSymbol(t, after, QLatin1Char(';')))
                    RefuseDialect(QStringLiteral("END of a block not followed by ;"));
                return after + 1;
            }
            if (sameWord(t[s], "BEGIN")) {
                // The nested block consumes its own END and ";", adds its statements to the same
                // list, and reading goes on behind it.
                i = Block(s);
                continue;
            }
            int depth = 0;
            int k = s;
            // The statement runs to the first ";" outside parentheses. A ";" inside a literal or
            // comment is part of that token and does not match.
            for (; k < t.size(); ++k) {
                if (isSymbol(t, k, QLatin1Char('(')))
                    ++depth;
                else if (isSymbol(t, k, QLatin1Char(')')))
                    --depth;
                else if (depth == 0 && isSymbol(t, k, QLatin1Char(';')))
                    break;
            }
            if (k >= t.size())
                RefuseDialect(QStringLiteral("a statement inside BEGIN ... END without its ;"));
            statement(trimmed(t.mid(s, k - s)));
            i = k + 1;
        }
    }

    QList<Statement> Statements() const { return m_out; }

private:
    void statement(const QList<Token> &stmt)
    {
        if (stmt.size() == 1 && sameWord(stmt[0], "NULL"))
            return; // Oracle's empty statement
        if (isUnsupportedPlsql(stmt[0]))
            RefuseDialect(QStringLiteral("%1 inside BEGIN ... END").arg(stmt[0].text.toUpper()));
        // Checked at every position and before the call test, since "x := 1" is no call and would
        // otherwise go on to SQLite as SQL.
        for (int i = 0; i + 1 < stmt.size(); ++i)
            if (isSymbol(stmt, i, QLatin1Char(':')) && isSymbol(stmt, i + 1, QLatin1Char('=')))
                RefuseDialect(QStringLiteral("assignments (:=) inside BEGIN ... END"));
        // A statement that is neither a listed command nor a plain call falls through to the
        // ordinary rewriting.
        if (!isSqlCommand(stmt[0]) && appendCall(stmt))
            return;
        m_out.append(makeStatement(RewriteStatement(stmt, m_isFunction)));
    }

    // A procedure call, name(.name)* with optional (args) and nothing else, runs as
    // SELECT "name"(args). False when the statement is not one.
    bool appendCall(const QList<Token> &stmt)
    {
        // For "Pkg.Run(?, 1)" the name is Pkg.Run, the arguments are "?, 1" and nothing follows
        // the ")", so the result is SELECT "pkg.run"(?, 1) with one parameter.
        int i = 0;
        QString name;
        while (i < stmt.size() && stmt[i].kind == Token::Word) {
            name += stmt[i].text;
            // The dot must touch both names; with a blank before it the name ends there, and the
            // dot left over makes this no call.
            if (isSymbol(stmt, i + 1, QLatin1Char('.')) && i + 2 < stmt.size() && stmt[i + 2].kind == Token::Word) {
                name += QLatin1Char('.');
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        if (name.isEmpty())
            return false;
        int rest = nextSolid(stmt, i);
        QList<Token> args;
        if (isSymbol(stmt, rest, QLatin1Char('('))) {
            const int close = matchParen(stmt, rest);
            if (close < 0)
                return false;
            args = stmt.mid(rest + 1, close - rest - 1);
            rest = nextSolid(stmt, close + 1);
        }
        // Any solid token left over means more than a call, and nothing has been added to m_out
        // yet, so the caller can still rewrite the statement.
        if (rest >= 0)
            return false;
        QList<Token> out{{Token::Word, QStringLiteral("SELECT")}, {Token::Space, QStringLiteral(" ")}};
        out.append(CallOf(name, args, m_isFunction));
        m_out.append(makeStatement(out));
        return true;
    }

    // Both references are held, not copied, so the tokens and the lookup must outlive the reader.
    const QList<Token> &t;
    const FunctionLookup &m_isFunction;
    QList<Statement> m_out;
};

// SET ROLE name IDENTIFIED BY password: a call that checks the password. Empty when it is not one.
QList<Statement> setRole(const QList<Token> &all)
{
    // With blanks and comments gone the words have fixed places: SET 0, ROLE 1, the name 2,
    // IDENTIFIED 3, BY 4, the password 5. The caller has already checked SET.
    QList<Token> solid;
    for (const Token &t : all)
        if (isSolid(t))
            solid.append(t);
    if (solid.size() < 6 || !sameWord(solid[1], "ROLE") || !sameWord(solid[3], "IDENTIFIED") ||
        !sameWord(solid[4], "BY"))
        return {};
    // A quoted name loses its outer quotes and its doubling, so "a""b" gives a"b; an unquoted word
    // keeps its case as written.
    auto bare = [](const Token &t) {
        return t.kind == Token::QuotedName
                   ? t.text.mid(1, t.text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""))
                   : t.text;
    };
    // Name and password go in as literals, so the statement takes no parameters.
    return {{QStringLiteral("SELECT \"set_role\"(%1, %2)")
                 .arg(SqlClauses::Literal(bare(solid[2])), SqlClauses::Literal(bare(solid[5]))),
             0}};
}

} // namespace

QList<Statement> ToSqlite(const QString &positionalSql, const FunctionLookup &isFunction)
{
    const QList<Token> all = trimmed(Tokenize(positionalSql));
    if (all.isEmpty())
        return {};
    if (sameWord(all[0], "SET")) {
        const QList<Statement> role = setRole(all);
        // Any other SET text goes on as an ordinary statement.
        if (!role.isEmpty())
            return role;
    }
    if (sameWord(all[0], "DECLARE"))
        RefuseDialect(QStringLiteral("DECLARE sections"));
    if (sameWord(all[0], "BEGIN")) {
        BlockReader reader(all, isFunction);
        // Trimming put BEGIN at index 0. A refusal inside throws, so the caller gets the whole
        // block's statements or none.
        const int end = reader.Block(0);
        const int extra = nextSolid(all, end);
        // Text behind the block would otherwise be dropped silently; the message quotes at most 60
        // characters of it.
        if (extra >= 0)
            RefuseDialect(QStringLiteral("text after the block's END: %1").arg(Join(all.mid(extra)).left(60)));
        return reader.Statements();
    }
    QList<Token> stmt = all;
    // RewriteStatement expects no ";", so a closing one is taken off, and trimming again removes
    // blanks that stood before it.
    if (isSymbol(stmt, stmt.size() - 1, QLatin1Char(';')))
        stmt = trimmed(stmt.mid(0, stmt.size() - 1));
    return {makeStatement(RewriteStatement(stmt, isFunction))};
}

} // namespace SqlText
