#pragma once
// The form translation dispatcher: a list of languages and the active one. Forms' translation tables
// bind to it and retranslate when the active language changes.
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStringList>

class TsiLangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject *owner = nullptr);

    // 1 Portuguese, 2 Spanish, 3 English.
    const QStringList &LangNames() const { return m_names; }
    int ActiveLanguage() const { return m_active; }
    // Kept as given, even outside the list; forms then keep the texts they have.
    void SetActiveLanguage(int language);

    // The dispatcher new translation tables bind to (the library's data module sets its own), or none.
    static TsiLangDispatcher *Main();
    static void SetMain(TsiLangDispatcher *dispatcher);

    // How the users of a language write numbers and dates: Brazilian Portuguese, Spanish, English
    // (United States); a language outside the list is the design language's, Brazilian Portuguese.
    static QLocale LanguageLocale(int language);
    // The session's: the main dispatcher's active language, Portuguese before there is one.
    static QLocale SessionLocale();

signals:
    void languageChanged(int language);

private:
    QStringList m_names{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    int m_active = 1;
};
