#pragma once
// The hourglass cursor for the life of an operation that rewrites and reopens a query; the default
// cursor comes back on every way out, failures included.
#include <QCursor>
#include <QGuiApplication>

class THourglass {
public:
    THourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { QGuiApplication::restoreOverrideCursor(); }
    THourglass(const THourglass &) = delete;
    THourglass &operator=(const THourglass &) = delete;
};
