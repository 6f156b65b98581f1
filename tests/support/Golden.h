#pragma once
// Golden files: a test's expected output kept as a file under tests/golden, compared byte for byte.
// With TALMA_WRITE_GOLDEN=1 in the environment the test writes the file instead, to be read and
// committed; otherwise a missing or differing file is a failure that says how to rewrite it.
#include <QByteArray>
#include <QString>

// Where the golden file of that name lives in the source tree.
QString GoldenPath(const QString &name);

// Whether golden files are being rewritten in this run.
bool WritingGolden();

// Empty when actual matches the golden file, or the reason it does not. In a rewriting run the file
// is written and the answer is empty, or the reason it could not be.
QString CheckGolden(const QString &name, const QByteArray &actual);
