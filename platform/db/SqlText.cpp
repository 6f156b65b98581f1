#include "platform/db/SqlText.h"

namespace SqlText {

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#'); }

bool sameWord(const Token &t, const char *word)
{
    return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString quotedLiteral(const QString &s)
{
    QString copy = s;
    return QLatin1Char('\'') + copy.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Index of the next token that is neither blank nor comment, or -1.
int nextSolid(const QList<Token> &t, int from)
{
    for (int i = from; i < t.size(); ++i)
        if (t[i].kind != Token::Space && t[i].kind != Token::Comment)
            return i;
    return -1;
}

int prevSolid(const QList<Token> &t, int from)
{
    for (int i = from; i >= 0; --i)
        if (t[i].kind != Token::Space && t[i].kind != Token::Comment)
            return i;
    return -1;
}

bool isSymbol(const QList<Token> &t, int i, QChar c)
{
    return i >= 0 && i < t.size() && t[i].kind == Token::Symbol && t[i].text == QString(c);
}

// Index of the ")" closing the "(" at open, or -1.
int matchParen(const QList<Token> &t, int open)
{
    int depth = 0;
    for (int i = open; i < t.size(); ++i) {
        if (isSymbol(t, i, QLatin1Char('(')))
            ++depth;
        else if (isSymbol(t, i, QLatin1Char(')')) && --depth == 0)
            return i;
    }
    return -1;
}

int countParams(const QList<Token> &t)
{
    int n = 0;
    for (const Token &k : t)
        n += k.kind == Token::Param;
    return n;
}

QList<Token> rewriteExpression(const QList<Token> &in);

// name(args) or name alone, as a quoted SQLite function call.
QList<Token> callOf(const QString &name, const QList<Token> &args)
{
    QList<Token> out;
    out.append({Token::QuotedName, QLatin1Char('"') + name.toLower() + QLatin1Char('"')});
    out.append({Token::Symbol, QStringLiteral("(")});
    out.append(rewriteExpression(args));
    out.append({Token::Symbol, QStringLiteral(")")});
    return out;
}

QList<Token> rewriteExpression(const QList<Token> &t)
{
    QList<Token> out;
    for (int i = 0; i < t.size(); ++i) {
        const Token &k = t[i];
        if (k.kind != Token::Word) {
            out.append(k);
            continue;
        }
        const int before = prevSolid(t, i - 1);
        const bool qualified = isSymbol(t, before, QLatin1Char('.'));
        // schema.package.member, with or without arguments
        if (!qualified && isSymbol(t, i + 1, QLatin1Char('.')) && i + 2 < t.size() && t[i + 2].kind == Token::Word
            && isSymbol(t, i + 3, QLatin1Char('.')) && i + 4 < t.size() && t[i + 4].kind == Token::Word
            && !isSymbol(t, i + 5, QLatin1Char('.'))) {
            const QString name = k.text + QLatin1Char('.') + t[i + 2].text + QLatin1Char('.') + t[i + 4].text;
            const int open = nextSolid(t, i + 5);
            if (isSymbol(t, open, QLatin1Char('('))) {
                const int close = matchParen(t, open);
                if (close > 0) {
                    out.append(callOf(name, t.mid(open + 1, close - open - 1)));
                    i = close;
                    continue;
                }
            }
            out.append(callOf(name, {}));
            i += 4;
            continue;
        }
        if (!qualified && (sameWord(k, "SYSDATE") || sameWord(k, "USER"))
            && !isSymbol(t, nextSolid(t, i + 1), QLatin1Char('('))
            && !isSymbol(t, nextSolid(t, i + 1), QLatin1Char('.'))) {
            out.append(callOf(k.text, {}));
            continue;
        }
        if (sameWord(k, "DELETE")) {
            out.append(k);
            const int n = nextSolid(t, i + 1);
            if (n >= 0 && !sameWord(t[n], "FROM")) {
                out.append({Token::Space, QStringLiteral(" ")});
                out.append({Token::Word, QStringLiteral("FROM")});
            }
            continue;
        }
        out.append(k);
    }
    return out;
}

QList<Token> trimmed(QList<Token> t)
{
    while (!t.isEmpty() && (t.first().kind == Token::Space || t.first().kind == Token::Comment))
        t.removeFirst();
    while (!t.isEmpty() && (t.last().kind == Token::Space || t.last().kind == Token::Comment))
        t.removeLast();
    return t;
}

Statement makeStatement(const QList<Token> &t) { return {Join(t), countParams(t)}; }

// A statement inside BEGIN ... END; made SQLite's.
Statement blockStatement(const QList<Token> &stmt)
{
    // a procedure call: name(.name)* with optional (args) and nothing else
    int i = 0;
    QString name;
    while (i < stmt.size() && stmt[i].kind == Token::Word) {
        name += stmt[i].text;
        if (isSymbol(stmt, i + 1, QLatin1Char('.')) && i + 2 < stmt.size() && stmt[i + 2].kind == Token::Word) {
            name += QLatin1Char('.');
            i += 2;
            continue;
        }
        ++i;
        break;
    }
    if (!name.isEmpty() && !sameWord(stmt[0], "DELETE") && !sameWord(stmt[0], "UPDATE")
        && !sameWord(stmt[0], "INSERT") && !sameWord(stmt[0], "SELECT") && !sameWord(stmt[0], "NULL")) {
        int rest = nextSolid(stmt, i);
        QList<Token> args;
        if (isSymbol(stmt, rest, QLatin1Char('('))) {
            const int close = matchParen(stmt, rest);
            if (close > 0) {
                args = stmt.mid(rest + 1, close - rest - 1);
                rest = nextSolid(stmt, close + 1);
            }
        }
        if (rest < 0) {
            QList<Token> out{{Token::Word, QStringLiteral("SELECT")}, {Token::Space, QStringLiteral(" ")}};
            out.append(callOf(name, args));
            return makeStatement(out);
        }
    }
    return makeStatement(rewriteExpression(stmt));
}

} // namespace

QList<Token> Tokenize(const QString &sql)
{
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
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            tokens.append({Token::Comment, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            tokens.append({Token::Comment, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) { // doubled quote inside
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            tokens.append({c == QLatin1Char('\'') ? Token::String : Token::QuotedName, sql.mid(start, i - start)});
        } else if (c == QLatin1Char(':') && i + 1 < n && (isWordChar(sql[i + 1]))
                   && !(i > 0 && sql[i - 1] == QLatin1Char(':'))) {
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

QStringList ParamNames(const QString &sql)
{
    QStringList names;
    for (const Token &t : Tokenize(sql))
        if (t.kind == Token::Param && t.text != QLatin1String("?"))
            names.append(t.text.mid(1));
    return names;
}

QString PositionalText(const QString &sql)
{
    QList<Token> tokens = Tokenize(sql);
    for (Token &t : tokens)
        if (t.kind == Token::Param)
            t.text = QStringLiteral("?");
    return Join(tokens);
}

QList<Statement> ToOracle(const QString &positionalSql)
{
    return {{positionalSql, countParams(Tokenize(positionalSql))}};
}

QList<Statement> ToSqlite(const QString &positionalSql)
{
    const QList<Token> all = trimmed(Tokenize(positionalSql));
    if (all.isEmpty())
        return {};

    // SET ROLE name IDENTIFIED BY password: a call that checks the password
    if (sameWord(all[0], "SET")) {
        QList<Token> solid;
        for (const Token &t : all)
            if (t.kind != Token::Space && t.kind != Token::Comment)
                solid.append(t);
        if (solid.size() >= 6 && sameWord(solid[1], "ROLE") && sameWord(solid[3], "IDENTIFIED") && sameWord(solid[4], "BY")) {
            auto bare = [](const Token &t) {
                return t.kind == Token::QuotedName ? t.text.mid(1, t.text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : t.text;
            };
            return {{QStringLiteral("SELECT \"set_role\"(%1, %2)").arg(quotedLiteral(bare(solid[2])), quotedLiteral(bare(solid[5]))), 0}};
        }
    }

    if (sameWord(all[0], "BEGIN")) {
        // the block's body: from after BEGIN up to the last END
        int end = all.size() - 1;
        while (end > 0 && !sameWord(all[end], "END"))
            --end;
        const QList<Token> body = all.mid(1, end > 0 ? end - 1 : all.size() - 1);
        QList<Statement> out;
        QList<Token> current;
        int depth = 0;
        for (const Token &t : body) {
            if (t.kind == Token::Symbol && t.text == QLatin1String("("))
                ++depth;
            else if (t.kind == Token::Symbol && t.text == QLatin1String(")"))
                --depth;
            if (depth == 0 && t.kind == Token::Symbol && t.text == QLatin1String(";")) {
                const QList<Token> stmt = trimmed(current);
                if (!stmt.isEmpty())
                    out.append(blockStatement(stmt));
                current.clear();
            } else {
                current.append(t);
            }
        }
        const QList<Token> stmt = trimmed(current);
        if (!stmt.isEmpty())
            out.append(blockStatement(stmt));
        return out;
    }

    QList<Token> stmt = all;
    if (isSymbol(stmt, int(stmt.size()) - 1, QLatin1Char(';')))
        stmt = trimmed(stmt.mid(0, stmt.size() - 1));
    return {makeStatement(rewriteExpression(stmt))};
}

} // namespace SqlText
