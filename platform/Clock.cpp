/*
 * Now() asks the installed source, or the system clock when none is set; the function-local static
 * is ready at its first use.
 */
#include "platform/Clock.h"

namespace Clock {

namespace {
std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

QDateTime Now() { return source() ? source()() : QDateTime::currentDateTime(); }

void SetSource(std::function<QDateTime()> s) { source() = std::move(s); }

} // namespace Clock
