#include "search/SearchCondition.h"

#include "forms/SqlClauses.h"
#include "platform/DateTime.h"
#include "search/SearchText.h"

#include <QRegularExpression>

namespace CondicaoPesquisa {

namespace {

using TextoPesquisa::ERecusada;

struct TComparacao {
    QString palavra; // LIKE or the operator
    QString corpo;   // the pattern or the value
    bool like = false;
};

TComparacao comparacao(const QString &operador, const QString &valor)
{
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE"), QLatin1Char('%') + valor + QLatin1Char('%'), true};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE"), valor + QLatin1Char('%'), true};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE"), QLatin1Char('%') + valor, true};
    return {operador, valor, false};
}

// The literal, refused when longer than the server takes.
QString literal(const QString &corpo)
{
    const QString l = SqlClauses::Literal(corpo);
    TextoPesquisa::ConfereTamanho(l.mid(1, l.size() - 2));
    return l;
}

QString aplica(TCaixa caixa, const QString &expressao)
{
    switch (caixa) {
    case TCaixa::Maiusculas: return QStringLiteral("Upper(") + expressao + QLatin1Char(')');
    case TCaixa::Minusculas: return QStringLiteral("Lower(") + expressao + QLatin1Char(')');
    case TCaixa::Identico: break;
    }
    return expressao;
}

// A number as typed (a comma or a point before the decimals), written with a point: digits and a
// sign only, so it cannot carry anything but a number into the statement.
QString numero(const QString &coluna, const QString &valor)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    if (!re.match(valor).hasMatch())
        throw ERecusada(QStringLiteral("Informe um número para pesquisar a coluna %1.").arg(coluna));
    return QString(valor).replace(QLatin1Char(','), QLatin1Char('.'));
}

// A date as the grids show it (dd/mm/aaaa, with or without the time) or as the database writes it.
// Wall-clock values: no zone, so no summer-time gap makes a midnight invalid.
QDateTime dataDigitada(const QString &valor)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = re.match(valor);
    if (!m.hasMatch())
        return DateTime::Parse(valor);
    const QDate dia(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime hora = m.captured(4).isEmpty() ? QTime(0, 0)
                                               : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    return dia.isValid() && hora.isValid() ? QDateTime(dia, hora, Qt::UTC) : QDateTime();
}

QString data(const QString &coluna, const QString &valor, SqlDialect dialeto)
{
    const QDateTime quando = dataDigitada(valor);
    if (!quando.isValid())
        throw ERecusada(QStringLiteral("Informe uma data (dd/mm/aaaa) para pesquisar a coluna %1.").arg(coluna));
    const bool comHora = quando.time() != QTime(0, 0);
    const QString texto = quando.toString(comHora ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    // the stand-in keeps dates as ISO text, which sorts as the dates do
    if (dialeto == SqlDialect::Sqlite)
        return SqlClauses::Literal(texto);
    return QStringLiteral("TO_DATE(") + SqlClauses::Literal(texto) + QStringLiteral(", ")
         + (comHora ? QStringLiteral("'YYYY-MM-DD HH24:MI:SS'") : QStringLiteral("'YYYY-MM-DD'")) + QLatin1Char(')');
}

} // namespace

QString Predicado(const QString &operador, const QString &valor)
{
    const TComparacao c = comparacao(operador, TextoPesquisa::Limpa(valor));
    return c.palavra + QLatin1Char(' ') + literal(c.corpo) + QLatin1Char(' ');
}

QString Condicao(const QString &coluna, TFieldType tipo, const QString &operador, const QString &valor, TCaixa caixa,
                 SqlDialect dialeto)
{
    const QString v = TextoPesquisa::Limpa(valor);
    if (v.isEmpty())
        return QString();
    const QString nome = SqlClauses::QuotedName(coluna);
    const TComparacao c = comparacao(operador, v);
    QString lado;
    switch (tipo) {
    case TFieldType::Integer:
    case TFieldType::Float:
    case TFieldType::DateTime:
        // a pattern over a number or a date matches its text; a comparison compares the values
        if (c.like)
            lado = literal(c.corpo);
        else if (tipo == TFieldType::DateTime)
            lado = data(coluna, v, dialeto);
        else
            lado = numero(coluna, v);
        return nome + QLatin1Char(' ') + c.palavra + QLatin1Char(' ') + lado + QLatin1Char(' ');
    default:
        // text (or a type the result did not tell): the server maps both sides to the same case
        return aplica(caixa, nome) + QLatin1Char(' ') + c.palavra + QLatin1Char(' ') + aplica(caixa, literal(c.corpo))
             + QLatin1Char(' ');
    }
}

} // namespace CondicaoPesquisa
