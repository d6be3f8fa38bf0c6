#include "Veyrune/MenuBar/State/UnitCount.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/WholeNumber.h"

std::optional<qint64> parseUnitCount(const QString& typed)
{
    const auto count = parseWholeNumber(typed);
    if (count && *count >= 1)
        return count;
    Log::line(QStringLiteral("[MenuBar]"), Log::Marker::Warning,
        QStringLiteral("Invalid custom unit value: %1").arg(typed));
    return std::nullopt;
}
