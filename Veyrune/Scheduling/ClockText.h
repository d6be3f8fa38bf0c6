#pragma once

#include <QString>
#include <QTime>

#include <optional>

// An hour and a minute read from a clock text such as "7:05" or "22:30".
struct HourMinute
{
    qint64 hour = 0;
    qint64 minute = 0;

    friend bool operator==(const HourMinute&, const HourMinute&) = default;
};

// Reads the wake and bed time settings: two base-10 integers (an optional sign
// each) around a colon; empty pieces between colons are skipped, so "7::30"
// reads as 7:30. No range check: "25:70" gives (25, 70), and whoever forms a
// time from it decides what that means.
std::optional<HourMinute> parseHourMinute(const std::optional<QString>& text);

// The same reading, held to a real clock time: hour 0 to 23, minute 0 to 59.
std::optional<HourMinute> parseClockTime(const QString& text);

// The time of day an hour and minute name, or nothing when they name none.
std::optional<QTime> clockTime(qint64 hour, qint64 minute);
