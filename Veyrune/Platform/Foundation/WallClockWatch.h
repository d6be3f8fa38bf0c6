#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

// Notices when the wall clock stops agreeing with the time that passed: the
// clock was set, the machine slept (timers count only waking time), or the time
// zone changed. Whoever arms timers for wall-clock instants re-arms them then.
class WallClockWatch : public QObject
{
    Q_OBJECT

public:
    using WallClock = std::function<qint64()>; // milliseconds since the epoch

    explicit WallClockWatch(std::chrono::milliseconds checkEvery = std::chrono::seconds(30),
        WallClock wallClock = {}, QObject* parent = nullptr);

    // Compares now, outside the regular checks.
    void check();

Q_SIGNALS:
    void changed();

private:
    void resetBaseline();

    WallClock m_wallClock;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    qint64 m_wallAtBaseline = 0;
    QByteArray m_zone;
};
