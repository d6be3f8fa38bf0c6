#pragma once

#include "Veyrune/Scheduling/Language/ScheduleIntent.h"

#include <QList>
#include <QString>

#include <optional>

// What the quick-create preview shows of a reading: one chip per recognised
// detail, and how sure the reader was when it was not sure.
struct DetectedChip
{
    QString symbol;
    QString text;
    // A colour name of the theme's palette ("orange").
    QString tone;

    bool operator==(const DetectedChip&) const = default;
};

struct ConfidenceBadge
{
    QString tone;
    int percent = 0;

    bool operator==(const ConfidenceBadge&) const = default;
};

namespace DetectedFields {

QList<DetectedChip> chips(const ScheduleIntent& intent);
// None at full confidence.
std::optional<ConfidenceBadge> badge(double confidence);
// "Every day", "3 times per week", "Every weekday", "Repeats".
QString recurrenceSummary(const ScheduleIntent& intent);
// "9:00 AM, 1:00 PM" in the locale's clock.
QString blockTimesText(const QList<QDateTime>& times);
QString timeOfDayLabel(TimeOfDayType type);

} // namespace DetectedFields
