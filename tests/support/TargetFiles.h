#pragma once
// Export targets for tests: what a written file is, and a folder nobody may write to.
#include <QString>

class QTemporaryDir;

// Whether the file exists and begins as a PDF document does.
bool IsPdf(const QString &path);
// A folder under dir that cannot be written to, or an empty text where permissions do not hold
// (running as root).
QString ReadOnlyFolder(const QTemporaryDir &dir);
