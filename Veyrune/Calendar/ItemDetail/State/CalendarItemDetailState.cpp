#include "CalendarItemDetailState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Calendar/State/CalendarKindRules.h"
#include "Veyrune/Detail/State/UnitCompletion.h"
#include "Veyrune/Models/DurationUnit.h"
#include "Veyrune/Models/ItemCompletion.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timers/State/TimeTrackingItem.h"

#include <type_traits>

namespace {

int unreadNotesOf(const CalendarEventItem& item, ModelContext& context)
{
    const std::optional<ItemKind> kind = calendarItemKind(item.itemCase());
    const bool counted
        = kind && visitCalendarRules(*kind, [](auto rules) { return rules.unreadNotesCounted; });
    return counted ? unreadGoalNotes(context, item.originalId()) : 0;
}

// Calls `act` with the stored goal or task the actions are for; false when it is gone.
template <typename Act>
bool withRecord(ModelContext& context, const ItemDetailActions& actions, Act&& act)
{
    const auto visit = [&]<typename Item>(std::type_identity<Item>) {
        if constexpr (std::is_invocable_v<Act&, Item&>) {
            const Result<Item*> found = context.fetchUnique<Item>(actions.recordId);
            if (!found || !*found)
                return false;
            act(**found);
            return true;
        } else {
            return false;
        }
    };
    switch (actions.owner) {
    case ItemDetailActions::Owner::goal:
        return visit(std::type_identity<LocalGoal> {});
    case ItemDetailActions::Owner::task:
        return visit(std::type_identity<LocalTask> {});
    case ItemDetailActions::Owner::none:
        break;
    }
    return false;
}

void startTiming(TimerControl& timers, const LocalGoal& goal, qint64 target)
{
    timers.startGoalTimer(goal, target);
}

void startTiming(TimerControl& timers, const LocalTask& task, qint64 target)
{
    timers.startTaskTimer(task, target);
}

} // namespace

CalendarItemDetailState::CalendarItemDetailState(
    const CalendarEventItem& item, const CalendarSources& sources, AppEnvironment& env)
    : m_item(item)
    , m_sources(sources)
    , m_env(env)
    , m_actions(actionsNow())
    , m_writer(env, QStringLiteral("[CalendarItemDetail]"), AfterSave::NextSync)
{ }

ItemDetailActions CalendarItemDetailState::actionsNow() const
{
    return ItemDetailActions::of(m_item, m_sources, true, unreadNotesOf(m_item, m_env.modelContext));
}

bool CalendarItemDetailState::refresh()
{
    ItemDetailActions now = actionsNow();
    if (now == m_actions)
        return false;
    m_actions = std::move(now);
    return true;
}

void CalendarItemDetailState::toggleTimer()
{
    TimerControl& timers = m_env.timers;
    if (timers.isRunning()) {
        timers.stopTimer();
        return;
    }
    withRecord(m_env.modelContext, m_actions,
        [&](const auto& record) { startTiming(timers, record, m_actions.timerTargetSeconds); });
}

std::optional<TimeTrackingItem> CalendarItemDetailState::timeTracking() const
{
    std::optional<TimeTrackingItem> tracked;
    withRecord(
        m_env.modelContext, m_actions, [&](const auto& record) { tracked = TimeTrackingItem::of(record); });
    return tracked;
}

bool CalendarItemDetailState::checkAsksForAmount() const
{
    return m_actions.owner == ItemDetailActions::Owner::goal
        && UnitCompletion::asksForAmount(
            Duration::unitFromRawValue(m_actions.targetUnit.value_or(QString())));
}

std::optional<QString> CalendarItemDetailState::check()
{
    // A goal's units are recorded here rather than asked of its detail
    // screen, which answers only while it is open: the check must count
    // whether or not that screen is showing.
    if (m_actions.owner == ItemDetailActions::Owner::goal)
        return logGoalUnits(1);
    const QDateTime now = Clock::now();
    const Written written = m_writer.write([&] {
        return withRecord(
            m_env.modelContext, m_actions, [&](LocalTask& task) { ItemCompletion::markDone(task, now); });
    });
    return written.isFailed() ? std::optional(written.message()) : std::nullopt;
}

std::optional<QString> CalendarItemDetailState::checkAmount(const QString& typed)
{
    const Result<qint64> count = UnitCompletion::amount(typed);
    if (!count)
        return count.error().message;
    return logGoalUnits(*count);
}

std::optional<QString> CalendarItemDetailState::logGoalUnits(qint64 count)
{
    std::optional<QString> failed;
    withRecord(m_env.modelContext, m_actions, [&](LocalGoal& goal) {
        failed = UnitCompletion::record(goal.targetDurationUnit(), count,
            [&](qint64 seconds) { return m_env.timers.logCompletedSession(goal, seconds); });
    });
    return failed;
}
