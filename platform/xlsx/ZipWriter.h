#pragma once
// A zip archive written front to back into an open file, one entry at a time, each entry deflated
// as its bytes arrive: a workbook's sheet goes to disk as it is produced, never whole in memory.
// Deflating runs on a thread of its own, one buffer behind the producer, so producing the next
// bytes and compressing the last ones overlap.
#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QFileDevice;

class ZipWriter {
public:
    // The file must be open for writing and seekable (each entry's header is completed in place).
    explicit ZipWriter(QFileDevice &file);
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    void BeginEntry(const QByteArray &name);
    // Room for at least n more bytes of the current entry; Commit(n) says how many were written.
    char *Reserve(size_t n)
    {
        if (m_fill.size() - m_used < n)
            handOff(n);
        return m_fill.data() + m_used;
    }
    void Commit(size_t n) { m_used += n; }
    void Append(const char *data, size_t n)
    {
        std::copy(data, data + n, Reserve(n));
        m_used += n;
    }
    void Append(const QByteArray &bytes) { Append(bytes.constData(), size_t(bytes.size())); }
    void EndEntry();
    // The central directory: the archive is complete. Failures throw Exception with the cause.
    void Finish();

private:
    struct Entry {
        QByteArray name;
        uint32_t crc = 0;
        uint64_t packed = 0;
        uint64_t size = 0;
        uint64_t offset = 0;
    };
    struct Deflater; // the compressor and the file, used by the worker thread between hand-offs

    void handOff(size_t needed, bool last = false);
    void waitIdle();
    void work();
    void failOnError();
    void writeRaw(const QByteArray &bytes);

    QFileDevice &m_file;
    std::vector<Entry> m_entries;
    bool m_inEntry = false;

    std::vector<char> m_fill; // being filled by the producer
    size_t m_used = 0;

    // shared with the worker, under m_mutex
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<char> m_pending; // handed to the worker; empty when it is idle
    size_t m_pendingSize = 0;
    bool m_pendingLast = false; // the entry's last bytes: finish the deflate stream
    bool m_busy = false;
    bool m_stop = false;
    QString m_error;

    std::unique_ptr<Deflater> m_deflater;
    std::thread m_worker;
};
