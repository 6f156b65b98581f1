#pragma once
// A column of an open query, read at the query's current row.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TQuery;

enum class TFieldType { Unknown, String, Integer, Float, DateTime, Blob };

class TField {
public:
    TField(TQuery *query, int index, QString name, TFieldType type)
        : m_query(query), m_index(index), m_name(std::move(name)), m_type(type)
    {
    }

    const QString &FieldName() const { return m_name; }
    int Index() const { return m_index; }
    TFieldType DataType() const { return m_type; }

    QString DisplayLabel; // shown in grids and headers; the field name when empty
    QString DisplayName() const { return DisplayLabel.isEmpty() ? m_name : DisplayLabel; }
    bool Visible = true;

    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    QString DisplayText() const { return AsString(); }
    int AsInteger() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;

    // Writes the current row's value; only between the query's Edit and Post.
    void SetValue(const QVariant &value);
    void SetAsString(const QString &value) { SetValue(value); }
    void SetAsInteger(int value) { SetValue(value); }
    void SetAsBoolean(bool value) { SetValue(value); }

    void setType(TFieldType t) { m_type = t; }

    // A raw value of a column of this type as Value() returns it, and a value as AsString() writes it
    // (grids format cached rows with these).
    static QVariant Convert(const QVariant &raw, TFieldType type);
    static QString Text(const QVariant &value);

private:
    // Throws EDatabaseError: the value (a short prefix of it) is not `what`; a secret field's
    // value is never quoted.
    [[noreturn]] void Refuse(const QVariant &value, const QString &what) const;

    TQuery *m_query;
    int m_index;
    QString m_name;
    TFieldType m_type;
};
