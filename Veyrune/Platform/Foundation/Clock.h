#pragma once

#include <QDateTime>

// The program's one source of "now". Tests pin it and move it forward;
// otherwise it reads the system clock.
class Clock
{
public:
    static QDateTime now();

    static void setNow(const QDateTime& fixed);
    static void advance(qint64 milliseconds);
    static void reset();
    static bool isFixed();
};
