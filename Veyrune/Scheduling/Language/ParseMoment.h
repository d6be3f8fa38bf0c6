#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <optional>

// The instant and time zone one sentence is read against. Read once per parse
// so that every reader agrees on "today" even when midnight passes meanwhile.
// Every date it hands out is an instant in UTC; invalid ones come back absent.
class ParseMoment
{
public:
    ParseMoment(const QDateTime& now, QTimeZone zone);

    const QDateTime& now() const { return m_now; }
    const QTimeZone& zone() const { return m_zone; }
    QDate today() const { return m_today; }

    // 00:00 of the day, or its first existing time when a clock change skips midnight.
    std::optional<QDateTime> startOfDay(QDate date) const;
    // Today at hour:minute with the daylight-saving rule; nothing outside 0–23 and 0–59.
    std::optional<QDateTime> todayAt(qint64 hour, qint64 minute) const;
    std::optional<QDateTime> onDayAt(QDate date, qint64 hour, qint64 minute) const;
    // The local calendar day an instant falls on.
    QDate dayOf(const QDateTime& instant) const;

    // Calendar steps that keep the wall-clock time; out of range gives nothing.
    std::optional<QDateTime> addDays(const QDateTime& from, qint64 days) const;
    std::optional<QDateTime> addMonths(const QDateTime& from, qint64 months) const;
    std::optional<QDateTime> addYears(const QDateTime& from, qint64 years) const;
    // Absolute minutes, unaffected by clock changes.
    std::optional<QDateTime> addMinutes(const QDateTime& from, qint64 minutes) const;

private:
    QDateTime m_now;
    QTimeZone m_zone;
    QDate m_today;
};
