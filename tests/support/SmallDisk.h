#pragma once
// A small file system of the test's own (tmpfs, mounted on a temporary folder) to fill up: a full
// disk for real, as a nearly full USB stick is. Mounting needs the right to (root, as on the test
// machines); without it IsMounted() is false and Error() says why.
#include <QString>
#include <QTemporaryDir>

class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes = 16 << 20);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool IsMounted() const { return m_mounted; }
    QString Error() const { return m_error; }
    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString &name) const { return m_dir.filePath(name); }
    // The bytes a file may still take.
    qint64 Free() const;
    // Fills the disk up until only `room` bytes (whole blocks, rounded up) are free.
    void LeaveRoom(qint64 room);

    static constexpr qint64 Block = 4096;

private:
    QTemporaryDir m_dir;
    QString m_error;
    bool m_mounted = false;
    int m_fillers = 0;
};
