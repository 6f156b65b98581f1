#pragma once
// The form translation dispatcher: a list of languages and the active one. Forms' translation tables
// bind to it and retranslate when the active language changes.
#include <QObject>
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

signals:
    void languageChanged(int language);

private:
    QStringList m_names{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    int m_active = 1;
};
