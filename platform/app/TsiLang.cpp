/*
 * Keeps one form's texts by component name and writes those of a chosen language into its widgets.
 * The Add methods only record texts; the form shows them at the next Apply, which the dispatcher's
 * signal also triggers.
 */
#include "platform/app/TsiLang.h"

#include "platform/app/LangDispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QWidget>

TsiLang::TsiLang(QWidget *form) : QObject(form), m_form(form)
{
    // The binding is made once, here: a dispatcher that becomes main later is not followed.
    if (TsiLangDispatcher *d = TsiLangDispatcher::Main()) {
        m_language = d->ActiveLanguage();
        connect(d, &TsiLangDispatcher::languageChanged, this, &TsiLang::Apply);
    }
}

void TsiLang::AddCaption(const QString &component, const QStringList &texts)
{
    m_entries.append({component, false, texts});
}

void TsiLang::AddHint(const QString &component, const QStringList &texts)
{
    m_entries.append({component, true, texts});
}

void TsiLang::AddDialogText(const QString &item, const QStringList &texts) { m_dialogTexts.insert(item, texts); }

void TsiLang::Apply(int language)
{
    // Returns before m_language changes, so DialogText keeps the previous language too.
    if (language < 1 || language > 3 || !m_form)
        return;
    m_language = language;
    for (const Entry &e : std::as_const(m_entries)) {
        if (language > e.texts.size())
            continue;
        const QString &text = e.texts[language - 1];
        // Searched by object name at each Apply, so a component created after its entry was added
        // is still found.
        QObject *target =
            e.component.isEmpty() ? static_cast<QObject *>(m_form.data()) : m_form->findChild<QObject *>(e.component);
        if (!target)
            continue;
        // A hint for the form itself fails this test and can reach the QWidget branch below.
        if (e.component.isEmpty() && !e.hint) {
            m_form->setWindowTitle(text);
        } else if (auto *b = qobject_cast<QAbstractButton *>(target)) {
            e.hint ? b->setToolTip(text) : b->setText(text);
        } else if (auto *a = qobject_cast<QAction *>(target)) {
            e.hint ? a->setToolTip(text) : a->setText(text);
        } else if (auto *l = qobject_cast<QLabel *>(target); l && !e.hint) {
            l->setText(text);
        } else if (auto *w = qobject_cast<QWidget *>(target); w && e.hint) {
            w->setToolTip(text);
        }
    }
}

QString TsiLang::DialogText(const QString &item) const
{
    const QStringList texts = m_dialogTexts.value(item);
    // Languages count from 1 and the list from 0: language 2 reads texts[1]. An unknown item has
    // an empty list and so returns itself.
    return m_language >= 1 && m_language <= texts.size() ? texts[m_language - 1] : item;
}
