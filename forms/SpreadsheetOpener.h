#pragma once
// Opens a finished workbook for the user: first with the desktop's handler for the file, then with
// LibreOffice. Each attempt can be replaced (tests).
#include <QString>
#include <functional>

namespace SpreadsheetOpener {

using Attempt = std::function<bool(const QString &path)>;

// The address an office suite loads a file from: "file:///" plus the path with every backslash
// turned into a forward slash.
QString OfficeUrl(const QString &path);

bool OpenWithDesktop(const QString &path);
bool OpenWithOffice(const QString &path);

// Empty attempts restore the real ones.
void SetAttempts(Attempt desktop, Attempt office);

} // namespace SpreadsheetOpener
