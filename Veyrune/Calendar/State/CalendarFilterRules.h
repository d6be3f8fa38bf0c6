#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QUuid>

// What the calendar's filter lets through. The entity types are those shown;
// the category and tag sets hold what the user switched off.
struct CalendarFilterSelection
{
    QSet<QString> shownEntityTypes;
    QSet<QUuid> hiddenCategoryIds;
    QSet<QUuid> hiddenTagIds;

    // "Goal", "Task", "Event", "Appointment", "Reminder", "Habit", "Odyssey", in the filter's order.
    static QStringList entityTypeNames();
    // Every entity type shown, nothing hidden.
    static CalendarFilterSelection everything();

    bool shows(const QString& entityType) const { return shownEntityTypes.contains(entityType); }
    // Sleep and unavailable periods always pass; an item fails when its
    // category, or any of its tags, is switched off.
    bool passes(const CalendarEventItem& item) const;

    friend bool operator==(const CalendarFilterSelection&, const CalendarFilterSelection&) = default;
};

// Where an item stands among the items of its day: hand-placed items before
// auto-scheduled ones, each group by start. Read once per item, so that a
// sort compares values instead of reading each item's start again.
struct DayOrder
{
    bool autoScheduled = false;
    QDateTime start;

    static DayOrder of(const CalendarEventItem& item) { return { item.isAutoScheduled(), item.startDate() }; }
    friend bool operator<(const DayOrder& a, const DayOrder& b)
    {
        if (a.autoScheduled != b.autoScheduled)
            return !a.autoScheduled;
        return a.start < b.start;
    }
};

// Stable, in DayOrder.
void sortCalendarItems(QList<CalendarEventItem>& items);
