#pragma once
// A set of page files NAME-1.png, NAME-2.png, ... in a folder, replaced as a whole. The pages are
// written into a staging folder and take the place of the old set only once every one is written
// and synced:
// - where the folder holds nothing but the set's pages (the folder of an earlier run, or an empty
//   one), the staging folder is made beside it, with its owner and mode, and the two folders are
//   exchanged in one step (renameat2 RENAME_EXCHANGE): a reader, or a kill, finds the old set or
//   the new one, never a mix;
// - elsewhere (a folder with other files, a mount point, the working folder, a file system without
//   the exchange), the staging folder is made inside it and the pages are renamed one by one, the
//   old ones put back when a rename fails.
// A run that fails while writing (a full disk) leaves the old set as it was. Staging folders that
// killed runs left are cleared by the next run of the same set; a run holds a lock on its own, so
// that a run beside it leaves it alone. A page name taken by something that is not a regular file
// (a FIFO, a device, a folder) is refused before anything is written.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class PageFileSet {
public:
    // base: the folder and NAME of the pages (NAME-1.png, ...). Throws Exception when no page can
    // be written there.
    explicit PageFileSet(const QString &base);
    ~PageFileSet();
    // Where page n (1-based) is to be written now.
    QString StagedFile(int n) const;
    // The name page n takes in the set.
    QString FinalFile(int n) const;
    // Puts pages 1..count in place and removes the old set's surplus pages; returns the files.
    // Throws Exception when it cannot, the old set kept.
    QStringList Commit(int count);

private:
    QStringList exchange(int count);
    QStringList oneByOne(int count);
    void retire(const QString &oldSet);

    QString m_base;
    QString m_folder; // the set's folder, symbolic links resolved
    QString m_name;
    std::unique_ptr<QTemporaryDir> m_staging;
    bool m_beside = false; // the staging folder lies beside the set's folder, to be exchanged with it
    int m_lock = -1;       // the staging folder, locked while this run uses it
};
