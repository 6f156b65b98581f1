#include "tests/support/TargetFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    return file.fileName() + QStringLiteral("/pasta");
}
