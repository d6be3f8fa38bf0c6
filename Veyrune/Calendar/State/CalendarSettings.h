#pragma once

#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Scheduling/ClockText.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

class UserDefaults;
class ZoneClock;

// The user's day as the calendar reads it: waking hours, declared unavailable
// periods, the habit switches and the clock style. Read afresh at each build.
struct CalendarSettings
{
    std::optional<QString> wakeTime;
    std::optional<QString> bedTime;
    QList<HabitUnavailableBlock> unavailableBlocks;
    bool spreadHabitOccurrences = false;
    bool habitAvoidConflicts = false;
    bool use24HourFormat = false;

    static CalendarSettings fromSettings(const UserDefaults& settings);
    // The same, the unavailable periods read by `readUnavailableBlocks`.
    static CalendarSettings fromSettings(
        const UserDefaults& settings, QList<HabitUnavailableBlock>& lastRead);
    // The declared unavailable periods, kept in `lastRead`: a list stored in a
    // form that cannot be read (a newer device's) leaves the last one read
    // showing; none once the list is gone with a signed-out account's settings.
    static const QList<HabitUnavailableBlock>& readUnavailableBlocks(
        const UserDefaults& settings, QList<HabitUnavailableBlock>& lastRead);

    // Wake time, or 07:00 when it is missing or unreadable.
    HourMinute wake() const;
    // Bed time, or 22:00.
    HourMinute bed() const;
};

// The clock time on the day (second 0; a skipped time moves forward); invalid when it names no clock time.
QDateTime clockOn(QDate day, HourMinute time, const QTimeZone& zone = QTimeZone::systemTimeZone());
// The same, worked out by a clock that keeps what it learnt of the zone.
QDateTime clockOn(QDate day, HourMinute time, ZoneClock& clock);
