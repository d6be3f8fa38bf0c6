#include "GoalSortMode.h"

#include "Veyrune/Models/RawValueMatch.h"

namespace GoalSortModes {

namespace {

constexpr std::array<QStringView, 5> rawValues { u"Manual", u"Alphabetical", u"Priority", u"Due Date",
    u"Completed" };

} // namespace

QList<GoalSortMode> allCases()
{
    return RawValueMatch::allCases<GoalSortMode>(rawValues);
}

QString rawValue(GoalSortMode mode)
{
    return rawValues[std::size_t(mode)].toString();
}

std::optional<GoalSortMode> fromRawValue(QStringView text)
{
    return RawValueMatch::caseOf<GoalSortMode>(text, rawValues);
}

} // namespace GoalSortModes
