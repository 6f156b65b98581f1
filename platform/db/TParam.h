/*
 * Holds the values for a query's named parameters together with a flag that says whether each was
 * set. The query rebuilds the list from its SQL text and refuses to run while a parameter it needs
 * is unset.
 */
#pragma once
// A ":name" parameter of a query and the value bound to it.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class TParam {
public:
    explicit TParam(QString name = QString()) : Name(std::move(name)) {}
    QString Name;

    void SetAsString(const QString &v)
    {
        m_value = v;
        m_bound = true;
    }
    void SetAsFloat(double v)
    {
        m_value = v;
        m_bound = true;
    }
    void SetAsInteger(int v)
    {
        m_value = v;
        m_bound = true;
    }
    void SetAsDateTime(const QDateTime &v)
    {
        m_value = v;
        m_bound = true;
    }
    void SetValue(const QVariant &v)
    {
        m_value = v;
        m_bound = true;
    }
    // Sets the parameter to null and counts as binding it, so the statement runs with a null
    // value.
    void Clear()
    {
        m_value = QVariant();
        m_bound = true;
    }

    QString AsString() const { return m_value.toString(); }
    double AsFloat() const { return m_value.toDouble(); }
    const QVariant &Value() const { return m_value; }
    bool IsNull() const { return m_value.isNull(); }
    bool Bound() const { return m_bound; }

private:
    QVariant m_value;
    // Tells a parameter nobody has set from one set to null, which IsNull() cannot do, since it is
    // true for both.
    bool m_bound = false;
};

class TParams {
public:
    int Count() const { return int(m_items.size()); }
    TParam &operator[](int i) { return m_items[i]; }
    const TParam &operator[](int i) const { return m_items[i]; }
    TParam *FindParam(const QString &name);
    TParam &ParamByName(const QString &name); // fails clearly when absent
    void Assign(const TParams &other) { m_items = other.m_items; }
    // Re-reads the names from SQL text; values of names that remain are kept.
    void Rebuild(const QStringList &namesInOrder);

private:
    QList<TParam> m_items;
};
