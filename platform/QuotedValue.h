#pragma once
// A value quoted in an error text. A message goes to the exception form and from there to the
// clipboard, so it quotes no more than a short prefix of the value (a 5 MiB text must not make a
// 5 MiB message), and never the value of a field whose name marks it as a secret.
#include <QString>

// 'value' for a short value; for a long one its first characters, an ellipsis and its length.
QString QuotedValue(const QString &value, QChar quote = QLatin1Char('\''));
// Whether a field or column name marks a secret (key, password, token ...), whose value no message
// may show.
bool IsSecretName(const QString &name);
