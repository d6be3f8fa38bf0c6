#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QSet>
#include <QUuid>

#include <optional>

struct AppEnvironment;
class LocalGoal;
class LocalHabit;
class LocalParticipantHabitSettings;
class LocalParticipantSettings;
class MainWindowQueries;

// The signed-in user's own settings of the goals and habits others share
// with them: looked up for the lists, the detail column and the goal's
// timer, and made once for a shared item that has none yet (fetched from the
// server for a goal, made here for a habit).
class OwnParticipantSettings
{
public:
    OwnParticipantSettings(AppEnvironment& env, MainWindowQueries& queries);

    // None while nobody is signed in or the user has none for the item.
    const LocalParticipantSettings* of(const LocalGoal& goal) const;
    const LocalParticipantHabitSettings* of(const LocalHabit& habit) const;
    // The goal's timer target: the participant's own settings of a shared goal,
    // else the goal's; none without both value and unit, or when too large.
    std::optional<qint64> timerTargetSeconds(const LocalGoal& goal) const;

    // Fetches or makes the user's settings of a shared goal or habit, once per item.
    void ensure(ItemKind kind, const QUuid& itemId);

private:
    AppEnvironment& m_env;
    MainWindowQueries& m_queries;
    QSet<QUuid> m_ensured;
};
