/*
 * Prepares typed text for a statement: Clean drops control characters and trims the ends, and
 * CheckLength measures the finished literal body.
 */
#include "search/SearchText.h"

#include <QCoreApplication>

namespace SearchText {

namespace {

// The messages below in the session's language: the catalogue's context SearchText.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(SearchText)
};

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
    // Trimming comes last because U+0085 is a control character above the blank: trimmed first, it
    // would shield a space behind it.
    return Trim(s);
}

void CheckLength(const QString &body)
{
    // Bytes count, not characters: 2,001 letters "ã" take 4,002 bytes and are refused.
    if (body.toUtf8().size() > MaxBytes)
        throw ERefused(
            Words::tr("O texto da pesquisa é longo demais: o banco de dados aceita até %1 bytes.").arg(MaxBytes));
}

} // namespace SearchText
