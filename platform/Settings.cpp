#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>

namespace Settings {

namespace {

// Each warning once a process: settings are read again at every use.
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

void warnLine(const QString &path, int line, const QString &why)
{
    warn(QStringLiteral("Settings file %1, line %2: %3; the line is ignored.").arg(path).arg(line).arg(why));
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

// The INI file's settings as "section/key" -> value. Blank lines and lines starting with ; or # are
// comments; "[section]" opens a section; "key=value" sets a value, the value trimmed and freed of one
// pair of surrounding double quotes. Any other line is reported and ignored, so that a garbled line
// never becomes a value; a file with control characters is not a settings file and is ignored whole.
QHash<QString, QString> readFile(const QString &path)
{
    QHash<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(QStringLiteral("Settings file %1 cannot be read: %2; it is ignored.").arg(path, file.errorString()));
        return values;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    QString section;
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        if (binary(lines[i])) {
            warn(QStringLiteral("Settings file %1, line %2: binary data, not a settings file; the file is ignored.")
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
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            if (!line.endsWith(QLatin1Char(']')) || !validKey(name)) {
                warnLine(path, number, QStringLiteral("not a section header [name]"));
                section = QStringLiteral("\n"); // keys of a broken section match no setting
                continue;
            }
            section = name + QLatin1Char('/');
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        const bool quoted = value.startsWith(QLatin1Char('"'));
        if (eq < 0 || !validKey(key) || (quoted && (value.size() < 2 || !value.endsWith(QLatin1Char('"'))))) {
            warnLine(path, number, QStringLiteral("not a setting key=value"));
            continue;
        }
        if (quoted)
            value = value.mid(1, value.size() - 2);
        values.insert(section + key, value);
    }
    return values;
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
            warn(QStringLiteral("Settings file %1 named by TALMA_CONFIG does not exist.").arg(path));
        return fallback;
    }
    return readFile(path).value(key, fallback);
}

} // namespace Settings
