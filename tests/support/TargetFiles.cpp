/*
 * Makes and recognises awkward export targets: folders that refuse files, FIFOs and character
 * devices. ReadOnlyFolder tests its own result and falls back on FolderUnderFile.
 */
#include "tests/support/TargetFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <sys/sysmacros.h>

bool IsPdf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

QString ReadOnlyFolder(const QTemporaryDir &dir)
{
    QDir(dir.path()).mkdir(QStringLiteral("ro"));
    const QString folder = dir.filePath(QStringLiteral("ro"));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Permissions do not stop root, so a real write decides: if the probe opens, the folder is of
    // no use here.
    QFile probe(folder + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return folder;
    probe.remove();
    return FolderUnderFile(dir);
}

QString FolderUnderFile(const QTemporaryDir &dir)
{
    QFile file(dir.filePath(QStringLiteral("arquivo")));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(file.fileName()));
    // A regular file cannot be a path's parent, so creation fails for root as well.
    return file.fileName() + QStringLiteral("/pasta");
}

bool MakeSpecialFile(const QString &path, bool fifo)
{
    const QByteArray native = QFile::encodeName(path);
    return fifo ? mkfifo(native.constData(), 0600) == 0 : mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

bool IsSpecialFile(const QString &path, bool fifo)
{
    struct stat st {};
    // lstat does not follow links, so a symbolic link put in the file's place does not pass.
    return lstat(QFile::encodeName(path).constData(), &st) == 0 && (fifo ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode));
}
