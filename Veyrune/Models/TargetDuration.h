#pragma once

#include "DurationPer.h"
#include "DurationUnit.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// A target amount of effort per period ("15 minutes per day", "3 pages per
// week"), as an editor holds it. Items store it in four optional fields;
// `Stored` is that form, and a target exists when a unit is stored.
struct TargetDuration
{
    static constexpr qint64 DefaultValue = 15;

    struct Stored
    {
        std::optional<qint64> value;
        std::optional<QString> unit;
        std::optional<QString> per;
        std::optional<QString> customUnit;

        bool isSet() const { return unit.has_value(); }
        friend bool operator==(const Stored&, const Stored&) = default;
    };

    qint64 value = DefaultValue;
    DurationUnit unit = DurationUnit::minutes;
    DurationPer per = DurationPer::day;
    // The name of a custom unit ("pages"); stored only while the unit is custom.
    QString customUnit;

    // What an item stores for this target.
    Stored stored() const;
    // `base` with every stored field that reads as a value of its kind: a
    // value of 1 or more, a unit and a period by their raw strings, any custom
    // name. Nothing else of `base` changes.
    static TargetDuration loaded(const Stored& stored, TargetDuration base);
    static TargetDuration loaded(const Stored& stored) { return loaded(stored, TargetDuration()); }

    // The unit's word for the value: the custom name, or "units" without one.
    QString unitWord() const;
    // "15 minutes per day", "1 hour per week", "20 units per month".
    QString summary() const;

    // When work of `value` units (60 minutes when value or unit is missing)
    // that starts at `start` ends: minutes, hours, days and weeks as exact
    // lengths, months as calendar months, a custom unit as 60 minutes. The unit
    // is compared lower-cased. Invalid when the end cannot be formed.
    // Weeks and months take their real lengths, not the value read as minutes:
    // a target of 3 weeks that ended three minutes after its start would put the
    // item's end where no one planned it. A custom unit ("pages") has no length
    // of its own, so it gets the same hour as a target without a unit.
    static QDateTime endAfter(const QDateTime& start, const std::optional<qint64>& value,
        const std::optional<QString>& unit, const QTimeZone& zone = QTimeZone::systemTimeZone());

    // The seconds of `count` units counted from `from`: a minute 60, an hour
    // 3,600, a day 86,400, a week 7 days, a month the calendar month from
    // `from`; a custom, unknown or missing unit counts as an hour. The unit is
    // compared lower-cased. None when the product does not fit 64 bits or
    // the date cannot be formed.
    static std::optional<qint64> seconds(const std::optional<QString>& unit, qint64 count,
        const QDateTime& from, const QTimeZone& zone = QTimeZone::systemTimeZone());

    friend bool operator==(const TargetDuration&, const TargetDuration&) = default;
};
