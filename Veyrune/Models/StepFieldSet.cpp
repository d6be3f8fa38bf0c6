#include "StepFieldSet.h"

namespace StepFieldSet {

using namespace FieldEntry;
using OptString = std::optional<QString>;
using OptDate = std::optional<QDateTime>;
using OptInt = std::optional<qint64>;

PropertyList identity()
{
    return { of<QUuid>("localId").unique() };
}

PropertyList schedule()
{
    return {
        of<QString>("title"),
        of<bool>("completed"),
        of<OptInt>("order"),
        of<OptInt>("priority"),
        of<OptDate>("dueDate").indexed(),
        of<OptDate>("startDate").indexed(),
        of<OptInt>("targetDurationValue"),
        of<OptString>("targetDurationUnit"),
        of<OptString>("timeOfDay"),
        of<OptString>("status"),
    };
}

PropertyList stamps()
{
    return {
        of<std::optional<QUuid>>("completedByUserId"),
        of<OptString>("completedByName"),
        of<OptDate>("completedAt"),
        of<std::optional<QUuid>>("deletedByUserId"),
        of<OptString>("deletedByName"),
        of<OptDate>("deletedAt"),
    };
}

PropertyList tail()
{
    return {
        of<QDateTime>("updatedAt"),
        of<bool>("pending").defaultTo(false),
        PropertyEntry::toMany<LocalTimeBlock>(QStringLiteral("timeBlocks"), DeleteRule::Cascade),
    };
}

} // namespace StepFieldSet
