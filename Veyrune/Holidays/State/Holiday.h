#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QUuid>

#include <optional>

// The day of a holiday as numbers.
struct HolidayDateTime
{
    qint64 year = 0;
    qint64 month = 0;
    qint64 day = 0;

    bool operator==(const HolidayDateTime&) const = default;
};

// The day of a holiday: `iso` ("yyyy-MM-dd") is its day key everywhere.
struct HolidayDate
{
    QString iso;
    std::optional<HolidayDateTime> datetime;
};

// One holiday of one country on one day, as the generator makes it. Its `id`
// is drawn afresh for every record and never coded; the identity that lasts
// from one run to the next is EnrichedHoliday::id().
struct Holiday
{
    // A version-4 UUID from the program's fast random generator (the
    // system's would cost a system call for each of thousands of records).
    static QUuid freshId();

    QUuid id = freshId();
    QString name;
    // Set only for the special days.
    std::optional<QString> description;
    // The upper-case code the generator stamps ("US", "GB", "VEYRUNE").
    QString country;
    HolidayDate date;
    // "National", "Religious", "Observance"; compared lower-cased.
    QStringList type;
    std::optional<QString> locations;
    std::optional<QString> states;

    // Whether one of the type words is `word` (lower-case), in any letter case.
    bool hasType(QStringView word) const;

    QJsonObject toJson() const;
    // No value when a required member is missing or a member has the wrong kind.
    static std::optional<Holiday> fromJson(const QJsonObject& object);

    // The same country, name and day; everything else plays no part.
    bool operator==(const Holiday& other) const
    {
        return country == other.country && name == other.name && date.iso == other.date.iso;
    }
};
