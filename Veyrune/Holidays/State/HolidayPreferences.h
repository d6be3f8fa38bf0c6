#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

// The user's holiday filter: which countries, which kinds of holiday, which
// faiths, and which single holidays are hidden (HolidayKeys::hidden).
struct HolidayPreferences
{
    QSet<QString> enabledCountries { QStringLiteral("US"), QStringLiteral("VEYRUNE") };
    bool showNationalHolidays = true;
    bool showReligiousHolidays = false;
    bool showObservances = false;
    bool showChristianCatholic = true;
    bool showChristianProtestant = true;
    bool showChristianOrthodox = true;
    bool showJewish = true;
    bool showIslamic = true;
    bool showHindu = true;
    bool showBuddhist = true;
    bool showOtherReligious = true;
    QSet<QString> hiddenHolidays;

    // One JSON object holding all thirteen keys.
    QByteArray toJson() const;
    // No value unless every one of the thirteen keys is there with its kind.
    static std::optional<HolidayPreferences> fromJson(const QByteArray& json);

    bool operator==(const HolidayPreferences&) const = default;
};
