#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// What the auto-scheduler reads of an item it places.
class SchedulableItem
{
public:
    virtual ~SchedulableItem() = default;

    virtual std::optional<qint64> priority() const = 0;
    virtual std::optional<qint64> targetDurationValue() const = 0;
    virtual std::optional<QString> targetDurationUnit() const = 0;
    virtual std::optional<QString> timeOfDayType() const = 0;
    virtual std::optional<QDateTime> customStartTime() const = 0;
    virtual std::optional<QDateTime> customEndTime() const = 0;
};
