#pragma once

#include "CalendarEventItem.h"
#include "PayloadType.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

class QMimeData;

// What travels when something is dragged onto or within the calendar: the
// record to move by kind and id, and the dragged item's title, start, flags
// and length. It goes between views as JSON under its own MIME type.
struct DraggableCalendarEvent
{
    // Where a dropped payload was made: by this program, or outside it
    // (another program, or a drag made up), whose values are not taken on trust.
    enum class Origin { Program, Outside };

    // "goal", "task" … "goalStep", "taskStep" … "sleepBlock", "unavailableBlock", "holiday",
    // with the kind it names.
    PayloadType eventType;
    // A time block's id when the item shows one block; else the record's (a step's own for steps).
    QUuid originalId;
    QString title;
    QDateTime startDate;
    bool isRecurring = false;
    bool isAutoScheduled = false;
    std::optional<qint64> durationMinutes;
    std::optional<qint64> splitCount;

    // A daily piece carries the whole item's length, so a drop moves the whole item.
    static DraggableCalendarEvent fromItem(const CalendarEventItem& item);

    static QString mimeType() { return QStringLiteral("application/vnd.veyrune.calendar-event+json"); }
    // Compact JSON; the start in UTC to the whole second; absent lengths left out.
    QByteArray toJson() const;
    // The six required keys with their JSON types; lengths may be missing or null.
    static std::optional<DraggableCalendarEvent> fromJson(const QByteArray& json);
    // A new drag's data, carrying the payload under its MIME type only.
    QMimeData* toMimeData() const;
    // The payload of a drop, when it carries one that decodes.
    static std::optional<DraggableCalendarEvent> fromMimeData(const QMimeData* data);

    friend bool operator==(const DraggableCalendarEvent&, const DraggableCalendarEvent&) = default;
};
