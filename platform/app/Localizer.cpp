/*
 * Reads a translation file into one table of texts per section and answers lookups from the table
 * the index selects. Until SetActive and SetLanguageIndex have been called, Text returns the
 * fallback, since the object starts inactive with index -1.
 */
#include "platform/app/Localizer.h"

#include "platform/Exceptions.h"
#include "platform/IniFile.h"

#include <QFile>

TcxLocalizer::TcxLocalizer(QObject *owner) : QObject(owner) { setObjectName(QStringLiteral("cxLocalizer")); }

void TcxLocalizer::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(tr("Cannot read the translation file %1: %2").arg(path, file.errorString()));
    const IniFile::Contents ini = IniFile::Parse(file.readAll());
    const auto refuse = [&](int line, const QString &why) {
        return Exception(tr("Translation file %1, line %2: %3").arg(path).arg(line).arg(why));
    };
    // a translation that reads partly would show a mix of languages: any problem refuses the file
    if (!ini.problems.isEmpty())
        throw refuse(ini.problems.first().line, IniFile::Describe(ini.problems.first()));
    // Sized by sections, so an empty section still holds its place and positions match
    // m_languages.
    QList<QHash<QString, QString>> texts(ini.sections.size());
    for (const IniFile::Entry &entry : ini.entries) {
        if (entry.section < 0)
            throw refuse(entry.line, tr("a text before the first [Language]"));
        texts[entry.section].insert(entry.key, entry.value);
    }
    // The members change only after every check has passed, so a throw above leaves the earlier
    // texts in use.
    m_languages = ini.sections;
    m_texts = std::move(texts);
}

// Any index is accepted, even before a file is loaded; Text checks the range at each lookup.
void TcxLocalizer::SetLanguageIndex(int index) { m_index = index; }

QString TcxLocalizer::Text(const QString &id, const QString &fallback) const
{
    if (!m_active || m_index < 0 || m_index >= m_texts.size())
        return fallback;
    return m_texts[m_index].value(id, fallback);
}
