#pragma once
// How the lookup dialogs treat the typed search text and the presentation style they are opened in.
#include "platform/Exceptions.h"

#include <QString>

// The presentation style of a lookup dialog.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

namespace SearchText {

// Without leading and trailing blanks and control characters.
QString Trim(const QString &text);
// The value a search uses: control characters dropped wherever they stand (a NUL would end the
// statement at the server), then trimmed.
QString Clean(const QString &text);

// The most a value may take in a statement, in UTF-8 bytes: Oracle's string literals and the
// texts bound in SQL hold 4,000 (SQLite's LIKE patterns are bounded further out).
constexpr qsizetype MaxBytes = 4000;

// A search the dialog refuses before the server sees it; the message is the user's.
class ERefused : public Exception {
public:
    using Exception::Exception;
};

// Refuses a pattern or literal body (apostrophes already doubled) longer than MaxBytes.
void CheckLength(const QString &body);

} // namespace SearchText
