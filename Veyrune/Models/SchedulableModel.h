#pragma once

#include "SchedulableItem.h"
#include "ScheduleFields.h"
#include "TimeOfDayType.h"

// A goal or a task: the schedulable field set in the goal's order, placed by the
// auto-scheduler through SchedulableItem and identified by its localId.
template <typename Derived>
class SchedulableModel : public ScheduleFields<Derived, GoalTaskPositions>, public SchedulableItem
{
    using Fields = ScheduleFields<Derived, GoalTaskPositions>;

public:
    using Fields::Fields;

    QUuid id() const { return this->localId(); }

    std::optional<qint64> priority() const override { return Fields::priority(); }
    std::optional<qint64> targetDurationValue() const override { return Fields::targetDurationValue(); }
    std::optional<QString> targetDurationUnit() const override { return Fields::targetDurationUnit(); }
    std::optional<QString> timeOfDayType() const override { return Fields::timeOfDayType(); }
    std::optional<QDateTime> customStartTime() const override { return Fields::customStartTime(); }
    std::optional<QDateTime> customEndTime() const override { return Fields::customEndTime(); }

    // One observed write of the raw string, or of no value; nothing is stamped.
    void setPreferredTimeOfDay(std::optional<::TimeOfDayType> type)
    {
        this->setTimeOfDayType(type ? std::optional<QString>(TimeOfDay::rawValue(*type)) : std::nullopt);
    }

protected:
    SchedulableModel() = default;
};
