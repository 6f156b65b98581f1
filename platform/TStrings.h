#pragma once
// A list of text lines with name=value access, as database parameter lists and SQL texts use it.
#include <QString>
#include <QStringList>
#include <functional>

class TStrings {
public:
    TStrings() = default;
    explicit TStrings(QStringList lines) : m_lines(std::move(lines)) {}

    int Count() const { return int(m_lines.size()); }
    const QString &operator[](int i) const { return m_lines.at(i); }
    const QStringList &Lines() const { return m_lines; }

    void Add(const QString &line);
    void Insert(int index, const QString &line);
    void Delete(int index);
    void Clear();
    void Assign(const QStringList &lines);
    void SetLine(int index, const QString &line);

    // Every line followed by CR LF, the way the component library joins lines.
    QString Text() const;
    // Splits at CR LF, LF or CR; a final line break adds no empty line.
    void SetText(const QString &text);

    // name=value lookups: the name compares without regard to case; the first match counts.
    int IndexOfName(const QString &name) const;
    QString Values(const QString &name) const;
    void SetValue(const QString &name, const QString &value);
    static QString NameOf(const QString &line);
    static QString ValueOf(const QString &line);

    // Called after every change (a query closes itself when its SQL changes).
    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    void changed();
    QStringList m_lines;
    std::function<void()> m_onChange;
};
