#include "platform/report/CupsJob.h"

#include "platform/Exceptions.h"
#include "platform/report/PageSource.h"
#include "platform/report/PdfDevice.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QStringList>
#include <cups/cups.h>
#include <memory>
#include <vector>

namespace {
// The messages below in the session's language: the catalogue's context CupsJob.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(CupsJob)
};
} // namespace

namespace CupsJob {

namespace {
struct HttpClose {
    void operator()(http_t *http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;
struct DestFree {
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;
struct InfoFree {
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};
using Info = std::unique_ptr<cups_dinfo_t, InfoFree>;
struct IppDelete {
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// Owns a list of job options.
struct Options {
    int count = 0;
    cups_option_t *list = nullptr;
    ~Options() { cupsFreeOptions(count, list); }
    void Add(const char *name, const QByteArray &value)
    {
        count = cupsAddOption(name, value.constData(), count, &list);
    }
};

QString lastError() { return QString::fromUtf8(cupsLastErrorString()); }

QString serverName() { return QString::fromUtf8(cupsServer()); }

Http connect()
{
    Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr));
    if (!http)
        throw Exception(Words::tr("The print server %1 could not be reached: %2").arg(serverName(), lastError()));
    return http;
}

const char *option(const cups_dest_t &dest, const char *name)
{
    const char *value = cupsGetOption(name, dest.num_options, dest.options);
    return value ? value : "";
}

// Attributes of the printer (job 0) or of one of its jobs, as the server states them now.
Ipp attributes(http_t *http, const cups_dest_t &dest, int job, const std::vector<const char *> &names)
{
    ipp_t *request = ippNewRequest(job ? IPP_OP_GET_JOB_ATTRIBUTES : IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 option(dest, "printer-uri-supported"));
    if (job)
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(names.size()), nullptr,
                  names.data());
    return Ipp(cupsDoRequest(http, request, "/"));
}

// A state's explanation: the server's message when it gives one, else its reasons (keywords).
QString explanation(ipp_t *response, const char *message, const char *reasons)
{
    if (ipp_attribute_t *m = response ? ippFindAttribute(response, message, IPP_TAG_TEXT) : nullptr) {
        if (const QString text = QString::fromUtf8(ippGetString(m, 0, nullptr)).trimmed(); !text.isEmpty())
            return text;
    }
    QStringList keywords;
    if (ipp_attribute_t *r = response ? ippFindAttribute(response, reasons, IPP_TAG_KEYWORD) : nullptr)
        for (int i = 0; i < ippGetCount(r); ++i)
            keywords << QString::fromUtf8(ippGetString(r, i, nullptr));
    return keywords.join(QStringLiteral(", "));
}

// Why a stopped printer is stopped, in the server's words; empty when it is not stopped. A stopped
// queue would keep the job without printing it.
QString stoppedReason(http_t *http, const cups_dest_t &dest)
{
    if (qstrcmp(option(dest, "printer-state"), "5") != 0) // IPP_PSTATE_STOPPED
        return {};
    const Ipp response = attributes(http, dest, 0, {"printer-state-message", "printer-state-reasons"});
    const QString reason = explanation(response.get(), "printer-state-message", "printer-state-reasons");
    return reason.isEmpty() ? QString::fromUtf8(option(dest, "printer-state-reasons")) : reason;
}

// Why the server ended a job it had taken in (cancelled or aborted), in its words; empty while the
// job lives or once it has printed. The server takes a document in whole even for a job cancelled
// while it arrived.
QString endedReason(http_t *http, const cups_dest_t &dest, int job)
{
    const Ipp response = attributes(http, dest, job, {"job-state", "job-state-message", "job-state-reasons"});
    ipp_attribute_t *state = response ? ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM) : nullptr;
    if (!state || ippGetInteger(state, 0) == IPP_JSTATE_COMPLETED || ippGetInteger(state, 0) < IPP_JSTATE_CANCELED)
        return {};
    const QString reason = explanation(response.get(), "job-state-message", "job-state-reasons");
    return reason.isEmpty() ? QString::fromUtf8(ippEnumString("job-state", ippGetInteger(state, 0))) : reason;
}

// The document's bytes to the server as the PDF device writes them, in chunks: the device writes
// many small pieces, each of which would otherwise be a request chunk of its own.
class JobStream : public QIODevice {
public:
    explicit JobStream(http_t *http) : m_http(http) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    // Sends what is buffered; false (with the server's reason as the error) when the server failed.
    bool Send()
    {
        if (m_buffer.isEmpty())
            return true;
        if (cupsWriteRequestData(m_http, m_buffer.constData(), size_t(m_buffer.size())) != HTTP_STATUS_CONTINUE) {
            // read on the thread that wrote: libcups keeps its last error per thread
            setErrorString(lastError());
            m_failed = true;
            return false;
        }
        m_buffer.clear();
        return true;
    }
    bool Failed() const { return m_failed; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        m_buffer.append(data, length);
        if (m_buffer.size() >= Chunk && !Send())
            return -1;
        return length;
    }

private:
    static constexpr qsizetype Chunk = 64 * 1024;
    http_t *m_http;
    QByteArray m_buffer;
    bool m_failed = false;
};

QByteArray sides(Sides s)
{
    switch (s) {
    case Sides::LongEdge:
        return QByteArrayLiteral("two-sided-long-edge");
    case Sides::ShortEdge:
        return QByteArrayLiteral("two-sided-short-edge");
    case Sides::OneSided:
        break;
    }
    return QByteArrayLiteral("one-sided");
}

// The media the pages are drawn at, by its standard name when it has one ("iso_a4_210x297mm").
QByteArray media(QSize micrometres)
{
    const pwg_media_t *m = pwgMediaForSize(qRound(micrometres.width() / 10.0), qRound(micrometres.height() / 10.0));
    return m ? QByteArray(m->pwg) : QByteArray();
}

// Cancels the job on a connection of its own (the job's may be in the middle of a request).
void cancel(cups_dest_t *dest, int job)
{
    if (Http http{httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr)})
        cupsCancelDestJob(http.get(), dest, job);
}
} // namespace

