#pragma once

#include <QList>

class LocalAppointment;
class LocalEvent;
class LocalGoal;
class LocalHabit;
class LocalOdyssey;
class LocalReminder;
class LocalTask;
class ModelContext;

// A small, realistic installation for screen tests and the gallery: a few
// goals, tasks and habits with dates around UiTest::now() (overdue, today,
// soon, later), saved. Screens that need more add it here, so every
// picture of the gallery tells the same story.
namespace SampleData {

struct Items
{
    QList<LocalGoal*> goals;
    QList<LocalTask*> tasks;
    QList<LocalHabit*> habits;
    QList<LocalEvent*> events;
    QList<LocalAppointment*> appointments;
    QList<LocalReminder*> reminders;
    QList<LocalOdyssey*> odysseys;
};

Items fill(ModelContext& context);

// fill(), then every other kind the main window lists: events and
// appointments (one shared, one repeating), reminders, an odyssey with a
// dated member, steps and levels on some items, a goal shared with the user
// as editor and notes by a partner nobody has seen yet.
Items fillEveryKind(ModelContext& context);

} // namespace SampleData
