#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Settings {

namespace {

// The messages below in the session's language: the catalogue's context Settings.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

// A settings file holds a few lines; anything much larger is not one.
constexpr qint64 MaxFileSize = 1 << 20;

// Each warning once a process.
void warn(const QString &text)
{
    static QMutex mutex;
    static QSet<QString> given;
    const QMutexLocker lock(&mutex);
    if (!given.contains(text)) {
        given.insert(text);
        qWarning("%s", qPrintable(text));
    }
}

void warnLine(const QString &path, int line, const QString &why,
              const QString &outcome = Words::tr("the line is ignored"))
{
    warn(Words::tr("Settings file %1, line %2: %3; %4.").arg(path).arg(line).arg(why, outcome));
}

// NUL and the other control characters (but tab and carriage return) never occur in a text file.
bool binary(const QByteArray &line)
{
    for (const char c : line)
        if ((uchar(c) < 0x20 && c != '\t' && c != '\r') || uchar(c) == 0x7f)
            return true;
    return false;
}

bool validKey(const QString &key)
{
    if (key.isEmpty())
        return false;
    for (const QChar c : key)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
              c == QLatin1Char('/')))
            return false;
    return true;
}

// Where a value's comment begins: at the first ';' or '#' (-1: none).
qsizetype commentStart(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(';') || text[i] == QLatin1Char('#'))
            return i;
    return -1;
}

bool isCommentOrEmpty(const QString &rest) { return rest.isEmpty() || commentStart(rest) == 0; }

// The INI file's settings as "section/key" -> value. Blank lines and lines starting with ; or # are
// comments; "[section]" opens a section; "key=value" sets a value. A comment may follow a section
// header or a value, from ';' or '#' on. A value in double quotes keeps what is between the first
// and the last quote, ';' and '#' included; an unquoted value is trimmed, and a ';' or '#' right
// after a character of it (no space before) still starts a comment, with a warning, since the
// writer may have meant it as part of the value (a password). Any other line is reported and
// ignored, so that a garbled line never becomes a value; a file with control characters is not a
// settings file and is ignored whole.
QHash<QString, QString> parse(const QString &path, const QByteArray &content)
{
    QHash<QString, QString> values;
    const QList<QByteArray> lines = content.split('\n');
    QString section;
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        if (binary(lines[i])) {
            warn(Words::tr("Settings file %1, line %2: binary data, not a settings file; the file is ignored.")
                     .arg(path)
                     .arg(number));
            return {};
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = QString(utf8.decode(lines[i])).trimmed();
        if (utf8.hasError()) {
            warnLine(path, number, QStringLiteral("not UTF-8 text"));
            continue;
        }
        if (isCommentOrEmpty(line))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString name = line.mid(1, close - 1).trimmed();
            if (close < 0 || !validKey(name) || !isCommentOrEmpty(line.mid(close + 1).trimmed())) {
                warnLine(path, number, Words::tr("not a section header [name]"));
                section = QStringLiteral("\n"); // keys of a broken section match no setting
                continue;
            }
            section = name + QLatin1Char('/');
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        bool valid = eq >= 0 && validKey(key);
        if (valid && value.startsWith(QLatin1Char('"'))) {
            const qsizetype close = value.lastIndexOf(QLatin1Char('"'));
            valid = close > 0 && isCommentOrEmpty(value.mid(close + 1).trimmed());
            value = value.mid(1, close - 1);
        } else if (valid) {
            const qsizetype comment = commentStart(value);
            if (comment > 0 && !value[comment - 1].isSpace())
                warnLine(path, number,
                         Words::tr("'%1' right after the value starts a comment; write the value in double "
                                   "quotes if the '%1' belongs to it")
                             .arg(value[comment]),
                         Words::tr("the value ends before it"));
            if (comment >= 0)
                value = value.left(comment).trimmed();
        }
        if (!valid) {
            warnLine(path, number, Words::tr("not a setting key=value"));
            continue;
        }
        values.insert(section + key, value);
    }
    return values;
}

// The settings file's bytes, when it is a regular file of a sane size; otherwise a warning and none.
// A FIFO would block the program, a device (/dev/zero) be read until memory runs out.
std::optional<QByteArray> readFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    QString refusal;
    QByteArray bytes;
    if (fd < 0) {
        refusal = Words::tr("cannot be read: %1").arg(qt_error_string(errno));
    } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refusal = Words::tr("is not a regular file");
    } else {
        // one byte more than a settings file may hold tells a larger one
        bytes.resize(qsizetype(MaxFileSize) + 1);
        qsizetype got = 0;
        ssize_t n = 0;
        while (got < bytes.size() &&
               ((n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got))) > 0 || (n < 0 && errno == EINTR)))
            got += qMax<qsizetype>(n, 0);
        bytes.truncate(got);
        if (n < 0)
            refusal = Words::tr("cannot be read: %1").arg(qt_error_string(errno));
        else if (got > MaxFileSize)
            refusal = Words::tr("is larger than %1 bytes, too large for a settings file").arg(MaxFileSize);
    }
    if (fd >= 0)
        ::close(fd);
    if (refusal.isEmpty())
        return bytes;
    warn(Words::tr("Settings file %1 %2; it is ignored.").arg(path, refusal));
    return std::nullopt;
}

// The settings of the file at path, read once a process (again only when the file is replaced or
// changed): settings are asked for at every use.
QHash<QString, QString> fileValues(const QString &path)
{
    struct Cached {
        QString path;
        QByteArray identity; // device, inode, size and change time
        QHash<QString, QString> values;
    };
    static QMutex mutex;
    static Cached cached;
    struct stat info {};
    QByteArray identity;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        identity = QByteArray::number(quint64(info.st_dev)) + ' ' + QByteArray::number(quint64(info.st_ino)) + ' ' +
                   QByteArray::number(qint64(info.st_size)) + ' ' + QByteArray::number(qint64(info.st_mtim.tv_sec)) +
                   '.' + QByteArray::number(qint64(info.st_mtim.tv_nsec));
    const QMutexLocker lock(&mutex);
    if (cached.path != path || cached.identity != identity) {
        const std::optional<QByteArray> content = readFile(path);
        cached = {path, identity, content ? parse(path, *content) : QHash<QString, QString>()};
    }
    return cached.values;
}

} // namespace

QString EnvironmentName(const QString &key)
{
    QString name = QStringLiteral("TALMA_") + key.toUpper();
    name.replace(QLatin1Char('.'), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

QString ConfigFilePath()
{
    const QByteArray env = qgetenv("TALMA_CONFIG");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(dir).filePath(QStringLiteral("talma.ini"));
}

QString Value(const QString &key, const QString &fallback)
{
    const QByteArray env = qgetenv(EnvironmentName(key).toLatin1().constData());
    if (!env.isNull())
        return QString::fromLocal8Bit(env);
    const QString path = ConfigFilePath();
    if (!QFileInfo::exists(path)) {
        // the file beside the executable is optional; one named on purpose must be there
        if (!qEnvironmentVariableIsEmpty("TALMA_CONFIG"))
            warn(Words::tr("Settings file %1 named by TALMA_CONFIG does not exist.").arg(path));
        return fallback;
    }
    return fileValues(path).value(key, fallback);
}

} // namespace Settings
