#include "QuickLogState.h"

#include "HabitDetailState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/HabitStreak.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

QuickLogState::QuickLogState(HabitDetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{ }

QList<QuickLogState::Action> QuickLogState::offeredActions() const
{
    const LocalHabit* habit = m_state.habit();
    if (habit && habit->habitType() == HabitType::negative)
        return { Action::DidIt, Action::Skipped, Action::Slip };
    return { Action::DidIt, Action::Skipped };
}

void QuickLogState::setAction(Action action)
{
    m_action = action;
    Q_EMIT changed();
}

void QuickLogState::setMood(qint64 mood)
{
    if (mood < 1 || mood > 5)
        return;
    m_mood = mood;
    Q_EMIT changed();
}

void QuickLogState::stepValue(int direction)
{
    if (const auto next = valueRange.step(m_value, direction)) {
        m_value = *next;
        Q_EMIT changed();
    }
}

void QuickLogState::setNotes(const QString& notes)
{
    m_notes = notes;
}

bool QuickLogState::logIt()
{
    const std::optional<User> user = m_state.env().backend.auth().currentUser();
    if (!user || !m_state.habit())
        return false;
    const QDateTime now = Clock::now();
    const bool didIt = m_action == Action::DidIt;
    const bool slip = m_action == Action::Slip;
    const bool written = m_state.editLogs([&](LocalHabit& habit) {
        ModelContext& context = m_state.context();
        QList<LocalHabitLog*> logs = m_state.logs();
        LocalHabitLog* log = HabitDetailState::ownLogOn(logs, user->id, now);
        if (!log) {
            log = context.create<LocalHabitLog>(QUuid::createUuid(), habit.localId(), user->id, now);
            logs.append(log);
        }
        log->setCompleted(didIt);
        log->setSlipped(slip);
        log->setCompletedAt(didIt ? std::optional(now) : std::nullopt);
        log->setMoodRating(m_mood);
        log->setValue(m_value);
        log->setNotes(m_notes.isEmpty() ? std::nullopt : std::optional(m_notes));
        log->setUpdatedAt(now);
        log->setPending(true);
        if (!m_notes.isEmpty()) {
            auto* note = context.create<LocalHabitNote>(QUuid::createUuid(),
                QuickLogNote::write(m_action, m_mood, m_value, m_notes), habit.localId(), std::nullopt,
                std::nullopt, user->email.isEmpty() ? std::nullopt : std::optional(user->email),
                std::nullopt);
            note->setPending(true);
        }
        const HabitStreakCounts counts = HabitStreak::recount(habit, logs, now);
        HabitStreak::keep(context, habit, counts);
        m_state.handOver(logs, counts, now);
    });
    reset();
    return written;
}

void QuickLogState::reset()
{
    m_action = Action::DidIt;
    m_mood = 3;
    m_value = 1;
    m_notes.clear();
    Q_EMIT changed();
}
