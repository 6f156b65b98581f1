#pragma once
// A text to find in the lines of a page. By default letter case and accents do not matter ("joao"
// finds "JOÃO", "acucar" finds "Açúcar"): both sides are compared decomposed, without their combining
// marks and case-folded. An exact pattern compares the characters as they are.
#include <QString>
#include <QVector>

// Where a pattern occurs in a text, in the text's own characters (UTF-16 units).
struct TextSpan {
    int start = 0;
    int length = 0;
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

class TextPattern {
public:
    TextPattern() = default;
    TextPattern(const QString &text, bool exact);

    // An empty pattern finds nothing (so does one of combining marks alone, when they are ignored).
    bool IsEmpty() const { return m_needle.isEmpty(); }
    const QString &Text() const { return m_text; }
    bool Exact() const { return m_exact; }

    // Every occurrence in text, left to right, none overlapping the one before.
    QVector<TextSpan> Find(const QString &text) const;

private:
    QString m_text;
    bool m_exact = false;
    QString m_needle; // folded unless exact
};
