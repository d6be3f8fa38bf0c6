#pragma once

#include <QUuid>

class LocalGoal;
class LocalHabit;
class LocalHabitApp;
class LocalParticipantHabitSettings;
class LocalParticipantSettings;
class ModelContext;

// Someone else's goal and habit, shared with the user `me` as an editor, each
// with `me`'s own record beside it, saved and not pending.
namespace ParticipantFixture {

struct SharedGoal
{
    LocalGoal* goal;
    LocalParticipantSettings* own;
};
// The owner's goal: priority 3, difficulty 4, a start on 1 March 2026 and a
// target on 20 March, 2 hours a day, steps, a description. The own record
// holds what `filled` says: nothing (a blank record) or a title and priority 8.
SharedGoal goal(ModelContext& context, const QUuid& me, bool filled = true);

struct SharedHabit
{
    LocalHabit* habit;
    LocalParticipantHabitSettings* own;
    LocalHabitApp* app;
};
// The owner's habit, difficulty 3, with a description, the category "Health"
// and the application "Music" on the left half; the own record holds priority 7.
SharedHabit habit(ModelContext& context, const QUuid& me);

} // namespace ParticipantFixture
