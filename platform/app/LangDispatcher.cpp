#include "platform/app/LangDispatcher.h"

TsiLangDispatcher::TsiLangDispatcher(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
}

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    m_active = language;
    emit languageChanged(language);
}

namespace {
QPointer<TsiLangDispatcher> &mainDispatcher()
{
    static QPointer<TsiLangDispatcher> dispatcher;
    return dispatcher;
}
} // namespace

TsiLangDispatcher *TsiLangDispatcher::Main() { return mainDispatcher(); }

void TsiLangDispatcher::SetMain(TsiLangDispatcher *dispatcher) { mainDispatcher() = dispatcher; }
