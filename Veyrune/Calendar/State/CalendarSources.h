#pragma once

#include <QHash>
#include <QList>
#include <QUuid>

class LocalAppointment;
class LocalCategory;
class LocalEvent;
class LocalGoal;
class LocalHabit;
class LocalOdyssey;
class LocalReminder;
class LocalTask;
class LocalTimeBlock;

// What the calendar builds its items from: the live records (none soft
// deleted), newest edit first, the blocks by start, and every item's tags.
struct CalendarSources
{
    QList<LocalGoal*> goals;
    QList<LocalTask*> tasks;
    QList<LocalEvent*> events;
    QList<LocalAppointment*> appointments;
    QList<LocalReminder*> reminders;
    QList<LocalHabit*> habits;
    QList<LocalOdyssey*> odysseys;
    QList<LocalTimeBlock*> timeBlocks;
    QList<LocalCategory*> categories;
    // The tag ids of each record, by the record's id.
    QHash<QUuid, QList<QUuid>> tagsByItem;
};
