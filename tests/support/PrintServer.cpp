/*
 * Runs a private print server as a child process and talks to it over its socket. Start launches
 * the script and returns only once a known queue can be found, so tests may print straight after
 * construction. Jobs and the administrative calls ask the server over a fresh connection each
 * time, whereas Wait reads the files left in the server's folder for a job. The temporary folder
 * is shared by all of these and outlives a Stop, so the server can be started again in it.
 */
#include "tests/support/PrintServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cups/cups.h>
#include <memory>
#include <stdexcept>

namespace {
struct HttpClose {
    void operator()(http_t *http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

// The result is null when no connection is made within 5 seconds, so callers test it before use.
Http connectTo(const QString &socket)
{
    return Http(httpConnect2(socket.toUtf8().constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 5000,
                             nullptr));
}

// An administrative request on a queue; the server's policy asks no authentication.
void administer(const QString &socket, ipp_op_t operation, const QString &queue, int job = 0)
{
    const Http http = connectTo(socket);
    if (!http)
        throw std::runtime_error("the test's print server does not answer");
    // cupsDoRequest frees the request it is given, which leaves only the response to delete.
    ipp_t *request = ippNewRequest(operation);
    const QByteArray uri = "ipp://localhost/printers/" + queue.toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    // Job 0 stands for no job: the request then concerns the queue as a whole.
    if (job)
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippDelete(cupsDoRequest(http.get(), request, operation == IPP_OP_CUPS_DELETE_PRINTER ? "/admin/" : "/jobs/"));
    // This is the last of the successful status codes, so anything above it is thrown with the
    // library's own message.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw std::runtime_error(cupsLastErrorString());
}
} // namespace

PrintServer::PrintServer()
{
    // Set before the start because the child process inherits this environment.
    qputenv("CUPS_SERVER", Socket().toUtf8());
    m_cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
    Start();
}

PrintServer::~PrintServer() { Stop(); }

QString PrintServer::Socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }

void PrintServer::Start()
{
    m_cupsd.start(QStringLiteral("bash"),
                  {QStringLiteral(TALMA_SOURCE_DIR "/tests/support/print-server.sh"), m_dir.path()});
    if (!m_cupsd.waitForStarted())
        throw std::runtime_error("the test's print server did not start");
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (m_cupsd.state() == QProcess::NotRunning)
            throw std::runtime_error("the test's print server stopped at once");
        if (Http http = connectTo(Socket())) {
            // An answering socket is not enough, since the queues may not have been added yet; the
            // wait ends when this one is found.
            cups_dest_t *dest = cupsGetNamedDest(http.get(), "Etiquetas", nullptr);
            // The destination is freed here, and afterwards its pointer is only tested for null,
            // never followed.
            cupsFreeDests(dest ? 1 : 0, dest);
            if (dest)
                return;
        }
        QThread::msleep(50);
    }
    throw std::runtime_error("the test's print server does not answer");
}

void PrintServer::Stop()
{
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    m_cupsd.terminate();
    // The script gets 20 seconds to end by itself after the polite request; only then is it
    // killed, and the second wait collects it.
    if (!m_cupsd.waitForFinished(20000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished();
    }
}

QList<PrintServer::JobState> PrintServer::Jobs() const
{
    QList<JobState> list;
    const Http http = connectTo(Socket());
    cups_job_t *jobs = nullptr;
    // Without a connection the count is 0, so an unreachable server gives an empty list, and
    // LastJobId then answers 0.
    const int n = http ? cupsGetJobs2(http.get(), &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL) : 0;
    for (int i = 0; i < n; ++i)
        list.append({jobs[i].id, QString::fromUtf8(jobs[i].dest), QString::fromUtf8(jobs[i].title), jobs[i].state});
    cupsFreeJobs(n, jobs);
    // LastJobId takes the last entry as the newest job, so the order by id matters to it.
    std::sort(list.begin(), list.end(), [](const JobState &a, const JobState &b) { return a.id < b.id; });
    return list;
}

int PrintServer::LastJobId() const
{
    const QList<JobState> jobs = Jobs();
    return jobs.isEmpty() ? 0 : jobs.last().id;
}

std::optional<PrintServer::Received> PrintServer::Wait(int job, int milliseconds) const
{
    // The job's own folder appearing is the sign that its device has run; until then this thread
    // sleeps and looks again. No value comes back on a timeout, nor when the argument file cannot
    // be opened or has fewer than five lines.
    const QDir folder(m_dir.filePath(QStringLiteral("jobs/%1").arg(job)));
    const QDeadlineTimer deadline(milliseconds);
    while (!folder.exists()) {
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(50);
    }
    QFile argv(folder.filePath(QStringLiteral("argv")));
    if (!argv.open(QIODevice::ReadOnly))
        return std::nullopt;
    // job id, user, job name, copies, options
    const QStringList lines = QString::fromUtf8(argv.readAll()).split(QLatin1Char('\n'));
    if (lines.size() < 5)
        return std::nullopt;
    Received received{lines[2], lines[3].toInt(), {}, folder.filePath(QStringLiteral("document"))};
    // Parsing starts from an empty list of 0 options; a text such as "collate media=A4" gives
    // collate the value true and media the value A4.
    int count = 0;
    cups_option_t *options = nullptr;
    count = cupsParseOptions(lines[4].toUtf8().constData(), count, &options);
    for (int i = 0; i < count; ++i)
        received.options.insert(QString::fromUtf8(options[i].name), QString::fromUtf8(options[i].value));
    cupsFreeOptions(count, options);
    return received;
}

void PrintServer::CancelJobs(const QString &queue) const
{
    // States below canceled (7) are the unfinished ones, so a pending job (3) is canceled while a
    // completed one (9) is left alone.
    for (const JobState &job : Jobs())
        if (job.queue == queue && job.state < IPP_JSTATE_CANCELED)
            administer(Socket(), IPP_OP_CANCEL_JOB, queue, job.id);
}

void PrintServer::RemoveQueue(const QString &queue) const { administer(Socket(), IPP_OP_CUPS_DELETE_PRINTER, queue); }
