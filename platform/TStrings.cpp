/*
 * Keeps an ordered list of text lines, converts it to and from one block of text, and reads lines
 * as name=value pairs. Every change ends in changed(), which runs the callback once the list holds
 * its new state. SetText and SetValue work through Assign, Add and SetLine, so one call gives one
 * notification.
 */
#include "platform/TStrings.h"

void TStrings::changed()
{
    if (m_onChange)
        m_onChange();
}

void TStrings::Add(const QString &line)
{
    m_lines.append(line);
    changed();
}
void TStrings::Insert(int index, const QString &line)
{
    m_lines.insert(index, line);
    changed();
}
void TStrings::Delete(int index)
{
    m_lines.removeAt(index);
    changed();
}
void TStrings::Clear()
{
    m_lines.clear();
    changed();
}
void TStrings::Assign(const QStringList &lines)
{
    m_lines = lines;
    changed();
}
void TStrings::SetLine(int index, const QString &line)
{
    // The line must already exist: operator[] does not grow the list.
    m_lines[index] = line;
    changed();
}

QString TStrings::Text() const
{
    QString text;
    for (const QString &line : m_lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TStrings::SetText(const QString &text)
{
    QString t = text;
    // CR LF goes first; otherwise "a\r\nb" would gain an empty line between a and b.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // "a\r\n" splits into "a" and "", and the empty piece is dropped; empty text therefore gives
    // no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    Assign(lines);
}

QString TStrings::NameOf(const QString &line)
{
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

QString TStrings::ValueOf(const QString &line)
{
    // Only the first '=' separates, so "a=b=c" has the value "b=c".
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

int TStrings::IndexOfName(const QString &name) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        // NameOf returns a line without '=' whole, so without the first test a bare "user" would
        // match that name.
        if (m_lines[i].contains(QLatin1Char('=')) && NameOf(m_lines[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TStrings::Values(const QString &name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : ValueOf(m_lines[i]);
}

void TStrings::SetValue(const QString &name, const QString &value)
{
    const int i = IndexOfName(name);
    if (i < 0)
        Add(name + QLatin1Char('=') + value);
    else
        SetLine(i, name + QLatin1Char('=') + value);
}
