#pragma once

#include <QDateTime>
#include <QUuid>

class LocalHabit;
class LocalHabitLog;
class ModelContext;

// Habits as a user keeps them, for the habit screen's tests and its gallery
// picture. Saved.
namespace HabitFixture {

// Read 3 times a week, active since three weeks: a description, levels, a
// start date, an evening time of day, a plan, a category and tags, a linked
// application and a shortcut, and logs of the past days (one a slip).
LocalHabit* full(ModelContext& context, const QUuid& userId);

// A bare habit to build, with nothing but its title; not saved.
LocalHabit* bare(ModelContext& context, const QString& title);

// A completed log of `userId` on the day `daysAgo` before today.
LocalHabitLog* done(ModelContext& context, const LocalHabit& habit, const QUuid& userId, int daysAgo,
    std::optional<qint64> value = std::nullopt);

} // namespace HabitFixture
