#include "Holiday.h"

#include <QJsonArray>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (std::trunc(number) != number || std::abs(number) > 9.0e15)
        return std::nullopt;
    return static_cast<qint64>(number);
}

// Absent and null both read as absent; any other kind than a string fails.
bool readOptionalText(const QJsonObject& object, const QString& key, std::optional<QString>& into)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    into = value.toString();
    return true;
}

void writeOptionalText(QJsonObject& object, const QString& key, const std::optional<QString>& text)
{
    if (text)
        object.insert(key, *text);
}

std::optional<HolidayDateTime> dateTimeFrom(const QJsonObject& object)
{
    const auto year = wholeNumber(object.value(QLatin1String("year")));
    const auto month = wholeNumber(object.value(QLatin1String("month")));
    const auto day = wholeNumber(object.value(QLatin1String("day")));
    if (!year || !month || !day)
        return std::nullopt;
    return HolidayDateTime { *year, *month, *day };
}

std::optional<HolidayDate> dateFrom(const QJsonObject& object)
{
    const QJsonValue iso = object.value(QLatin1String("iso"));
    if (!iso.isString())
        return std::nullopt;
    HolidayDate date { iso.toString(), std::nullopt };
    const QJsonValue numbers = object.value(QLatin1String("datetime"));
    if (numbers.isUndefined() || numbers.isNull())
        return date;
    if (!numbers.isObject())
        return std::nullopt;
    date.datetime = dateTimeFrom(numbers.toObject());
    if (!date.datetime)
        return std::nullopt;
    return date;
}

std::optional<QStringList> wordsFrom(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList words;
    for (const QJsonValue& word : value.toArray()) {
        if (!word.isString())
            return std::nullopt;
        words.append(word.toString());
    }
    return words;
}

} // namespace

QUuid Holiday::freshId()
{
    QRandomGenerator& random = *QRandomGenerator::global();
    const quint64 high = random.generate64();
    const quint64 low = random.generate64();
    return QUuid(quint32(high >> 32), quint16(high >> 16), quint16((high & 0x0FFF) | 0x4000),
        uchar(((low >> 56) & 0x3F) | 0x80), uchar(low >> 48), uchar(low >> 40), uchar(low >> 32),
        uchar(low >> 24), uchar(low >> 16), uchar(low >> 8), uchar(low));
}

bool Holiday::hasType(QStringView word) const
{
    return std::any_of(type.cbegin(), type.cend(),
        [word](const QString& own) { return own.compare(word, Qt::CaseInsensitive) == 0; });
}

QJsonObject Holiday::toJson() const
{
    QJsonObject date;
    date.insert(QLatin1String("iso"), this->date.iso);
    if (this->date.datetime)
        date.insert(QLatin1String("datetime"),
            QJsonObject { { QLatin1String("year"), this->date.datetime->year },
                { QLatin1String("month"), this->date.datetime->month },
                { QLatin1String("day"), this->date.datetime->day } });
    QJsonObject object { { QLatin1String("name"), name }, { QLatin1String("country"), country },
        { QLatin1String("date"), date }, { QLatin1String("type"), QJsonArray::fromStringList(type) } };
    writeOptionalText(object, QStringLiteral("description"), description);
    writeOptionalText(object, QStringLiteral("locations"), locations);
    writeOptionalText(object, QStringLiteral("states"), states);
    return object;
}

std::optional<Holiday> Holiday::fromJson(const QJsonObject& object)
{
    const QJsonValue name = object.value(QLatin1String("name"));
    const QJsonValue country = object.value(QLatin1String("country"));
    const QJsonValue date = object.value(QLatin1String("date"));
    if (!name.isString() || !country.isString() || !date.isObject())
        return std::nullopt;
    const auto day = dateFrom(date.toObject());
    const auto words = wordsFrom(object.value(QLatin1String("type")));
    if (!day || !words)
        return std::nullopt;
    Holiday holiday;
    holiday.name = name.toString();
    holiday.country = country.toString();
    holiday.date = *day;
    holiday.type = *words;
    if (!readOptionalText(object, QStringLiteral("description"), holiday.description)
        || !readOptionalText(object, QStringLiteral("locations"), holiday.locations)
        || !readOptionalText(object, QStringLiteral("states"), holiday.states))
        return std::nullopt;
    return holiday;
}
