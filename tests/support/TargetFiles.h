#pragma once
// Export targets for tests: what a written file is, and folders no file can be written in.
#include <QString>

class QTemporaryDir;

// Whether the file exists and begins as a PDF document does.
bool IsPdf(const QString &path);
// A folder under dir that cannot be written in, for every user: a read-only folder where permissions
// hold; for root, whom they do not stop, a path beneath a regular file.
QString ReadOnlyFolder(const QTemporaryDir &dir);
// A path beneath a regular file under dir: a folder that cannot exist.
QString FolderUnderFile(const QTemporaryDir &dir);
