#pragma once
// Opens a finished workbook for the user: first with the desktop's handler for the file, then with
// LibreOffice; an attempt whose program fails to start counts as failed. Each attempt can be
// replaced (tests).
#include <QString>
#include <functional>

namespace SpreadsheetOpener {

using Attempt = std::function<bool(const QString &path)>;

// The address an office suite loads a file from: "file:///" plus the path with every backslash
// turned into a forward slash.
QString OfficeUrl(const QString &path);

// Runs a program that opens a file, telling whether it started: a program (or a launcher such as
// xdg-open) that fails within a moment, without a program for the file or unable to start one,
// did not; one still running after it has (it keeps running).
bool Launch(const QString &program, const QStringList &arguments);

bool OpenWithDesktop(const QString &path);
bool OpenWithOffice(const QString &path);

// Empty attempts restore the real ones.
void SetAttempts(Attempt desktop, Attempt office);

} // namespace SpreadsheetOpener