int Print(PageSource &pages, const Settings &settings, int from, int to)
{
    const Http http = connect();
    const QByteArray name = settings.printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = settings.printer.section(QLatin1Char('/'), 1).toUtf8();
    const Dest dest(cupsGetNamedDest(http.get(), name.isEmpty() ? nullptr : name.constData(),
                                     instance.isEmpty() ? nullptr : instance.constData()));
    if (!dest) {
        if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            throw Exception(Words::tr("The print server %1 could not be reached: %2").arg(serverName(), lastError()));
        throw Exception(
            Words::tr("The printer \"%1\" was not found on the print server: %2").arg(settings.printer, lastError()));
    }
    const QString printer = QString::fromUtf8(dest->name);
    if (const QString stopped = stoppedReason(http.get(), *dest); !stopped.isEmpty())
        throw Exception(Words::tr("The printer \"%1\" is stopped: %2").arg(printer, stopped));
    const Info info(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info)
        throw Exception(Words::tr("The printer \"%1\" could not be queried: %2").arg(printer, lastError()));

    Options options;
    options.Add(CUPS_COPIES, QByteArray::number(qMax(1, settings.copies)));
    options.Add("multiple-document-handling",
                settings.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
    options.Add(CUPS_SIDES, sides(settings.sides));
    if (const QByteArray m = media(pages.PageSize()); !m.isEmpty())
        options.Add(CUPS_MEDIA, m);
    // the page is drawn at the paper's exact size: a filter that fitted it to the printable area would
    // change every bar's width
    options.Add("print-scaling", "none");

    const QByteArray title = settings.title.toUtf8();
    int job = 0;
    if (cupsCreateDestJob(http.get(), dest.get(), info.get(), &job, title.constData(), options.count, options.list) >
            IPP_STATUS_OK_EVENTS_COMPLETE ||
        job <= 0)
        throw Exception(Words::tr("The printer \"%1\" refused the job: %2").arg(printer, lastError()));
    const auto notAccepted = [&](const QString &reason) {
        return Exception(
            Words::tr("The printer \"%1\" did not accept the job \"%2\": %3").arg(printer, settings.title, reason));
    };
    if (cupsStartDestDocument(http.get(), dest.get(), info.get(), job, title.constData(), CUPS_FORMAT_PDF, 0, nullptr,
                              1) != HTTP_STATUS_CONTINUE) {
        const QString reason = lastError();
        cancel(dest.get(), job);
        throw notAccepted(reason);
    }
    JobStream stream(http.get());
    try {
        PdfDevice::Write(pages, stream, {settings.title, QStringLiteral("Classificação"), {}}, from, to);
    } catch (...) {
        cancel(dest.get(), job);
        if (stream.Failed())
            throw notAccepted(stream.errorString());
        throw; // our own failure (a query, the layout): the user sees it as it is
    }
    if (!stream.Send()) {
        cancel(dest.get(), job);
        throw notAccepted(stream.errorString());
    }
    if (cupsFinishDestDocument(http.get(), dest.get(), info.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        const QString reason = lastError();
        cancel(dest.get(), job);
        throw notAccepted(reason);
    }
    if (const QString ended = endedReason(http.get(), *dest, job); !ended.isEmpty())
        throw notAccepted(ended);
    return job;
}

} // namespace CupsJob
