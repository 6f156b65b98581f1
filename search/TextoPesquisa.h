#pragma once
// How the lookup dialogs treat the typed search text and the presentation style they are opened in.
#include <QString>

// The presentation style of a lookup dialog.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

namespace TextoPesquisa {
// Without leading and trailing blanks and control characters.
QString Trim(const QString &text);
// Letters A to Z made small; every other character, accented letters included, unchanged.
QString LowerAsciiOnly(const QString &text);
}
