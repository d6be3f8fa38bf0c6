#pragma once

#include <QObject>
#include <QTest>
#include <QTimer>

// Returns once every precise timer of `intervalMs` armed before the call has
// fired: one of the same length armed now fires after them. Lets a test see
// that a delayed step did nothing, without guessing how long to sleep.
inline bool waitPastTimers(int intervalMs)
{
    QObject context;
    bool passed = false;
    QTimer::singleShot(intervalMs, Qt::PreciseTimer, &context, [&passed] { passed = true; });
    return QTest::qWaitFor([&passed] { return passed; }, intervalMs + 5000);
}
