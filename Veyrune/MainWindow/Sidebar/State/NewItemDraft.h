#pragma once

#include "Veyrune/Models/HabitType.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the main window's new-item sheets have typed so far; every sheet edits
// the same texts, so text left in one shows in the next.
struct NewItemDraft
{
    QString title;
    QString desc;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    HabitType habitType = HabitType::positive;

    // Without spaces and tabs (every Unicode space separator) at both ends;
    // line breaks stay.
    static QString trimmed(const QString& text);
};
