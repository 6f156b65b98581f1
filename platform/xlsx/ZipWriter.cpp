#include "platform/xlsx/ZipWriter.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <zlib.h>

namespace {
// The messages below in the session's language: the catalogue's context ZipWriter.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(ZipWriter)
};

constexpr size_t BufferSize = 256 * 1024;
constexpr uint64_t ZipLimit = 0xFFFFFFFFu;            // sizes and offsets beyond this need the zip64 form
constexpr uint16_t DosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01, as reproducible builds of workbooks use

// The records of the archive, each opened by its signature.
constexpr uint32_t LocalHeaderSignature = 0x04034b50;   // before each entry's data
constexpr uint32_t CentralHeaderSignature = 0x02014b50; // each entry's record in the central directory
constexpr uint32_t EndOfDirectorySignature = 0x06054b50;
constexpr uint16_t VersionDeflate = 20; // the version of the format that deflate needs
constexpr uint16_t MethodDeflate = 8;
// Where a local header's crc and sizes sit (completed once the entry's data is written): after the
// signature and the version, flags, method, time and date of putCommon.
constexpr qint64 LocalCrcOffset = 4 + 2 + 2 + 2 + 2 + 2;

void put16(QByteArray &out, uint16_t v) { out.append(char(v & 0xFF)).append(char(v >> 8)); }

void put32(QByteArray &out, uint32_t v)
{
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}

// The fields a local header and the central directory share: version, flags, method, time, date,
// crc, sizes, name length.
void putCommon(QByteArray &out, uint32_t crc, uint64_t packed, uint64_t size, const QByteArray &name)
{
    put16(out, VersionDeflate); // version needed
    put16(out, 0);              // flags
    put16(out, MethodDeflate);
    put16(out, 0); // time
    put16(out, DosDate);
    put32(out, crc);
    put32(out, uint32_t(packed));
    put32(out, uint32_t(size));
    put16(out, uint16_t(name.size()));
    put16(out, 0); // extra field length
}

// The file named, with the system's reason (a full disk).
[[noreturn]] void failed(const QFileDevice &file, const QString &cause)
{
    throw Exception(Words::tr("Não foi possível gravar o arquivo %1: %2").arg(file.fileName(), cause));
}

// Beyond 4 GB a zip needs its zip64 form, which this writer does not write.
[[noreturn]] void tooLarge()
{
    throw Exception(Words::tr("O arquivo passaria de 4 GB, o maior que este formato grava."));
}

} // namespace

struct ZipWriter::Deflater {
    explicit Deflater(QFileDevice &file) : file(file), out(BufferSize)
    {
        // raw deflate at zlib's default level, as zip tools write
        if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw Exception(Words::tr("Não foi possível iniciar a compressão do arquivo."));
    }
    ~Deflater() { deflateEnd(&z); }

    // Compresses data into the file; the entry's last bytes end its deflate stream. Returns the
    // failure's cause, or an empty text; an entry that passes the format's limit (its data or the
    // archive up to here beyond 4 GB) sets overLimit, checked as the data arrives rather than at
    // the entry's end, so that a sheet too large fails before it fills the disk.
    QString Run(const char *data, size_t n, bool last)
    {
        crc = uint32_t(crc32(crc, reinterpret_cast<const Bytef *>(data), uInt(n)));
        size += n;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        z.avail_in = uInt(n);
        int rc = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            rc = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR)
                return Words::tr("falha na compressão");
            const qint64 produced = qint64(out.size() - z.avail_out);
            if (produced > 0 && file.write(out.data(), produced) != produced)
                return file.errorString();
            packed += uint64_t(produced);
            if (size > ZipLimit || start + packed > ZipLimit) {
                overLimit = true;
                return QString();
            }
        } while (z.avail_out == 0 || (last && rc != Z_STREAM_END));
        return QString();
    }
    // A new entry, whose data starts at dataStart in the file.
    void Reset(uint64_t dataStart)
    {
        deflateReset(&z);
        crc = uint32_t(crc32(0, nullptr, 0));
        size = packed = 0;
        start = dataStart;
    }

    QFileDevice &file;
    std::vector<char> out;
    z_stream z{};
    uint32_t crc = 0;
    uint64_t size = 0;
    uint64_t packed = 0;
    uint64_t start = 0;
    bool overLimit = false; // once set, the archive is given up
};

