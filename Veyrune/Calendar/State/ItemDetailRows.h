#pragma once

#include "CalendarSources.h"

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

// One line of the calendar item detail's properties.
struct DetailRow
{
    enum class Look {
        // A label and its value; no value reads a dimmed "None".
        property,
        // A group's heading ("Scheduling", "Category" …).
        heading,
        // A dimmed "None" standing alone under a heading.
        none,
        // A category: its name (`value`) after a dot of its colour, when it has one.
        chip,
    };

    Look look = Look::property;
    QString label;
    std::optional<QString> value;
    std::optional<QColor> color;

    friend bool operator==(const DetailRow&, const DetailRow&) = default;
};

// One child of the properties' column: a lone row, or a group (a heading
// and its rows) whose lines stand closer together than the children do.
struct DetailGroup
{
    QList<DetailRow> rows;

    friend bool operator==(const DetailGroup&, const DetailGroup&) = default;
};

// What the texts of the rows depend on besides the record.
struct DetailTextOptions
{
    bool use24HourFormat = false;
    QTimeZone zone = QTimeZone::systemTimeZone();
    // Dates without a time ("12 Mar 2026") follow the user's locale.
    QLocale locale;
};

// The property rows of the calendar's item detail, as data: one row builder
// over each kind's table. A step shows its parent's rows; sleep, unavailable
// periods, holidays and an item whose record has gone have none.
QList<DetailGroup> detailRows(
    const CalendarEventItem& item, const CalendarSources& sources, const DetailTextOptions& options);

// `sources` with the event, appointment, reminder or odyssey behind `item`
// read from the store when the live rows lack it: the sheet opened on one of
// them keeps its properties after a soft delete, here or from another device.
// A goal, task or habit that was deleted leaves the sheet without properties.
CalendarSources withStoredRecordOf(
    const CalendarEventItem& item, CalendarSources sources, ModelContext& context);

// "None" for no status, "Not Started" for "todo" in any case, else the
// words of the text capitalised ("in_progress" → "In Progress").
QString statusLabel(const std::optional<QString>& status);

// Each letter upper case that starts the text or follows anything but a
// letter, the others lower case: "late_night" → "Late_Night".
QString capitalisedWords(const QString& text);
