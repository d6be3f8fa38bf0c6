#include "Clock.h"

namespace {
// Main-thread state: all model and service work happens there.
QDateTime& fixedNow()
{
    static QDateTime value;
    return value;
}
} // namespace

QDateTime Clock::now()
{
    const QDateTime& fixed = fixedNow();
    return fixed.isValid() ? fixed : QDateTime::currentDateTimeUtc();
}

void Clock::setNow(const QDateTime& fixed)
{
    fixedNow() = fixed.toUTC();
}

void Clock::advance(qint64 milliseconds)
{
    fixedNow() = now().addMSecs(milliseconds);
}

void Clock::reset()
{
    fixedNow() = QDateTime();
}

bool Clock::isFixed()
{
    return fixedNow().isValid();
}
