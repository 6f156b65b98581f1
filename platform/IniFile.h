#pragma once
// The one INI grammar of our files: the deployment settings (Settings) and the grid suite's
// translation file (TcxLocalizer).
//
// UTF-8 text. Blank lines and lines starting with ';' or '#' are comments; "[section]" opens a
// section; "key = value" sets a value in it. A comment may follow a section header or a value, from
// ';' or '#' on. A value in double quotes is what lies between the first and the last quote, ';'
// and '#' included; an unquoted value is trimmed, and a ';' or '#' right after a character of it
// (no space before) still starts a comment, reported, since the writer may have meant it as part of
// the value (a password, a text). Section and key names are letters, digits, '_', '.', '-' and '/'.
// Any other line is a problem and gives no value, so that a garbled line never becomes one; the keys
// under a broken section header give none either. A file with control characters is no text file:
// nothing of it is read. What a problem costs is the reader's to say: the settings warn and go on,
// the translation file is refused.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace IniFile {

struct Entry {
    int line;    // from 1
    int section; // index into Contents::sections; -1 before the first header
    QString key;
    QString value;
};

struct Problem {
    enum class Kind {
        Binary,            // control characters: the file is no text file, nothing of it is read
        NotUtf8,           // the line gives nothing
        BadSection,        // not "[name]": the line and the keys under it give nothing
        BadEntry,          // not "key = value": the line gives nothing
        CommentAfterValue, // a ';' or '#' right after the value: the value ends before it
    };
    Kind kind;
    int line;
    QChar character = {}; // the ';' or '#' of CommentAfterValue
};

struct Contents {
    QStringList sections; // each header in file order, as often as it stands
    QList<Entry> entries; // in file order
    QList<Problem> problems;
};

Contents Parse(const QByteArray &text);

// What a problem is, for a warning or an error after "file F, line N: ".
QString Describe(const Problem &problem);

} // namespace IniFile
