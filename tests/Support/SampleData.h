#pragma once

#include <QList>

class LocalGoal;
class LocalHabit;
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
};

Items fill(ModelContext& context);

} // namespace SampleData
