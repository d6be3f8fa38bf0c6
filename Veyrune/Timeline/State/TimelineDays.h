#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Models/HabitUnavailableBlock.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

class ModelContext;
class UserDefaults;

// The panel's items: for each of the seven days around now, what starts in
// that day (open goals, tasks and odysseys by their blocks or their own dates,
// events, appointments, reminders, open steps of any parent), the night's
// sleep from the wake and bed times and the declared unavailable periods,
// all ordered by start. The store is read once per build, and every block
// and period item comes from the calendar's own item rules, so the panel
// and the calendar never tell an item differently.
class TimelineDays
{
public:
    TimelineDays(ModelContext& context, const UserDefaults& defaults,
        const QTimeZone& zone = QTimeZone::systemTimeZone());

    // Three days back, today and three days ahead, as the strip draws them.
    QList<CalendarEventItem> build(const QDateTime& now) const;
    // The day holding `day`, alone.
    QList<CalendarEventItem> itemsOfDay(const QDateTime& day) const;

    // Orders items by start; equal starts keep their order.
    static void sortByStart(QList<CalendarEventItem>& items);

private:
    // The declared unavailable periods, as last read.
    const QList<HabitUnavailableBlock>& unavailableBlocks() const;

    ModelContext& m_context;
    const UserDefaults& m_defaults;
    QTimeZone m_zone;
    // A list stored in a form that cannot be read (a newer device's) leaves
    // the last one read showing.
    mutable QList<HabitUnavailableBlock> m_unavailable;
};
