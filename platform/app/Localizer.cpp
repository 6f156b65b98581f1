#include "platform/app/Localizer.h"

#include "platform/Exceptions.h"

#include <QFile>

TcxLocalizer::TcxLocalizer(QObject *owner) : QObject(owner) { setObjectName(QStringLiteral("cxLocalizer")); }

void TcxLocalizer::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(tr("Cannot read the translation file %1: %2").arg(path, file.errorString()));
    m_languages.clear();
    m_texts.clear();
    int lineNo = 0;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        ++lineNo;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            m_languages.append(line.mid(1, line.size() - 2));
            m_texts.append(QHash<QString, QString>());
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || m_texts.isEmpty())
            throw Exception(
                tr("Translation file %1, line %2: expected [Language] or IDENTIFIER=text").arg(path).arg(lineNo));
        m_texts.last().insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
}

void TcxLocalizer::SetLanguageIndex(int index) { m_index = index; }

QString TcxLocalizer::Text(const QString &id, const QString &fallback) const
{
    if (!m_active || m_index < 0 || m_index >= m_texts.size())
        return fallback;
    return m_texts[m_index].value(id, fallback);
}
