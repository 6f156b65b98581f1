/*
 * Prepares values for error messages: QuotedValue shortens them, and IsSecretName judges by the
 * field's name. The two are independent, so a caller has to ask IsSecretName before quoting.
 */
#include "platform/QuotedValue.h"

#include <QStringList>

namespace {
// Counted in UTF-16 units, as is the length given in the message.
constexpr qsizetype kPrefix = 40;
}

QString QuotedValue(const QString &value, QChar quote)
{
    if (value.size() <= kPrefix)
        return quote + value + quote;
    qsizetype cut = kPrefix;
    // A pair across units 40 and 41 is left out whole, so 39 units are shown.
    if (value[cut - 1].isHighSurrogate())
        --cut; // never split a character in two
    return quote + value.left(cut) + QStringLiteral("…") + quote + QStringLiteral(" (%1 characters)").arg(value.size());
}

bool IsSecretName(const QString &name)
{
    static const QStringList marks{QStringLiteral("secret"),     QStringLiteral("senha"),
                                   QStringLiteral("password"),   QStringLiteral("passwd"),
                                   QStringLiteral("token"),      QStringLiteral("apikey"),
                                   QStringLiteral("api_key"),    QStringLiteral("chave_api"),
                                   QStringLiteral("credencial"), QStringLiteral("credential")};
    // Matches anywhere in the name, so "UserPassword" counts, and so does "tokenizer".
    for (const QString &mark : marks)
        if (name.contains(mark, Qt::CaseInsensitive))
            return true;
    return false;
}
