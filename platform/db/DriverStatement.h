#pragma once
// What the database driver is handed and what it answers.
//
// QSqlQuery::prepare scans a text again for ":name" and "?" markers: it knows quotes but not
// comments (nor Oracle's q'[...]' literals), and rewrites whatever it takes for a marker. Our
// tokenizer has already turned every marker into "?", so the text goes straight to the driver's own
// prepare, exactly as the tokenizer produced it, and values are bound by position.
#include <QSqlError>
#include <QSqlQuery>

namespace DriverStatement {

// Prepares text on the query's driver as it stands; false with the driver's error in lastError().
// The query must be fresh (just made on a connection), forward-only set as wanted.
bool Prepare(QSqlQuery &query, const QString &text);

// The message of a failure: the server's or driver's text, or ours when the driver gave none (a
// closed or lost connection is said to be one).
QString FailureText(const QSqlError &error, const QSqlDriver *driver);

} // namespace DriverStatement
