#include "Clock.h"
#include "ClockSettings.h"

#include <ctime>

namespace {

// A step of the device's clock smaller than this is taken for the slow
// corrections a time service makes, not for a clock set anew.
constexpr qint64 StepTolerance = 5'000;

qint64 sinceBoot();

// Main-thread state: all model and service work happens there.
struct State
{
    QDateTime fixed;
    qint64 skew = 0;
    qint64 offset = 0;
    // The device's clock and the time since boot when the offset was set.
    qint64 deviceAtOffset = QDateTime::currentMSecsSinceEpoch();
    qint64 bootAtOffset = sinceBoot();
};

State& state()
{
    static State value;
    return value;
}

// Milliseconds since boot, suspended time included: no one sets this clock.
qint64 sinceBoot()
{
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

qint64 deviceMsecs()
{
    return QDateTime::currentMSecsSinceEpoch() + state().skew;
}

// The offset as it stands now: the one learned, less any step of the
// device's clock since.
qint64 offsetNow(qint64 device)
{
    const State& s = state();
    const qint64 step = (device - s.deviceAtOffset) - (sinceBoot() - s.bootAtOffset);
    return s.offset - (qAbs(step) > StepTolerance ? step : 0);
}

} // namespace

QDateTime Clock::now()
{
    if (state().fixed.isValid())
        return state().fixed;
    const qint64 device = deviceMsecs();
    return QDateTime::fromMSecsSinceEpoch(device + offsetNow(device), Qt::UTC);
}

QDateTime Clock::deviceNow()
{
    return QDateTime::fromMSecsSinceEpoch(deviceMsecs(), Qt::UTC);
}

qint64 Clock::serverOffset()
{
    return offsetNow(deviceMsecs());
}

void Clock::setServerOffset(qint64 milliseconds)
{
    State& s = state();
    s.offset = milliseconds;
    s.deviceAtOffset = deviceMsecs();
    s.bootAtOffset = sinceBoot();
}

void Clock::setNow(const QDateTime& fixed)
{
    const QDateTime before = state().fixed;
    state().fixed = fixed.toUTC();
    if (state().fixed != before)
        Q_EMIT ClockSettings::instance().changed();
}

void Clock::advance(qint64 milliseconds)
{
    setNow(now().addMSecs(milliseconds));
}

void Clock::reset()
{
    const bool wasFixed = isFixed();
    state() = State {};
    if (wasFixed)
        Q_EMIT ClockSettings::instance().changed();
}

bool Clock::isFixed()
{
    return state().fixed.isValid();
}

void Clock::setDeviceSkew(qint64 milliseconds)
{
    State& s = state();
    s.skew = milliseconds;
    s.deviceAtOffset = deviceMsecs();
    s.bootAtOffset = sinceBoot();
}

void Clock::stepDeviceClock(qint64 milliseconds)
{
    state().skew += milliseconds;
}
