#include "UnitCompletion.h"

#include "Veyrune/Models/TargetDuration.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/WholeNumber.h"

namespace {

// A month of work is thirty days, as the time worked counts it, whatever
// month it falls in. A minute is sixty seconds: logging an hour for each
// minute done would overstate the time worked sixtyfold.
constexpr qint64 SecondsPerMonth = 2'592'000;

std::optional<qint64> unitSeconds(const std::optional<QString>& unit, qint64 count)
{
    if (unit && unit->toLower() == u"months")
        return CheckedArithmetic::multiply(count, SecondsPerMonth);
    return TargetDuration::seconds(unit, count, Clock::now());
}

} // namespace

namespace UnitCompletion {

bool asksForAmount(std::optional<DurationUnit> unit)
{
    return unit == DurationUnit::custom;
}

Result<qint64> amount(const QString& text)
{
    const auto count = parseWholeNumber(text);
    if (!count || *count < 1)
        return Error { QStringLiteral("Enter a whole number of 1 or more.") };
    return *count;
}

std::optional<QString> record(const std::optional<QString>& unit, qint64 count,
    const std::function<Result<void>(qint64 seconds)>& logSession)
{
    const auto seconds = unitSeconds(unit, count);
    if (!seconds)
        return QStringLiteral("That amount is too large to record.");
    if (const Result<void> logged = logSession(*seconds); !logged)
        return logged.error().message;
    return std::nullopt;
}

} // namespace UnitCompletion
