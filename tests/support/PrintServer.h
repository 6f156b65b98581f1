#pragma once
// A private CUPS server for a test program (tests/support/print-server.sh): its own folder, listening
// only on its own socket, CUPS_SERVER pointed at it for this process and those it starts; stopped and
// removed with the fixture. Queues: "Etiquetas" (idle), "Parada" (stopped, "Sem papel na bandeja 2"),
// "Recusa" (not accepting jobs). What a queue's device received is read back from the server's side.
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

class PrintServer {
public:
    PrintServer(); // started, and answering
    ~PrintServer();
    PrintServer(const PrintServer &) = delete;
    PrintServer &operator=(const PrintServer &) = delete;

    QString Socket() const;
    // Stops the server (it becomes unreachable) / starts it again with its queues as they began.
    void Stop();
    void Start();

    // A job as the server knows it (IPP_JSTATE_*: 3 pending … 7 canceled, 9 completed).
    struct JobState {
        int id;
        QString queue;
        QString title;
        int state;
    };
    QList<JobState> Jobs() const; // every job of every queue, whatever its state
    int LastJobId() const;        // 0 when there is none

    // What the device of a queue received for a job, once the server has handed it over.
    struct Received {
        QString title;
        int copies;
        QMap<QString, QString> options; // name=value of the job's options ("collate" alone: "true")
        QString document;               // the file holding the document's bytes
    };
    std::optional<Received> Wait(int job, int milliseconds = 60000) const;

    // As an operator would: cancels every job of a queue / removes a queue (both over IPP).
    void CancelJobs(const QString &queue) const;
    void RemoveQueue(const QString &queue) const;

private:
    QTemporaryDir m_dir;
    QProcess m_cupsd;
};
