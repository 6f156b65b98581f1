/*
 * Reads or replaces a whole file in one call; an unreadable file gives the same empty result as an
 * empty one.
 */
#include "tests/support/FileBytes.h"

#include <QFile>
#include <QTest>

QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path + ": " + f.errorString()));
    QCOMPARE(f.write(bytes), bytes.size());
}
