#pragma once

#include "QuickCreateEntityType.h"

#include "Veyrune/Scheduling/Language/ScheduleIntent.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the quick-create sheet holds when the user presses Create: the kind,
// the title as typed (a whole sentence), the start and length, the notes,
// and what the last reading of the title found.
struct QuickCreateForm
{
    QuickCreateEntityType type = QuickCreateEntityType::task;
    QString title;
    QDateTime start;
    qint64 durationValue = 1;
    // "hours", else minutes.
    QString durationUnit = QStringLiteral("hours");
    QString notes;
    std::optional<ScheduleIntent> intent;
    QString location;
    QString attendees;
    qint64 habitTargetValue = 1;
    QString habitTargetUnit = QStringLiteral("times");
    // 1 is not split.
    qint64 blockCount = 1;

    // The start plus the length; the start itself where the calendar cannot add.
    QDateTime end() const;
};
