#pragma once
// The remotable base class of every message object, and the two value classes for dates and decimals.
#include <QDateTime>
#include <QString>

class TRemotable {
public:
    TRemotable();
    virtual ~TRemotable();
    TRemotable(const TRemotable &) = delete;
    TRemotable &operator=(const TRemotable &) = delete;

    // Remotable objects alive in the process, for leak checks.
    static int InstanceCount();
};

// A date and time written as xs:dateTime.
class TXSDateTime : public TRemotable {
public:
    TXSDateTime() = default;
    explicit TXSDateTime(const QDateTime &value);

    QDateTime AsDateTime() const { return m_value; }
    void SetAsDateTime(const QDateTime &value) { m_value = value; }

    // "2024-03-01T08:30:00" with milliseconds when there are any and the offset of a zoned value.
    QString NativeToXS() const;
    // Accepts the lexical forms of xs:dateTime; raises Exception on anything else.
    void XSToNative(const QString &text);

private:
    QDateTime m_value;
};

// A decimal kept as its exact text, so no digit is lost to binary floating point.
class TXSDecimal : public TRemotable {
public:
    TXSDecimal() = default;
    explicit TXSDecimal(const QString &text);

    QString DecimalString() const { return m_text; }
    // Raises Exception unless the text is an xs:decimal ("-12.50", "+3", ".5").
    void SetDecimalString(const QString &text);

    QString NativeToXS() const { return m_text; }
    void XSToNative(const QString &text) { SetDecimalString(text); }

private:
    QString m_text = QStringLiteral("0");
};
