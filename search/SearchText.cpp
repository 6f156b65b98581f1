#include "search/SearchText.h"

namespace SearchText {

namespace {

bool isControl(QChar c) { return c.category() == QChar::Other_Control; }

} // namespace

QString Trim(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= ' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

QString Clean(const QString &text)
{
    QString s = text;
    s.removeIf(isControl);
    return Trim(s);
}

void CheckLength(const QString &body)
{
    if (body.toUtf8().size() > MaxBytes)
        throw ERefused(
            QStringLiteral("O texto da pesquisa é longo demais: o banco de dados aceita até %1 bytes.").arg(MaxBytes));
}

} // namespace SearchText
