#include "HabitChoices.h"

#include "HabitDetailState.h"

#include "Veyrune/Models/LocalHabit.h"

const QList<PillChoice::Option>& HabitStatusChoice::choices() const
{
    static const QList<Option> all {
        { HabitStatuses::rawValue(HabitStatus::active), QStringLiteral("Active"), QStringLiteral("green") },
        { HabitStatuses::rawValue(HabitStatus::paused), QStringLiteral("Paused"), QStringLiteral("red") },
        { HabitStatuses::rawValue(HabitStatus::archived), QStringLiteral("Archived"),
            QStringLiteral("gray") },
    };
    return all;
}

std::optional<QString> HabitStatusChoice::selected() const
{
    const LocalHabit* habit = m_state.habit();
    if (!habit)
        return std::nullopt;
    return HabitStatuses::rawValue(habit->habitStatus());
}

void HabitStatusChoice::select(const QString& rawValue)
{
    if (!m_state.habit() || selected() == rawValue)
        return;
    if (rawValue == HabitStatuses::rawValue(HabitStatus::paused)) {
        if (pauseRequested)
            pauseRequested();
        return;
    }
    m_state.resume(rawValue);
}

const QList<PillChoice::Option>& HabitTypeChoice::choices() const
{
    static const QList<Option> all {
        { HabitTypes::rawValue(HabitType::positive), QStringLiteral("Positive (Build)"),
            QStringLiteral("green") },
        { HabitTypes::rawValue(HabitType::negative), QStringLiteral("Negative (Reduce)"),
            QStringLiteral("red") },
    };
    return all;
}

std::optional<QString> HabitTypeChoice::selected() const
{
    const LocalHabit* habit = m_state.habit();
    if (!habit)
        return std::nullopt;
    return HabitTypes::rawValue(habit->habitType());
}

void HabitTypeChoice::select(const QString& rawValue)
{
    if (!m_state.habit() || selected() == rawValue)
        return;
    m_state.editHabit([&rawValue](LocalHabit& habit) { habit.setHabitTypeRaw(rawValue); });
}

QString HabitTypeChoice::caption() const
{
    return selected() == HabitTypes::rawValue(HabitType::negative)
        ? QStringLiteral("Track reduction of this habit")
        : QStringLiteral("Track progress building this habit");
}
