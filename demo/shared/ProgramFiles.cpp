#include "demo/shared/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// From CMake: TALMA_BUILD_DIR, the build folder; TALMA_PREFIX_FROM_BIN, the prefix seen from the
// installed bin folder (".."); TALMA_INSTALL_DATADIR and TALMA_INSTALL_LIBDIR, the data and library
// folders in the prefix; TALMA_PLUGIN_SONAME, the plug-in's file name.

namespace ProgramFiles {

namespace {

// The folder of the build, or of the prefix the program runs from, then the relative folder in it.
QString under(const QString &relativeInPrefix, const QString &relativeInBuild)
{
    if (InBuildTree())
        return QDir::cleanPath(QDir(QStringLiteral(TALMA_BUILD_DIR)).filePath(relativeInBuild));
    const QDir prefix(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TALMA_PREFIX_FROM_BIN)));
    return QDir::cleanPath(prefix.filePath(relativeInPrefix));
}

} // namespace

bool InBuildTree()
{
    const QString build = QFileInfo(QStringLiteral(TALMA_BUILD_DIR)).canonicalFilePath();
    const QString program = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    return !build.isEmpty() && (program == build || program.startsWith(build + QLatin1Char('/')));
}

QString DataFolder() { return under(QStringLiteral(TALMA_INSTALL_DATADIR), QStringLiteral(TALMA_INSTALL_DATADIR)); }

QString Plugin()
{
    return under(QStringLiteral(TALMA_INSTALL_LIBDIR "/" TALMA_PLUGIN_SONAME), QStringLiteral(TALMA_PLUGIN_SONAME));
}

} // namespace ProgramFiles
