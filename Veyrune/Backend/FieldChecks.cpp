#include "FieldChecks.h"

#include "Veyrune/Platform/Foundation/TextLimits.h"

#include <cmath>

namespace RecordCoding {

namespace {

bool keepWithin(qsizetype limit, QString& field)
{
    if (!limit || field.size() <= limit)
        return false;
    QString kept = TextLimits::cut(field, limit);
    if (kept.size() == field.size())
        return false;
    field = std::move(kept);
    return true;
}

} // namespace

// Every text within the shortest bound is taken as it is without looking at
// its column.
bool keepWithinStoredLimit(const char* column, QString& field)
{
    if (field.size() <= TextLimits::shortest())
        return false;
    return keepWithin(TextLimits::named(QLatin1StringView(column)), field);
}

bool keepWithinServerLimit(const char* column, QString& field)
{
    if (field.size() <= TextLimits::shortest())
        return false;
    return keepWithin(TextLimits::ofColumn(QLatin1StringView(column)), field);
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
