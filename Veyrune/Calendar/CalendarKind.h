#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QString>
#include <QStringView>

#include <optional>

// What a calendar entry or its drag payload stands for: an item of a kind,
// or a step of one. The calendar's own entries (sleep, unavailable periods,
// holidays) stand for none.
struct CalendarKind
{
    ItemKind kind;
    bool step = false;

    friend bool operator==(const CalendarKind&, const CalendarKind&) = default;
};

// The one place a drag payload's "eventType" becomes a kind (as the payload
// is made, in its PayloadType); the calendar's own entries and unknown words
// name none.
std::optional<CalendarKind> calendarKindOf(QStringView eventType);

// The word a drag payload names it by: its family's ("goal", "goalStep").
QString payloadWordOf(const CalendarKind& named);
// Its name in texts: its family's title, a step's with " Step" ("Goal Step").
QString labelOf(const CalendarKind& named);
