#include "CalendarSettings.h"

#include "ZoneClock.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

CalendarSettings CalendarSettings::fromSettings(const UserDefaults& settings)
{
    CalendarSettings read;
    read.wakeTime = settings.string(QStringLiteral("profile.wakeTime"));
    read.bedTime = settings.string(QStringLiteral("profile.bedTime"));
    if (const auto data = settings.data(QStringLiteral("profile.unavailableBlocks")))
        read.unavailableBlocks
            = HabitUnavailableBlock::decodeList(*data).value_or(QList<HabitUnavailableBlock> {});
    read.spreadHabitOccurrences = settings.boolean(QStringLiteral("calendar.spreadHabitOccurrences"), false);
    read.habitAvoidConflicts = settings.boolean(QStringLiteral("calendar.habitAvoidConflicts"), false);
    read.use24HourFormat = settings.boolean(QStringLiteral("profile.use24HourFormat"), false);
    return read;
}

CalendarSettings CalendarSettings::fromSettings(
    const UserDefaults& settings, QList<HabitUnavailableBlock>& lastRead)
{
    CalendarSettings read = fromSettings(settings);
    read.unavailableBlocks = readUnavailableBlocks(settings, lastRead);
    return read;
}

const QList<HabitUnavailableBlock>& CalendarSettings::readUnavailableBlocks(
    const UserDefaults& settings, QList<HabitUnavailableBlock>& lastRead)
{
    const auto data = settings.data(QStringLiteral("profile.unavailableBlocks"));
    if (!data)
        lastRead.clear();
    else if (auto blocks = HabitUnavailableBlock::decodeList(*data))
        lastRead = std::move(*blocks);
    return lastRead;
}

HourMinute CalendarSettings::wake() const
{
    return parseHourMinute(wakeTime).value_or(HourMinute { 7, 0 });
}

HourMinute CalendarSettings::bed() const
{
    return parseHourMinute(bedTime).value_or(HourMinute { 22, 0 });
}

QDateTime clockOn(QDate day, HourMinute time, const QTimeZone& zone)
{
    const auto clock = clockTime(time.hour, time.minute);
    return clock ? LocalCalendar::at(day, *clock, zone) : QDateTime();
}

QDateTime clockOn(QDate day, HourMinute time, ZoneClock& clock)
{
    const auto clockTimeOfDay = clockTime(time.hour, time.minute);
    return clockTimeOfDay ? clock.at(day, *clockTimeOfDay) : QDateTime();
}