ZipWriter::ZipWriter(QFileDevice &file)
    : m_file(file), m_fill(BufferSize), m_pending(BufferSize), m_deflater(std::make_unique<Deflater>(file))
{
    m_worker = std::thread([this] { work(); });
}

ZipWriter::~ZipWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void ZipWriter::work()
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_busy || m_stop; });
        if (!m_busy)
            return;
        const size_t n = m_pendingSize;
        const bool last = m_pendingLast;
        const bool failed = !m_error.isEmpty() || m_deflater->overLimit;
        lock.unlock();
        // the producer leaves m_pending and the deflater alone until m_busy drops
        const QString error = failed ? QString() : m_deflater->Run(m_pending.data(), n, last);
        lock.lock();
        if (m_error.isEmpty())
            m_error = error;
        m_busy = false;
        lock.unlock();
        m_changed.notify_all();
    }
}

void ZipWriter::waitIdle()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
}

void ZipWriter::failOnError()
{
    if (m_deflater->overLimit)
        tooLarge();
    if (!m_error.isEmpty())
        failed(m_file, m_error);
}

void ZipWriter::handOff(size_t needed, bool last)
{
    waitIdle();
    failOnError();
    std::swap(m_fill, m_pending);
    {
        std::lock_guard lock(m_mutex);
        m_pendingSize = m_used;
        m_pendingLast = last;
        m_busy = true;
    }
    m_changed.notify_all();
    m_used = 0;
    if (m_fill.size() < needed)
        m_fill.resize(needed);
}

void ZipWriter::writeRaw(const QByteArray &bytes)
{
    if (m_file.write(bytes) != bytes.size())
        failed(m_file, m_file.errorString());
}

void ZipWriter::BeginEntry(const QByteArray &name)
{
    Entry entry;
    entry.name = name;
    entry.offset = uint64_t(m_file.pos());
    if (entry.offset > ZipLimit)
        tooLarge();
    QByteArray header;
    put32(header, LocalHeaderSignature);
    putCommon(header, 0, 0, 0, name); // crc and sizes completed at the entry's end
    header.append(name);
    writeRaw(header);
    m_entries.push_back(entry);
    m_deflater->Reset(entry.offset + uint64_t(header.size()));
    m_inEntry = true;
}

void ZipWriter::EndEntry()
{
    handOff(0, true);
    waitIdle();
    failOnError();
    m_inEntry = false;
    Entry &entry = m_entries.back();
    entry.crc = m_deflater->crc;
    entry.size = m_deflater->size;
    entry.packed = m_deflater->packed;
    const qint64 end = m_file.pos();
    QByteArray sizes;
    put32(sizes, entry.crc);
    put32(sizes, uint32_t(entry.packed));
    put32(sizes, uint32_t(entry.size));
    if (!m_file.seek(qint64(entry.offset) + LocalCrcOffset))
        failed(m_file, m_file.errorString());
    writeRaw(sizes);
    if (!m_file.seek(end))
        failed(m_file, m_file.errorString());
}

void ZipWriter::Finish()
{
    const uint64_t start = uint64_t(m_file.pos());
    QByteArray directory;
    for (const Entry &e : m_entries) {
        put32(directory, CentralHeaderSignature);
        put16(directory, VersionDeflate); // made by
        putCommon(directory, e.crc, e.packed, e.size, e.name);
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, uint32_t(e.offset));
        directory.append(e.name);
    }
    const uint64_t size = uint64_t(directory.size());
    if (start + size > ZipLimit)
        tooLarge();
    put32(directory, EndOfDirectorySignature);
    put16(directory, 0);                          // this disk
    put16(directory, 0);                          // the directory's disk
    put16(directory, uint16_t(m_entries.size())); // entries on this disk
    put16(directory, uint16_t(m_entries.size())); // entries in all
    put32(directory, uint32_t(size));
    put32(directory, uint32_t(start));
    put16(directory, 0); // comment length
    writeRaw(directory);
    if (!m_file.flush())
        failed(m_file, m_file.errorString());
}
