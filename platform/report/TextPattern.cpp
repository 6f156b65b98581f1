#include "platform/report/TextPattern.h"

namespace {

void appendUnit(char32_t c, QString &out)
{
    if (QChar::requiresSurrogates(c)) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(c));
    }
}

// One character's folded form appended to out: its canonical decomposition (which may nest, as in
// "ǖ") without the combining marks, case-folded.
void appendFolded(char32_t c, QString &out)
{
    if (c < 0x80) {
        out.append(QLatin1Char(char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c)));
        return;
    }
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        for (const char32_t part : QChar::decomposition(c).toUcs4())
            appendFolded(part, out);
        return;
    }
    if (QChar::category(c) == QChar::Mark_NonSpacing)
        return;
    appendUnit(QChar::toCaseFolded(c), out);
}

// A text folded, and for each unit of the folded text the original character it came from.
struct Folded {
    QString text;
    QVector<int> from; // where that character starts in the original
    QVector<int> to;   // and where it ends
};

Folded fold(const QString &text, bool withOrigins)
{
    Folded f;
    f.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text.at(i).unicode();
        qsizetype next = i + 1;
        if (QChar::isHighSurrogate(c) && next < text.size() && text.at(next).isLowSurrogate())
            c = QChar::surrogateToUcs4(text.at(i), text.at(next++));
        const qsizetype before = f.text.size();
        appendFolded(c, f.text);
        if (withOrigins) {
            for (qsizetype k = before; k < f.text.size(); ++k) {
                f.from.append(int(i));
                f.to.append(int(next));
            }
            // a combining mark that folds to nothing goes with the letter before it
            if (f.text.size() == before && !f.to.isEmpty())
                f.to.last() = int(next);
        }
        i = next;
    }
    return f;
}

} // namespace

TextPattern::TextPattern(const QString &text, bool exact)
    : m_text(text), m_exact(exact), m_needle(exact ? text : fold(text, false).text)
{
}

QVector<TextSpan> TextPattern::Find(const QString &text) const
{
    QVector<TextSpan> found;
    if (m_needle.isEmpty() || text.isEmpty())
        return found;
    if (m_exact) {
        for (qsizetype at = text.indexOf(m_needle); at >= 0; at = text.indexOf(m_needle, at + m_needle.size()))
            found.append({int(at), int(m_needle.size())});
        return found;
    }
    // most lines of a report hold no match: fold without the position tables to find out first
    if (!fold(text, false).text.contains(m_needle))
        return found;
    const Folded f = fold(text, true);
    for (qsizetype at = f.text.indexOf(m_needle); at >= 0; at = f.text.indexOf(m_needle, at + m_needle.size())) {
        // a match that begins or ends inside what one character folded to takes the whole character
        const int start = f.from.at(at);
        found.append({start, f.to.at(at + m_needle.size() - 1) - start});
    }
    return found;
}
