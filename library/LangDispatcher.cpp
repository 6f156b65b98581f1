/*
 * Stores the language before emitting the signal, so slots that call ActiveLanguage() see the new
 * value.
 */
#include "library/LangDispatcher.h"

TsiLangDispatcher::TsiLangDispatcher(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
}

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    m_active = language;
    emit languageChanged(language);
}
