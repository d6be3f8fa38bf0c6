#include "DateDraft.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <QTimeZone>

void DateDraft::set(const std::optional<QDateTime>& value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT changed();
}

void DateDraft::setOpen(bool open, const std::optional<QDateTime>& stored)
{
    if (open)
        m_value = stored;
    m_open = open;
    Q_EMIT changed();
}

QDateTime DateDraft::pickerValue(const std::optional<QDateTime>& stored) const
{
    if (m_value)
        return *m_value;
    return stored ? *stored : Clock::now();
}

QDateTime DateDraft::startOfToday()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    return LocalCalendar::startOfDay(Clock::now().toTimeZone(zone).date(), zone);
}

QDateTime DateDraft::startOfTomorrow()
{
    const QDateTime today = startOfToday();
    const QDateTime tomorrow = LocalCalendar::addDays(today, 1);
    return tomorrow.isValid() ? LocalCalendar::startOfDay(tomorrow.toLocalTime().date()) : today;
}

QDateTime DateDraft::withTimeOf(const QDate& day, const QDateTime& timeOf)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime placed = LocalCalendar::at(day, timeOf.toTimeZone(zone).time(), zone);
    return placed.isValid() ? placed : LocalCalendar::startOfDay(day, zone);
}
