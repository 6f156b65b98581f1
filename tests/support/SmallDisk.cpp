/*
 * Mounts a tmpfs of a given size over a temporary folder and fills it with files of zeros until a
 * chosen room is left. A failed mount is kept as a state with its error text, so a caller checks
 * IsMounted() before filling.
 */
#include "tests/support/SmallDisk.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

SmallDisk::SmallDisk(qint64 bytes)
{
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData()) == 0;
    if (!m_mounted)
        m_error = QStringLiteral("cannot mount a small file system here: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallDisk::~SmallDisk()
{
    // Detaching works even while a file there is still open, and it has to come before m_dir
    // removes the folder.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

qint64 SmallDisk::Free() const
{
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

void SmallDisk::LeaveRoom(qint64 room)
{
    // A room of 5000 becomes 2 blocks, so 8192 bytes stay free.
    const qint64 blocks = (room + Block - 1) / Block;
    qint64 fill = Free() - blocks * Block;
    if (fill <= 0)
        return;
    // The number makes a second call add a file instead of truncating the first, which would free
    // its space.
    QFile filler(FilePath(QStringLiteral("enchimento-%1").arg(++m_fillers)));
    if (!filler.open(QIODevice::WriteOnly))
        qFatal("cannot fill %s", qPrintable(filler.fileName()));
    const QByteArray chunk(qsizetype(1 << 20), '\0');
    while (fill > 0) {
        const qint64 n = qMin<qint64>(fill, chunk.size());
        if (filler.write(chunk.constData(), n) != n)
            qFatal("cannot fill %s: %s", qPrintable(filler.fileName()), qPrintable(filler.errorString()));
        fill -= n;
    }
}
