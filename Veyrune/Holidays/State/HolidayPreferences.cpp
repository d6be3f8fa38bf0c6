#include "HolidayPreferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

namespace {

using Switch = bool HolidayPreferences::*;

// The switches under their keys, in the record's order.
const std::array<std::pair<QLatin1String, Switch>, 11>& switches()
{
    static const std::array<std::pair<QLatin1String, Switch>, 11> table { {
        { QLatin1String("showNationalHolidays"), &HolidayPreferences::showNationalHolidays },
        { QLatin1String("showReligiousHolidays"), &HolidayPreferences::showReligiousHolidays },
        { QLatin1String("showObservances"), &HolidayPreferences::showObservances },
        { QLatin1String("showChristianCatholic"), &HolidayPreferences::showChristianCatholic },
        { QLatin1String("showChristianProtestant"), &HolidayPreferences::showChristianProtestant },
        { QLatin1String("showChristianOrthodox"), &HolidayPreferences::showChristianOrthodox },
        { QLatin1String("showJewish"), &HolidayPreferences::showJewish },
        { QLatin1String("showIslamic"), &HolidayPreferences::showIslamic },
        { QLatin1String("showHindu"), &HolidayPreferences::showHindu },
        { QLatin1String("showBuddhist"), &HolidayPreferences::showBuddhist },
        { QLatin1String("showOtherReligious"), &HolidayPreferences::showOtherReligious },
    } };
    return table;
}

const QLatin1String CountriesKey("enabledCountries");
const QLatin1String HiddenKey("hiddenHolidays");

std::optional<QSet<QString>> textSet(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QSet<QString> texts;
    for (const QJsonValue& text : value.toArray()) {
        if (!text.isString())
            return std::nullopt;
        texts.insert(text.toString());
    }
    return texts;
}

QJsonArray arrayOf(const QSet<QString>& texts)
{
    QJsonArray array;
    for (const QString& text : texts)
        array.append(text);
    return array;
}

} // namespace

QByteArray HolidayPreferences::toJson() const
{
    QJsonObject object { { CountriesKey, arrayOf(enabledCountries) },
        { HiddenKey, arrayOf(hiddenHolidays) } };
    for (const auto& [key, field] : switches())
        object.insert(key, this->*field);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<HolidayPreferences> HolidayPreferences::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const auto countries = textSet(object.value(CountriesKey));
    const auto hidden = textSet(object.value(HiddenKey));
    if (!countries || !hidden)
        return std::nullopt;
    HolidayPreferences preferences;
    preferences.enabledCountries = *countries;
    preferences.hiddenHolidays = *hidden;
    for (const auto& [key, field] : switches()) {
        const QJsonValue value = object.value(key);
        if (!value.isBool())
            return std::nullopt;
        preferences.*field = value.toBool();
    }
    return preferences;
}
