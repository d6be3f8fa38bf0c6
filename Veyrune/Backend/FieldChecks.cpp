#include "FieldChecks.h"

#include "Veyrune/Platform/Foundation/TextLimits.h"

#include <cmath>
#include <cstring>

namespace RecordCoding {

namespace {

// The columns whose texts the store bounds, by their longest length: what
// another user wrote is cut to it once, where the row is read.
qsizetype storedLimitOf(const char* column)
{
    struct Bound
    {
        const char* column;
        qsizetype limit;
    };
    static constexpr Bound bounds[] = { { "title", TextLimits::title }, { "name", TextLimits::title },
        { "display_name", TextLimits::title }, { "author_name", TextLimits::title },
        { "category_name", TextLimits::title }, { "file_name", TextLimits::title },
        { "partner_name", TextLimits::title }, { "habit_owner_name", TextLimits::title },
        { "completed_by_name", TextLimits::title }, { "deleted_by_name", TextLimits::title },
        { "item_title", TextLimits::title }, { "location", TextLimits::title },
        { "item_location", TextLimits::title }, { "label", TextLimits::title },
        { "team_name", TextLimits::title }, { "inviter_display_name", TextLimits::title },
        { "description", TextLimits::text }, { "text", TextLimits::text }, { "notes", TextLimits::text },
        { "personal_notes", TextLimits::text }, { "note", TextLimits::text },
        { "item_description", TextLimits::text }, { "cancellation_reason", TextLimits::text },
        { "reschedule_reason", TextLimits::text } };
    for (const Bound& bound : bounds) {
        if (std::strcmp(bound.column, column) == 0)
            return bound.limit;
    }
    return 0;
}

} // namespace

// Every text within the shortest bound is taken as it is without looking at
// its column.
void keepWithinStoredLimit(const char* column, QString& field)
{
    if (field.size() <= TextLimits::title)
        return;
    if (const qsizetype limit = storedLimitOf(column))
        field = TextLimits::cut(field, limit);
}

std::optional<qint64> asWholeNumber(double number)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!std::isfinite(number) || std::trunc(number) != number || number >= limit || number < -limit)
        return std::nullopt;
    return qint64(number);
}

QString expectedText(const QString& what, const QString& found)
{
    return QStringLiteral("expected %1, found %2").arg(what, found);
}

Error missingKey(const char* key)
{
    return Error { QStringLiteral("missing key \"%1\"").arg(QLatin1String(key)) };
}

Error nullValue(const char* key)
{
    return Error { QStringLiteral("null value for key \"%1\"").arg(QLatin1String(key)) };
}

Error wrongValue(const char* key, const QString& what)
{
    return Error { QStringLiteral("wrong value for key \"%1\": %2").arg(QLatin1String(key), what) };
}

} // namespace RecordCoding
