#pragma once
// A set of page files NAME-1.png, NAME-2.png, ... replaced as a whole. The pages are written into a
// staging folder beside the set; only when every page is written do they take the place of the old
// pages, and the old run's pages past the new last one go. A run that fails while writing (a full
// disk) leaves the old set as it was; one that fails while putting pages in place puts the old ones back.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PageFileSet {
public:
    // base: the folder and NAME of the pages (NAME-1.png, ...).
    explicit PageFileSet(const QString &base);
    // Where page n (1-based) is to be written now.
    QString StagedFile(int n) const;
    // The name page n takes in the set.
    QString FinalFile(int n) const;
    // Puts pages 1..count in place and removes the old set's surplus pages; returns the files.
    // Throws Exception when it cannot, the old set restored.
    QStringList Commit(int count);

private:
    QString m_base;
    QTemporaryDir m_staging;
};
