#pragma once

#include <QByteArray>
#include <QDateTime>

// The program's one source of "now": the device's clock corrected by what the
// server's answers tell of it, so that every device stamps its edits in the
// server's time, whichever way its own clock is off. A step of the device's
// clock after the correction was learned (a clock set by hand, a dual-boot
// system writing local time) is measured against the time since boot and
// taken out, so edits made offline keep their time of making. The same
// measure holds across runs of the program while the machine does not
// restart: the store keeps the reading (see Reading).
//
// Tests pin "now" and move it forward, or set the device's clock off.
class Clock
{
public:
    static QDateTime now();
    // The device's own clock, uncorrected: the server's answers are measured against it.
    static QDateTime deviceNow();

    // How far the server's clock is ahead of the device's, in milliseconds
    // (negative: the device runs ahead): as last learned, less any step of
    // the device's clock since.
    static qint64 serverOffset();
    // Learned from an answer or kept from an earlier run; the device's clock
    // is measured from this moment on.
    static void setServerOffset(qint64 milliseconds);

    // The offset with the device's clock and the time since boot at the
    // moment it was learned, and which boot of the machine that was: what a
    // later run needs to tell a step of the clock made while it was closed.
    struct Reading
    {
        qint64 offset = 0;
        qint64 deviceAt = 0;
        qint64 bootAt = 0;
        QByteArray bootId;
    };
    static Reading reading();
    // A reading kept from an earlier run. Within the same boot the device's
    // clock is measured from its moment, so a step made since is taken out;
    // after a restart the time since boot starts anew and says nothing of
    // the time between, so the offset is taken as just learned. Returns how
    // far the clock was found set since, in milliseconds (0 when it was not,
    // or when that cannot be known).
    static qint64 restore(const Reading& kept);

    static void setNow(const QDateTime& fixed);
    static void advance(qint64 milliseconds);
    // Back to the system clock, uncorrected and not set off.
    static void reset();
    static bool isFixed();
    // The device's clock reads this much later than the system's, as it
    // always did; stepDeviceClock() sets it anew while the program runs.
    static void setDeviceSkew(qint64 milliseconds);
    static void stepDeviceClock(qint64 milliseconds);
    // The machine started anew: another boot, whose time since boot says
    // nothing of an earlier one's.
    static void restartMachine();
};
