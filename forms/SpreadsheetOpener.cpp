#include "forms/SpreadsheetOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace SpreadsheetOpener {

namespace {
Attempt &desktopAttempt()
{
    static Attempt a;
    return a;
}
Attempt &officeAttempt()
{
    static Attempt a;
    return a;
}
} // namespace

void SetAttempts(Attempt desktop, Attempt office)
{
    desktopAttempt() = std::move(desktop);
    officeAttempt() = std::move(office);
}

QString OfficeUrl(const QString &path)
{
    QString p = path;
    return QStringLiteral("file:///") + p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool OpenWithDesktop(const QString &path)
{
    if (desktopAttempt())
        return desktopAttempt()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool OpenWithOffice(const QString &path)
{
    if (officeAttempt())
        return officeAttempt()(path);
    for (const char *program : {"libreoffice", "soffice"}) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!exe.isEmpty() && QProcess::startDetached(exe, {QStringLiteral("--calc"), OfficeUrl(path)}))
            return true;
    }
    return false;
}

} // namespace SpreadsheetOpener
