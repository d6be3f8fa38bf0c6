#pragma once

#include "RecurrenceList.h"
#include "RecurrencePattern.h"

#include <QTimeZone>

#include <type_traits>

// The twelve stored repeat fields, read from or written to any of the six models
// that carry them: goals, tasks, events, appointments, reminders and a
// participant's own settings of a shared goal. A reminder stores `repeatsEnabled`
// as a plain Bool; the others as an optional one.
//
// Goals, tasks, events and appointments keep a thirteenth, the zone the series
// was made in: every device expands the series there, so an occurrence made
// at 09:00 in Tokyo stays at 09:00 Tokyo time across both zones' daylight-saving
// changes. A series without one (an older row, another client's) floats: it is
// expanded in the zone of the device that shows it.
struct RecurrenceFields
{
    template <typename Item>
    static constexpr bool keepsZone = requires(const Item& item)
    {
        item.repeatsTimeZone();
    };

    std::optional<bool> enabled;
    std::optional<qint64> count;
    std::optional<QString> per;
    std::optional<QString> mode;
    std::optional<QString> weekdays;
    std::optional<QString> monthDays;
    std::optional<QString> ordinal;
    std::optional<QString> dayType;
    std::optional<QString> months;
    std::optional<QString> endType;
    std::optional<QDateTime> endDate;
    std::optional<qint64> endOccurrences;
    // An IANA zone id.
    std::optional<QString> timeZone;

    template <typename Item>
    static RecurrenceFields of(const Item& item)
    {
        RecurrenceFields fields { item.repeatsEnabled(), item.repeatsCount(), item.repeatsPer(),
            item.repeatsMode(), item.repeatsWeekdays(), item.repeatsMonthDays(), item.repeatsOrdinal(),
            item.repeatsDayType(), item.repeatsMonths(), item.repeatsEndType(), item.repeatsEndDate(),
            item.repeatsEndOccurrences(), std::nullopt };
        if constexpr (keepsZone<Item>)
            fields.timeZone = item.repeatsTimeZone();
        return fields;
    }

    // Writes the fields as they are; stamping the change is the caller's.
    template <typename Item>
    void storeInto(Item& item) const
    {
        // Read before the rule is written over it.
        bool startsSeries = false;
        if constexpr (keepsZone<Item>)
            startsSeries = startsSeriesIn(item);
        if constexpr (std::is_same_v<decltype(item.repeatsEnabled()), bool>)
            item.setRepeatsEnabled(enabled.value_or(false));
        else
            item.setRepeatsEnabled(enabled);
        item.setRepeatsCount(count);
        item.setRepeatsPer(per);
        item.setRepeatsMode(mode);
        item.setRepeatsWeekdays(weekdays);
        item.setRepeatsMonthDays(monthDays);
        item.setRepeatsOrdinal(ordinal);
        item.setRepeatsDayType(dayType);
        item.setRepeatsMonths(months);
        item.setRepeatsEndType(endType);
        item.setRepeatsEndDate(endDate);
        item.setRepeatsEndOccurrences(endOccurrences);
        // A series made here keeps this device's zone from its first rule on;
        // one that goes on keeps its own, or none: a series stored without a
        // zone floats in every occurrence, whichever device edits or
        // completes it.
        if constexpr (keepsZone<Item>)
            item.setRepeatsTimeZone(
                startsSeries ? std::optional(QString::fromLatin1(QTimeZone::systemTimeZoneId())) : timeZone);
    }

    // True when writing the rule into `item` starts a series: it turns
    // repeating on for an item that neither repeats nor belongs to a series
    // yet (a next occurrence is given its series before its rule), and names
    // no zone.
    template <typename Item>
    bool startsSeriesIn(const Item& item) const
    {
        return enabled == true && !timeZone && item.repeatsEnabled() != true && !item.seriesId();
    }

    // The zone the series is expanded in: its own, else (floating) `device`.
    QTimeZone zoneOr(const QTimeZone& device) const
    {
        if (timeZone) {
            const QTimeZone own(timeZone->toLatin1());
            if (own.isValid())
                return own;
        }
        return device;
    }

    // Enabled only when the stored flag is true; the lists read by RecurrenceList::parse.
    RecurrencePattern pattern() const
    {
        return { enabled.value_or(false), count, per, mode, RecurrenceList::parse(weekdays),
            RecurrenceList::parse(monthDays), ordinal, dayType, RecurrenceList::parse(months), endType,
            endDate, endOccurrences };
    }

    friend bool operator==(const RecurrenceFields&, const RecurrenceFields&) = default;
};
