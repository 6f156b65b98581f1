#pragma once
// Export targets for tests: what a written file is, folders no file can be written in, and special
// files in the place of a file.
#include <QString>

class QTemporaryDir;

// Whether the file exists and begins as a PDF document does.
bool IsPdf(const QString &path);
// A folder under dir that cannot be written in, for every user: a read-only folder where permissions
// hold; for root, whom they do not stop, a path beneath a regular file.
QString ReadOnlyFolder(const QTemporaryDir &dir);
// A path beneath a regular file under dir: a folder that cannot exist.
QString FolderUnderFile(const QTemporaryDir &dir);
// A FIFO, or else a character device (a null device of the test's own), made at path; false when
// this machine lets no device be made.
bool MakeSpecialFile(const QString &path, bool fifo);
// Whether path is still that FIFO or device.
bool IsSpecialFile(const QString &path, bool fifo);
