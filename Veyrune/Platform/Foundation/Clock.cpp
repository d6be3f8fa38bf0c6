#include "Clock.h"
#include "ClockSettings.h"

#include <QFile>
#include <QUuid>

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
    // Another boot than the machine's, once a test restarted it.
    QByteArray restartedBoot;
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

// The kernel's name for this boot of the machine; empty where it has none.
QByteArray machineBootId()
{
    static const QByteArray id = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }();
    return id;
}

QByteArray bootId()
{
    return state().restartedBoot.isEmpty() ? machineBootId() : state().restartedBoot;
}

qint64 stepSince(qint64 device, qint64 deviceAt, qint64 bootAt)
{
    const qint64 step = (device - deviceAt) - (sinceBoot() - bootAt);
    return qAbs(step) > StepTolerance ? step : 0;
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
    return s.offset - stepSince(device, s.deviceAtOffset, s.bootAtOffset);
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

Clock::Reading Clock::reading()
{
    const State& s = state();
    return { s.offset, s.deviceAtOffset, s.bootAtOffset, bootId() };
}

qint64 Clock::restore(const Reading& kept)
{
    setServerOffset(kept.offset);
    const bool sameBoot = !kept.bootId.isEmpty() && kept.bootId == bootId() && kept.bootAt <= sinceBoot();
    if (!sameBoot)
        return 0;
    State& s = state();
    const qint64 step = stepSince(deviceMsecs(), kept.deviceAt, kept.bootAt);
    s.deviceAtOffset = kept.deviceAt;
    s.bootAtOffset = kept.bootAt;
    return step;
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

void Clock::restartMachine()
{
    state().restartedBoot = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}
