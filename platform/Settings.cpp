#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Settings {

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
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                       : QDir::currentPath();
    return QDir(dir).filePath(QStringLiteral("talma.ini"));
}

QString Value(const QString &key, const QString &fallback)
{
    const QByteArray env = qgetenv(EnvironmentName(key).toLatin1().constData());
    if (!env.isNull())
        return QString::fromLocal8Bit(env);
    const QString path = ConfigFilePath();
    if (QFileInfo::exists(path)) {
        QSettings ini(path, QSettings::IniFormat);
        const QVariant v = ini.value(key);
        if (v.isValid())
            return v.toString();
    }
    return fallback;
}

} // namespace Settings
