#include "platform/Settings.h"

#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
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

// The INI file's settings as "section/key" -> value (the grammar: IniFile). Each problem is warned
// of with the file and line; a line with one gives no value, and a file with control characters
// is not a settings file and gives none.
QHash<QString, QString> parse(const QString &path, const QByteArray &content)
{
    const IniFile::Contents ini = IniFile::Parse(content);
    for (const IniFile::Problem &problem : ini.problems) {
        const QString outcome = problem.kind == IniFile::Problem::Kind::Binary ? Words::tr("the file is ignored")
                                : problem.kind == IniFile::Problem::Kind::CommentAfterValue
                                    ? Words::tr("the value ends before it")
                                    : Words::tr("the line is ignored");
        warn(Words::tr("Settings file %1, line %2: %3; %4.")
                 .arg(path)
                 .arg(problem.line)
                 .arg(IniFile::Describe(problem), outcome));
    }
    QHash<QString, QString> values;
    for (const IniFile::Entry &entry : ini.entries)
        values.insert(entry.section < 0 ? entry.key : ini.sections[entry.section] + QLatin1Char('/') + entry.key,
                      entry.value);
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
