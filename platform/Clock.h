#pragma once
// The machine's clock, reached through one seam so tests can fix it.
#include <QDateTime>
#include <functional>

namespace Clock {
QDateTime Now();
// An empty function restores the real clock.
void SetSource(std::function<QDateTime()> source);
} // namespace Clock
