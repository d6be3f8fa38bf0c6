#include "TimerControl.h"

QString TimerControl::formattedWorkTime() const
{
    const qint64 seconds = workElapsedSeconds();
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
