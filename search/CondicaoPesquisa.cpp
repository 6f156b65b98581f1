/*
 * Builds the WHERE line of a lookup search and puts it into the query text in place of the
 * previous one. Escreve finds the marker lines, drops the old condition, applies the letter case
 * and takes the comparison from Predicado, which trims the value and quotes it. No state is kept
 * between calls: the markers in the text show where the condition goes.
 */
#include "search/CondicaoPesquisa.h"

#include "forms/SqlClauses.h"
#include "library/GlobalVars.h"
#include "platform/Exceptions.h"
#include "platform/TStrings.h"

namespace CondicaoPesquisa {

namespace {

QString literal(const QString &text)
{
    QString inner = text;
    return QLatin1Char('\'') + inner.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString lowerAsciiOnly(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

} // namespace

QString Apara(const QString &valor)
{
    qsizetype first = 0;
    qsizetype last = valor.size();
    // A value of blanks only ends with first equal to last and gives an empty text.
    while (first < last && valor[first].unicode() <= ' ')
        ++first;
    while (last > first && valor[last - 1].unicode() <= ' ')
        --last;
    return valor.mid(first, last - first);
}

QString Predicado(const QString &operador, const QString &valor)
{
    const QString v = Apara(valor);
    const QString percent = QStringLiteral("%");
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + literal(percent + v + percent) + QLatin1Char(' ');
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + literal(v + percent) + QLatin1Char(' ');
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + literal(percent + v) + QLatin1Char(' ');
    return operador + QLatin1Char(' ') + literal(v) + QLatin1Char(' ');
}

void Escreve(TStrings &sql, const QString &coluna, const QString &operador, const QString &valor, TCaixa caixa)
{
    const int w = SqlClauses::LastLineContaining(sql, SqlClauses::WhereMarker);
    const int o = SqlClauses::LastLineContaining(sql, SqlClauses::OrderByMarker);
    if (w < 0)
        throw Exception(QStringLiteral("The query text has no WHERE marker"));
    for (int i = w; i < o; ++i)
        sql.Delete(w);
    QString v = valor;
    QString expressao = SqlClauses::QuotedName(coluna);
    switch (caixa) {
    case TCaixa::Maiusculas:
        v = UpperAsciiOnly(valor);
        expressao = QStringLiteral("Upper(") + expressao + QLatin1Char(')');
        break;
    case TCaixa::Minusculas:
        v = lowerAsciiOnly(valor);
        expressao = QStringLiteral("Lower(") + expressao + QLatin1Char(')');
        break;
    case TCaixa::Identico:
        break;
    }
    // The loop takes the old marker away too, so it is written back for the next search to find.
    sql.Insert(w, SqlClauses::WhereMarker);
    sql.Insert(w + 1, QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + Predicado(operador, v));
}

} // namespace CondicaoPesquisa
