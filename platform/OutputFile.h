#pragma once
// An output file that takes its target's name only once it is complete and on the disk: written
// beside the target (QSaveFile), every block of bytes written whole or failed with the system's
// reason (Qt's own buffer loses the reason of a short write, and a failing last flush never stops
// its commit), synced, and only then renamed over the target. A target that exists and is no
// regular file (a FIFO, a device, a folder) is refused before anything is written: renaming over it
// would replace it. Until Commit, the target stays as it was; a file not committed is discarded.
#include <QByteArray>
#include <QCoreApplication>
#include <QSaveFile>
#include <QString>

// An output file's failures: %1 the target, %2 the system's reason; by default in the session's
// language, as the wording is made.
struct OutputWording {
    QString notRegular = QCoreApplication::translate("OutputFile", "%1 is not a regular file; it is left as it is");
    QString cannotCreate = QCoreApplication::translate("OutputFile", "Cannot write %1: %2");
    QString cannotWrite = cannotCreate;
};

class OutputFile : public QSaveFile {
public:
    using Wording = OutputWording;

    // Opens the file beside target; throws Exception when the target is no regular file or when
    // the file cannot be made there (its name too long included, found before anything is
    // written). Messages name the file `shown` (by default the target).
    explicit OutputFile(const QString &target, Wording wording = {}, const QString &shown = {});

    // Throws the failure of a write: the target and the system's reason.
    [[noreturn]] void Fail() const;
    // Writes what is buffered, syncs the file and puts it in place; throws Exception when any of it
    // fails (the target then stays as it was).
    void Commit();

    bool seek(qint64 offset) override;

    // Refuses (throws) a target that exists and is not a regular file.
    static void RefuseSpecial(const QString &target, const Wording &wording = {});

protected:
    qint64 writeData(const char *data, qint64 length) override;

private:
    bool drain();
    bool putWhole(const char *data, qint64 length);

    Wording m_wording;
    QString m_shown;
    QByteArray m_buffer;
    QString m_reason; // of the first failure; empty while none
};
