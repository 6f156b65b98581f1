#pragma once
// Deployment settings: secrets and addresses that never live in code. A setting is read from the
// environment first (TALMA_ plus the key in capitals, dots and slashes as underscores), then from the
// INI file named by TALMA_CONFIG, else "talma.ini" beside the host's executable.
#include <QString>

namespace Settings {
QString Value(const QString &key, const QString &fallback = QString());
QString ConfigFilePath();
QString EnvironmentName(const QString &key);
}
