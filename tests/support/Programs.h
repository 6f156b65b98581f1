#pragma once
// Runs one of the build's programs (talma-host, gabarito) as a user would, offscreen. Inline: the
// build folder is known to the test programs only (TALMA_BINARY_DIR).
#include <QProcess>
#include <QString>
#include <QStringList>

struct ProgramRun {
    int code;    // exit code; -1 when it crashed or timed out
    QString err; // what it wrote to standard error
};

inline QProcessEnvironment OffscreenEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

inline ProgramRun RunProgram(const QString &program, const QStringList &args,
                             const QProcessEnvironment &env = OffscreenEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString(TALMA_BINARY_DIR) + "/" + program, args);
    if (!p.waitForFinished(300000))
        return {-1, "timed out"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}
