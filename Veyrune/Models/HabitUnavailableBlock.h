#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One recurring period of the day in which the user wants nothing planned.
// Stored in the list "profile.unavailableBlocks" in its JSON form, with the keys
// "id", "label", "startTime", "endTime" and "days".
struct HabitUnavailableBlock
{
    QUuid id = QUuid::createUuid();
    QString label;
    // 24-hour clock texts, "HH:mm", both on the same day.
    QString startTime = QStringLiteral("09:00");
    QString endTime = QStringLiteral("17:00");
    // Weekdays on which it applies: 0 = Sunday … 6 = Saturday.
    QList<qint64> days;

    friend bool operator==(const HabitUnavailableBlock&, const HabitUnavailableBlock&) = default;

    // Whether it applies on a weekday (0 = Sunday): a block with no days chosen applies on every day.
    bool appliesOn(qint64 weekdayIndex) const { return days.isEmpty() || days.contains(weekdayIndex); }

    QJsonObject toJson() const;
    // Every key is required; a missing key or a value of the wrong type gives no block.
    static std::optional<HabitUnavailableBlock> fromJson(const QJsonObject& object);

    // The stored list: one compact JSON array, one object per block in list order.
    static QByteArray encodeList(const QList<HabitUnavailableBlock>& blocks);
    // All or nothing: one unreadable element spoils the list; an empty array is a list.
    static std::optional<QList<HabitUnavailableBlock>> decodeList(const QByteArray& data);
};
