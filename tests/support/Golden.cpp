/*
 * Compares a test's output with its stored file, or replaces that file when the environment asks
 * for it. CheckGolden picks the mode on each call and returns its verdict as text, so an empty
 * string means success in both modes. Only a mismatch costs the line-by-line search that words the
 * message.
 */
#include "tests/support/Golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

QString GoldenPath(const QString &name) { return QStringLiteral(TALMA_SOURCE_DIR "/tests/golden/") + name; }

bool WritingGolden() { return qEnvironmentVariable("TALMA_WRITE_GOLDEN") == QLatin1String("1"); }

namespace {

QString rewriteHint()
{
    return QStringLiteral("; if the new output is right, run the test with TALMA_WRITE_GOLDEN=1 to rewrite it, "
                          "read the diff and commit it");
}

// The first line where the two texts part, to point at the change.
QString firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray left = i < a.size() ? a[i] : QByteArray("(end of file)");
        const QByteArray right = i < b.size() ? b[i] : QByteArray("(end of output)");
        if (left != right)
            return QStringLiteral("line %1: file has %2, output has %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(left.trimmed()), QString::fromUtf8(right.trimmed()));
    }
    return QString();
}

} // namespace

QString CheckGolden(const QString &name, const QByteArray &actual)
{
    const QString path = GoldenPath(name);
    QFile file(path);
    if (WritingGolden()) {
        // The folder is made first because opening a file for writing does not create its parent
        // folders.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
            file.write(actual) != actual.size())
            return QStringLiteral("cannot write golden file %1: %2").arg(path, file.errorString());
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("golden file %1 is missing (%2)").arg(path, file.errorString()) + rewriteHint();
    const QByteArray expected = file.readAll();
    if (expected == actual)
        return QString();
    return QStringLiteral("output differs from golden file %1, %2").arg(path, firstDifference(expected, actual)) +
           rewriteHint();
}
