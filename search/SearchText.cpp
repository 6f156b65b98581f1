#include "search/SearchText.h"

namespace TextoPesquisa {

namespace {

bool controle(QChar c) { return c.category() == QChar::Other_Control; }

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

QString Limpa(const QString &text)
{
    QString s = text;
    s.removeIf(controle);
    return Trim(s);
}

void ConfereTamanho(const QString &corpo)
{
    if (corpo.toUtf8().size() > LimiteBytes)
        throw ERecusada(QStringLiteral("O texto da pesquisa é longo demais: o banco de dados aceita até %1 bytes.")
                            .arg(LimiteBytes));
}

} // namespace TextoPesquisa
