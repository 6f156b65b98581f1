#include "platform/OutputFile.h"

#include "platform/Exceptions.h"

#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {
// Bytes gathered before they go to the system: writers hand over a few bytes at a time.
constexpr qint64 Block = 64 * 1024;
} // namespace

OutputFile::OutputFile(const QString &target, Wording wording, const QString &shown)
    : QSaveFile(target), m_wording(std::move(wording)), m_shown(shown.isEmpty() ? target : shown)
{
    RefuseSpecial(target, m_wording);
    // the file may be made without a name and get the target's only at the end: a name the folder
    // cannot hold is refused now, not once the whole file is written
    const QFileInfo info(target);
    const long longest = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    if (longest > 0 && QFile::encodeName(info.fileName()).size() > longest)
        throw Exception(m_wording.cannotCreate.arg(m_shown, qt_error_string(ENAMETOOLONG)));
    // unbuffered: this class buffers itself, and a short write then keeps its reason
    if (!open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Exception(m_wording.cannotCreate.arg(m_shown, errorString()));
}

void OutputFile::RefuseSpecial(const QString &target, const Wording &wording)
{
    std::error_code error;
    const auto status = std::filesystem::status(std::filesystem::path(target.toStdU16String()), error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw Exception(wording.notRegular.arg(target));
}

void OutputFile::Fail() const
{
    throw Exception(m_wording.cannotWrite.arg(m_shown, m_reason.isEmpty() ? errorString() : m_reason));
}

void OutputFile::Commit()
{
    if (!drain())
        Fail();
    if (::fsync(int(handle())) != 0) {
        m_reason = qt_error_string(errno);
        Fail();
    }
    if (!commit()) {
        m_reason = errorString();
        Fail();
    }
}

bool OutputFile::seek(qint64 offset) { return drain() && QSaveFile::seek(offset); }

qint64 OutputFile::writeData(const char *data, qint64 length)
{
    if (!m_reason.isEmpty() || (m_buffer.size() + length > Block && !drain()))
        return -1;
    if (length >= Block)
        return putWhole(data, length) ? length : -1;
    m_buffer.append(data, length);
    return length;
}

bool OutputFile::drain()
{
    if (m_buffer.isEmpty())
        return m_reason.isEmpty();
    const bool written = putWhole(m_buffer.constData(), m_buffer.size());
    m_buffer.resize(0);
    return written;
}

bool OutputFile::putWhole(const char *data, qint64 length)
{
    // the system may take part of a block: the rest is written again, so that a failure (a full
    // disk) comes back with its reason
    for (qint64 done = 0; done < length;) {
        const qint64 n = QSaveFile::writeData(data + done, length - done);
        if (n <= 0) {
            m_reason = errorString();
            return false;
        }
        done += n;
    }
    return true;
}
