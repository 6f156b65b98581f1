#pragma once
// A form's translation table, bound to the language dispatcher: captions and hints of the form's
// components, and the titles and button captions of its message dialogs, in the dispatcher's
// languages (1 Portuguese, 2 Spanish, 3 English). Changing the active language retranslates the form.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

class TsiLang : public QObject {
    Q_OBJECT
public:
    // Binds to the main dispatcher (the data module's siLangDispatcher_Main) when there is one.
    explicit TsiLang(QWidget *form);

    // texts: Portuguese, Spanish, English. An empty component name stands for the form itself.
    void AddCaption(const QString &component, const QStringList &texts);
    void AddHint(const QString &component, const QStringList &texts);
    // Titles ("Warning", "Confirm", ...) and buttons ("Yes", "No", "OK", ...) of message dialogs.
    void AddDialogText(const QString &item, const QStringList &texts);

    int Language() const { return m_language; }
    // Applies a language; one outside the table keeps the texts the form has.
    void Apply(int language);
    // An item of the message dialogs in the current language (the item itself when unknown).
    QString DialogText(const QString &item) const;

private:
    struct Entry {
        QString component;
        bool hint;
        QStringList texts;
    };
    QPointer<QWidget> m_form;
    QList<Entry> m_entries;
    QHash<QString, QStringList> m_dialogTexts;
    int m_language = 1;
};
