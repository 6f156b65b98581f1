#include "platform/report/PageFileSet.h"

#include "platform/Exceptions.h"
#include "platform/OutputFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
// The messages below in the session's language: the catalogue's context PageFileSet.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(PageFileSet)
};

QByteArray local(const QString &path) { return QFile::encodeName(path); }

// NAME-n.png, n (the group "page") from 1 without leading zeros; with `staged`, also what a staging folder holds of
// the set: old pages put aside ("old-NAME-n.png") and files a killed write left ("NAME-n.png.xyz").
QRegularExpression pageName(const QString &name, bool staged = false)
{
    return QRegularExpression(QStringLiteral("^%1%2-(?<page>[1-9][0-9]*)\\.png%3$")
                                  .arg(staged ? QStringLiteral("(old-)?") : QString(), QRegularExpression::escape(name),
                                       staged ? QStringLiteral("(\\..+)?") : QString()));
}

// Staging folders of the set NAME: ".NAME-XXXXXX" inside its folder, ".FOLDER.NAME-XXXXXX" beside it.
QRegularExpression stagingName(const QString &prefix)
{
    return QRegularExpression(QStringLiteral("^\\.%1-[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(prefix)));
}

// A folder locked for this process (released when the descriptor closes); -1 when it cannot be.
int lockFolder(const QString &path)
{
    const int fd = ::open(local(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Staging folders of earlier runs of the set that nobody holds: their files of the set go, then the
// folder when nothing else is left in it.
void clearStale(const QString &folder, const QRegularExpression &staging, const QRegularExpression &files)
{
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!staging.match(entry).hasMatch())
            continue;
        const int lock = lockFolder(dir.filePath(entry));
        if (lock < 0)
            continue; // in use by a run beside this one
        QDir stale(dir.filePath(entry));
        for (const QString &file : stale.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
            if (files.match(file).hasMatch())
                stale.remove(file);
        dir.rmdir(entry);
        ::close(lock);
    }
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(local(a).constData(), &sa) == 0 && ::stat(local(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Whether everything in the folder is a page of the set (an empty folder too).
bool onlyPages(const QString &folder, const QRegularExpression &page)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::all_of(entries.cbegin(), entries.cend(), [&](const QFileInfo &e) {
        return e.isFile() && !e.isSymLink() && page.match(e.fileName()).hasMatch();
    });
}

// Whether the set's folder may be exchanged whole with one beside it: it holds only the set's pages,
// and it is neither the root, nor a mount point (the exchange stays within a file system), nor the
// working folder (a shell in it would be left in the old one).
bool exchangeable(const QString &folder, const QString &parent, const QRegularExpression &page)
{
    struct stat f {};
    struct stat p {};
    if (folder == parent || ::stat(local(folder).constData(), &f) != 0 || ::stat(local(parent).constData(), &p) != 0)
        return false;
    return f.st_dev == p.st_dev && !sameFile(folder, QStringLiteral(".")) && onlyPages(folder, page);
}

// The staging folder takes the owner and mode of the folder it is to replace; false when it cannot.
bool takeOwnerAndMode(const QString &staging, const QString &folder)
{
    struct stat f {};
    return ::stat(local(folder).constData(), &f) == 0 && ::chown(local(staging).constData(), f.st_uid, f.st_gid) == 0 &&
           ::chmod(local(staging).constData(), f.st_mode & 07777) == 0;
}

bool move(const QString &from, const QString &to)
{
    return std::rename(local(from).constData(), local(to).constData()) == 0;
}
} // namespace

PageFileSet::PageFileSet(const QString &base) : m_base(base)
{
    const QFileInfo info(base);
    m_name = info.fileName();
    m_folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (m_folder.isEmpty())
        throw Exception(Words::tr("Cannot write into %1: %2").arg(info.absolutePath(), qt_error_string(ENOENT)));
    const QRegularExpression page = pageName(m_name);
    for (const QFileInfo &e :
         QDir(m_folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (page.match(e.fileName()).hasMatch())
            OutputFile::RefuseSpecial(e.filePath()); // renaming over it would replace it

    const QString parent = QFileInfo(m_folder).absolutePath();
    const QString besidePrefix = QFileInfo(m_folder).fileName() + QLatin1Char('.') + m_name;
    clearStale(m_folder, stagingName(m_name), pageName(m_name, true));
    if (m_folder != parent)
        clearStale(parent, stagingName(besidePrefix), pageName(m_name, true));

    if (exchangeable(m_folder, parent, page)) {
        m_staging =
            std::make_unique<QTemporaryDir>(parent + QLatin1String("/.") + besidePrefix + QLatin1String("-XXXXXX"));
        m_beside = m_staging->isValid() && takeOwnerAndMode(m_staging->path(), m_folder);
        if (!m_beside)
            m_staging.reset(); // a parent folder this user cannot write in, or cannot give the owner
    }
    if (!m_staging) {
        m_staging = std::make_unique<QTemporaryDir>(m_folder + QLatin1String("/.") + m_name + QLatin1String("-XXXXXX"));
        if (!m_staging->isValid())
            throw Exception(Words::tr("Cannot write into %1: %2").arg(info.absolutePath(), m_staging->errorString()));
    }
    m_lock = lockFolder(m_staging->path());
}

PageFileSet::~PageFileSet()
{
    if (m_lock >= 0)
        ::close(m_lock);
}

QString PageFileSet::StagedFile(int n) const
{
    return m_staging->filePath(QStringLiteral("%1-%2.png").arg(m_name).arg(n));
}

QString PageFileSet::FinalFile(int n) const { return QStringLiteral("%1-%2.png").arg(m_base).arg(n); }

QStringList PageFileSet::Commit(int count)
{
    if (m_beside && onlyPages(m_folder, pageName(m_name))) {
        const QString staging = m_staging->path();
        if (::renameat2(AT_FDCWD, local(staging).constData(), AT_FDCWD, local(m_folder).constData(), RENAME_EXCHANGE) ==
            0) {
            m_staging->setAutoRemove(false);
            retire(staging);
            QStringList files;
            for (int n = 1; n <= count; ++n)
                files.append(FinalFile(n));
            return files;
        }
        // a file system without the exchange: one page at a time
    }
    return oneByOne(count);
}

void PageFileSet::retire(const QString &oldSet)
{
    // the old folder, now at the staging path: what a run beside this one put into the folder
    // meanwhile goes back into it; the old pages go, and the folder with them
    QDir old(oldSet);
    const QRegularExpression page = pageName(m_name);
    for (const QFileInfo &e :
         old.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (e.isFile() && !e.isSymLink() && page.match(e.fileName()).hasMatch())
            old.remove(e.fileName());
        else
            ::renameat2(AT_FDCWD, local(e.filePath()).constData(), AT_FDCWD,
                        local(m_folder + QLatin1Char('/') + e.fileName()).constData(), RENAME_NOREPLACE);
    }
    QDir().rmdir(oldSet); // a name that could not go back keeps it, for the next run to look at
}

QStringList PageFileSet::oneByOne(int count)
{
    // the old set's pages, by number
    const QRegularExpression page = pageName(m_name);
    std::vector<int> old;
    for (const QString &name : QDir(m_folder).entryList(QDir::Files | QDir::Hidden)) {
        const auto m = page.match(name);
        if (m.hasMatch())
            old.push_back(m.captured(u"page").toInt());
    }
    // old pages go aside into the staging folder (removed with it), the new ones take their places
    std::vector<std::pair<QString, QString>> done; // renames made, to undo on failure
    auto undo = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it)
            move(it->second, it->first);
    };
    auto step = [&](const QString &from, const QString &to) {
        if (!move(from, to)) {
            undo();
            throw Exception(Words::tr("Cannot put %1 in place").arg(to));
        }
        done.emplace_back(from, to);
    };
    for (int n : old)
        step(FinalFile(n), m_staging->filePath(QStringLiteral("old-%1-%2.png").arg(m_name).arg(n)));
    QStringList files;
    for (int n = 1; n <= count; ++n) {
        step(StagedFile(n), FinalFile(n));
        files.append(FinalFile(n));
    }
    return files;
}
