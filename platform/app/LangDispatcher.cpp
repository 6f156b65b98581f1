/*
 * Holds the active language, announces each setting of it by signal, and maps language numbers to
 * locales. SessionLocale reads the language from the one dispatcher registered as main.
 */
#include "platform/app/LangDispatcher.h"

TsiLangDispatcher::TsiLangDispatcher(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
}

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    // Stored before the signal, so a slot that asks ActiveLanguage() gets the new value.
    m_active = language;
    emit languageChanged(language);
}

namespace {
QPointer<TsiLangDispatcher> &mainDispatcher()
{
    // Becomes null when the dispatcher is destroyed; SessionLocale then falls back to language 1.
    static QPointer<TsiLangDispatcher> dispatcher;
    return dispatcher;
}
} // namespace

TsiLangDispatcher *TsiLangDispatcher::Main() { return mainDispatcher(); }

void TsiLangDispatcher::SetMain(TsiLangDispatcher *dispatcher) { mainDispatcher() = dispatcher; }

QLocale TsiLangDispatcher::LanguageLocale(int language)
{
    switch (language) {
    case 2:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    case 3:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    default:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

QLocale TsiLangDispatcher::SessionLocale()
{
    const TsiLangDispatcher *main = Main();
    return LanguageLocale(main ? main->ActiveLanguage() : 1);
}
