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

// A shell between us and the program: it starts the program in the background and waits up to three
// seconds for it. A program that ends in that time gives the shell its exit status; one still running
// is left running when the shell ends (not killed with a process of ours) and counts as started.
const char *const WaitAMoment = R"("$@" &
program=$!
tenths=0
while kill -0 "$program" 2>/dev/null; do
    tenths=$((tenths + 1))
    [ "$tenths" -gt 30 ] && exit 0
    sleep 0.1
done
wait "$program")";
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

bool Launch(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    QProcess shell;
    shell.setProgram(QStringLiteral("/bin/sh"));
    shell.setArguments(
        QStringList{QStringLiteral("-c"), QString::fromLatin1(WaitAMoment), QStringLiteral("sh"), program} + arguments);
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.setStandardErrorFile(QProcess::nullDevice());
    shell.start();
    // the shell ends within its three seconds; past ten, something else holds it up
    if (!shell.waitForFinished(10000)) {
        shell.kill();
        shell.waitForFinished();
        return false;
    }
    return shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
}

bool OpenWithDesktop(const QString &path)
{
    if (desktopAttempt())
        return desktopAttempt()(path);
    // xdg-open tells whether it found a program that took the file; the desktop services only
    // whether xdg-open itself started
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!launcher.isEmpty())
        return Launch(launcher, {path});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool OpenWithOffice(const QString &path)
{
    if (officeAttempt())
        return officeAttempt()(path);
    for (const char *program : {"libreoffice", "soffice"})
        if (Launch(QStandardPaths::findExecutable(QString::fromLatin1(program)),
                   {QStringLiteral("--calc"), OfficeUrl(path)}))
            return true;
    return false;
}

} // namespace SpreadsheetOpener
