/*
 * Reads INI text line by line into sections, entries and problems. Parse puts each line through
 * the control character and UTF-8 checks, then takes it as a comment, a header or a key,
 * remembering the current section and whether the last header was broken. A bad line adds a
 * problem and reading goes on, but a control character ends it. Describe words a problem for the
 * caller's message.
 */
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace IniFile {

namespace {

// The problems' wording in the session's language: the catalogue's context IniFile.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(IniFile)
};

// NUL and the other control characters (but tab and carriage return) never occur in a text file.
bool binary(const QByteArray &line)
{
    // Where char is signed, the bytes of non-ASCII UTF-8 are negative; without the cast they would
    // count as control characters. Carriage return passes because splitting at '\n' leaves it on
    // CRLF lines.
    for (const char c : line)
        if ((uchar(c) < 0x20 && c != '\t' && c != '\r') || uchar(c) == 0x7f)
            return true;
    return false;
}

bool validName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
              c == QLatin1Char('/')))
            return false;
    return true;
}

// Where a comment begins: at the first ';' or '#' (-1: none).
qsizetype commentStart(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(';') || text[i] == QLatin1Char('#'))
            return i;
    return -1;
}

// Expects trimmed text: a blank before the ';' would make this false.
bool isCommentOrEmpty(const QString &rest) { return rest.isEmpty() || commentStart(rest) == 0; }

} // namespace

Contents Parse(const QByteArray &text)
{
    Contents contents;
    const QList<QByteArray> lines = text.split('\n');
    int section = -1;
    bool brokenSection = false; // the keys under a broken header give nothing
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        // Drops everything gathered from earlier lines too, leaving this one problem.
        if (binary(lines[i]))
            return {{}, {}, {{Problem::Kind::Binary, number}}};
        // A decoder for each line keeps one line's error from marking the next. Decoding happens
        // in the conversion to QString, so hasError is asked after it.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = QString(utf8.decode(lines[i])).trimmed();
        if (utf8.hasError()) {
            contents.problems.append({Problem::Kind::NotUtf8, number});
            continue;
        }
        if (isCommentOrEmpty(line))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString name = line.mid(1, close - 1).trimmed();
            // "[a] ; note" is a header, "[a] b" is not. With no ']' the name is meaningless, but
            // close < 0 already decides.
            brokenSection = close < 0 || !validName(name) || !isCommentOrEmpty(line.mid(close + 1).trimmed());
            if (brokenSection) {
                contents.problems.append({Problem::Kind::BadSection, number});
                continue;
            }
            // A repeated header gets an index of its own, so its entries stay apart from the
            // earlier ones.
            contents.sections.append(name);
            section = int(contents.sections.size()) - 1;
            continue;
        }
        // The first '=' divides, so "a=b=c" gives a the value "b=c". Without one, key and value
        // are both the whole line and eq >= 0 fails.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        bool valid = eq >= 0 && validName(key);
        if (valid && value.startsWith(QLatin1Char('"'))) {
            const qsizetype close = value.lastIndexOf(QLatin1Char('"'));
            // close is 0 when the opening quote is the only one, which is refused; "" has close 1
            // and gives an empty value.
            valid = close > 0 && isCommentOrEmpty(value.mid(close + 1).trimmed());
            value = value.mid(1, close - 1);
        } else if (valid) {
            const qsizetype comment = commentStart(value);
            // "k=ab#c" is reported yet still gives "ab"; "k=ab #c" gives the same silently, and
            // "k=#c" an empty value.
            if (comment > 0 && !value[comment - 1].isSpace())
                contents.problems.append({Problem::Kind::CommentAfterValue, number, value[comment]});
            if (comment >= 0)
                value = value.left(comment).trimmed();
        }
        if (!valid) {
            contents.problems.append({Problem::Kind::BadEntry, number});
            continue;
        }
        // Checked last, so bad lines under a broken header are still reported.
        if (!brokenSection)
            contents.entries.append({number, section, key, value});
    }
    return contents;
}

QString Describe(const Problem &problem)
{
    switch (problem.kind) {
    case Problem::Kind::Binary:
        return Words::tr("binary data, not a text file");
    case Problem::Kind::NotUtf8:
        return Words::tr("not UTF-8 text");
    case Problem::Kind::BadSection:
        return Words::tr("not a section header [name]");
    case Problem::Kind::BadEntry:
        return Words::tr("not a line key=value");
    case Problem::Kind::CommentAfterValue:
        return Words::tr("'%1' right after the value starts a comment; write the value in double quotes if the "
                         "'%1' belongs to it")
            .arg(problem.character);
    }
    return {};
}

} // namespace IniFile
