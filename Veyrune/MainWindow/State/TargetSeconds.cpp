#include "TargetSeconds.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"

namespace TargetSeconds {

namespace {

std::optional<qint64> seconds(const std::optional<qint64>& value, const std::optional<qint64>& perUnit)
{
    if (!value || !perUnit)
        return std::nullopt;
    return CheckedArithmetic::multiply(*value, *perUnit);
}

std::optional<qint64> clockUnit(const QString& lowered)
{
    if (lowered == u"minutes")
        return 60;
    if (lowered == u"hours")
        return 3600;
    return std::nullopt;
}

std::optional<qint64> clockTarget(const std::optional<qint64>& value, const std::optional<QString>& unit)
{
    return unit ? seconds(value, clockUnit(unit->toLower())) : std::nullopt;
}

} // namespace

bool timesByClock(const std::optional<QString>& unit)
{
    return unit && (*unit == u"minutes" || *unit == u"hours");
}

std::optional<qint64> forGoal(const LocalGoal& goal, const LocalParticipantSettings* mine)
{
    const std::optional<qint64> value = mine ? mine->targetDurationValue() : goal.targetDurationValue();
    const std::optional<QString> unit = mine ? mine->targetDurationUnit() : goal.targetDurationUnit();
    if (!unit)
        return std::nullopt;
    const QString lowered = unit->toLower();
    qint64 perUnit = 60;
    if (const auto clock = clockUnit(lowered))
        perUnit = *clock;
    else if (lowered == u"days")
        perUnit = 86400;
    else if (lowered == u"weeks")
        perUnit = 604800;
    else if (lowered == u"months")
        perUnit = 2592000;
    return seconds(value, perUnit);
}

std::optional<qint64> forTask(const LocalTask& task)
{
    return clockTarget(task.targetDurationValue(), task.targetDurationUnit());
}

std::optional<qint64> forHabit(const LocalHabit& habit)
{
    return clockTarget(habit.targetValue(), habit.targetUnit());
}

} // namespace TargetSeconds
