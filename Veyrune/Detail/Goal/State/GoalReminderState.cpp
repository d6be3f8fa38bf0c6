#include "GoalReminderState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Reminders/NotificationManager.h"
#include "Veyrune/Scheduling/NotificationFireDateCalculator.h"
#include "Veyrune/Sync/GoalSyncNotices.h"
#include "Veyrune/Sync/StoreRows.h"

GoalReminderState::GoalReminderState(DetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{
    connect(&m_state, &DetailState::storeChanged, this, &GoalReminderState::changed);
}

LocalGoalNotification* GoalReminderState::find(bool enabledOnly)
{
    const std::optional<QUuid> user = m_state.signedInUser();
    if (!user)
        return nullptr;
    const Predicate mine = Predicate::equal(QStringLiteral("goalId"), m_state.itemId())
        && Predicate::equal(QStringLiteral("userId"), *user);
    const auto rows = StoreRows::where<LocalGoalNotification>(
        m_state.context(), enabledOnly ? mine && Predicate::equal(QStringLiteral("isEnabled"), true) : mine);
    return rows.isEmpty() ? nullptr : rows.first();
}

LocalGoalNotification* GoalReminderState::row()
{
    if (LocalGoalNotification* enabled = find(true))
        return enabled;
    return find(false);
}

LocalGoalNotification* GoalReminderState::ensureRow()
{
    if (LocalGoalNotification* existing = row())
        return existing;
    const std::optional<QUuid> user = m_state.signedInUser();
    if (!user || !m_state.item())
        return nullptr;
    auto* made = m_state.context().create<LocalGoalNotification>(
        QUuid::createUuid(), m_state.itemId(), *user, false, NotificationTiming::none, false);
    std::ignore = m_state.save();
    Q_EMIT changed();
    return made->isInserted() ? made : nullptr;
}

template <typename Change>
void GoalReminderState::editRow(Change change)
{
    LocalGoalNotification* setting = row();
    if (!setting)
        return;
    m_state.writeOwn([&] {
        change(*setting);
        setting->setUpdatedAt(Clock::now());
        setting->setPending(true);
    });
    refresh();
    std::ignore = m_state.save();
    Q_EMIT changed();
}

void GoalReminderState::setEnabled(bool enabled)
{
    editRow([enabled](LocalGoalNotification& setting) { setting.setIsEnabled(enabled); });
}

void GoalReminderState::setTiming(NotificationTiming timing)
{
    editRow([timing](LocalGoalNotification& setting) { setting.setTiming(timing); });
}

void GoalReminderState::setAlarm(bool alarm)
{
    editRow([alarm](LocalGoalNotification& setting) { setting.setHasAlarm(alarm); });
}

void GoalReminderState::setCustomLead(qint64 weeks, qint64 days, qint64 hours, qint64 minutes)
{
    editRow([=](LocalGoalNotification& setting) {
        setting.setCustomWeeks(weeks);
        setting.setCustomDays(days);
        setting.setCustomHours(hours);
        setting.setCustomMinutes(minutes);
        setting.setTiming(NotificationTiming::custom);
    });
}

std::optional<QString> GoalReminderState::statusText()
{
    LocalGoalNotification* setting = row();
    if (!setting)
        return std::nullopt;
    return NotificationManager::statusText(setting->isEnabled(), setting->fireAt(), m_state.env().defaults);
}

void GoalReminderState::refresh()
{
    LocalGoalNotification* setting = find(true);
    auto goal = m_state.context().fetchUnique<LocalGoal>(m_state.itemId());
    if (!setting || !goal || !*goal)
        return;
    const auto steps = StoreRows::where<LocalStep>(
        m_state.context(), Predicate::equal(QStringLiteral("goalId"), m_state.itemId()));
    const auto fireAt = NotificationFireDateCalculator::goalFireDate(**goal, *setting, steps);
    if (fireAt == setting->fireAt())
        return;
    setting->setFireAt(fireAt);
    setting->setUpdatedAt(Clock::now());
    setting->setPending(true);
    m_state.env().reminders.scheduleGoalReminder(**goal, *setting);
}

QString GoalReminderState::timingLabel(NotificationTiming timing)
{
    switch (timing) {
    case NotificationTiming::none:
        return QStringLiteral("None");
    case NotificationTiming::atTime:
        return QStringLiteral("At time");
    case NotificationTiming::tenMinutes:
        return QStringLiteral("10 minutes before");
    case NotificationTiming::thirtyMinutes:
        return QStringLiteral("30 minutes before");
    case NotificationTiming::oneHour:
        return QStringLiteral("1 hour before");
    case NotificationTiming::oneDay:
        return QStringLiteral("1 day before");
    case NotificationTiming::custom:
        return QStringLiteral("Custom");
    }
    return {};
}
