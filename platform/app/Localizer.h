#pragma once
// Translates the grid suite's own texts (column menus, "Total", filter captions) from a file.
//
// File format ("traducaodevexpress.ini", the INI grammar of IniFile): one section per language, in
// the order the file gives them; each line of a section is IDENTIFIER=text (in double quotes when the
// text holds ';' or '#' or keeps outer spaces). Position 0 is the first section. A file with any
// problem (not UTF-8, a garbled line) is refused whole, keeping the texts loaded before.
//   [Portuguese]
//   sdxGridNoDataInfo=<Nenhum registro>
//   [Spanish]
//   sdxGridNoDataInfo=<Sin datos>
#include <QHash>
#include <QObject>
#include <QStringList>

class TcxLocalizer : public QObject {
    Q_OBJECT
public:
    explicit TcxLocalizer(QObject *owner = nullptr);

    void LoadFromFile(const QString &path); // throws Exception when the file cannot be read or used
    const QStringList &Languages() const { return m_languages; }
    int LanguageIndex() const { return m_index; }
    void SetLanguageIndex(int index);
    bool Active() const { return m_active; }
    void SetActive(bool on) { m_active = on; }

    // The text for id in the selected language while active, else fallback.
    QString Text(const QString &id, const QString &fallback) const;

private:
    QStringList m_languages;
    QList<QHash<QString, QString>> m_texts;
    int m_index = -1;
    bool m_active = false;
};
