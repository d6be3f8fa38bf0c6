#pragma once

#include "CalendarSources.h"

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Models/ItemKind.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

class ModelContext;

// The kind of record a calendar item stands for (a step's parent's); none for
// sleep, unavailable periods and holidays.
std::optional<ItemKind> calendarItemKind(CalendarEventItem::Case itemCase);

// The row of buttons a calendar item's detail offers, worked out from the
// records behind the item: its notes (with the goal's unread count), the
// goal's files, and the timer, time tracking and check of the goal or task
// whose target duration asks for them.
struct ItemDetailActions
{
    // Whose timer, progress and check the row carries.
    enum class Owner { none, goal, task };

    // The stored record whose notes the notes button opens: the goal, task,
    // event, appointment, habit or odyssey behind the item, if still stored.
    std::optional<ItemKind> notesKind;
    QUuid recordId;
    int unreadNotes = 0;
    bool files = false;

    Owner owner = Owner::none;
    bool timer = false;
    bool progress = false;
    bool completion = false;
    qint64 timerTargetSeconds = 3600;
    std::optional<QString> targetUnit;
    std::optional<QString> customUnit;

    // `timerHeld`: a work timer can be driven from the detail. The unread
    // count is the caller's, since only goal notes are counted.
    static ItemDetailActions of(const CalendarEventItem& item, const CalendarSources& sources, bool timerHeld,
        int unreadGoalNotes = 0);

    // The length a timer started from the detail aims at: the target in
    // minutes or hours, else an hour; an overflowing target is an hour too.
    static qint64 timerTargetFor(std::optional<qint64> value, const std::optional<QString>& unit);

    friend bool operator==(const ItemDetailActions&, const ItemDetailActions&) = default;
};

// The goal's notes nobody has seen yet (left out: deleted ones).
int unreadGoalNotes(ModelContext& context, const QUuid& goalId);
