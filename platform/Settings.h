#pragma once
// Deployment settings: secrets and addresses that never live in code. A setting is read from the
// environment first (TALMA_ plus the key in capitals, dots and slashes as underscores), then from the
// INI file named by TALMA_CONFIG, else "talma.ini" beside the host's executable. A file named by
// TALMA_CONFIG that is missing, and every line of the file that is not a setting, is warned of on
// standard error (file and line) and never taken as a value.
#include <QString>

namespace Settings {
QString Value(const QString &key, const QString &fallback = QString());
QString ConfigFilePath();
QString EnvironmentName(const QString &key);
} // namespace Settings
