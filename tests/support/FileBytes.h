#pragma once
// A file's whole content, read and written in one step, for tests that make and check files byte
// for byte.
#include <QByteArray>
#include <QString>

// The file's bytes; empty when it cannot be read.
QByteArray FileBytes(const QString &path);
// Makes bytes the whole file, failing the running test when it cannot.
void WriteFileBytes(const QString &path, const QByteArray &bytes);
