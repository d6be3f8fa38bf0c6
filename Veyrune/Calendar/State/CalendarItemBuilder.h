#pragma once

#include "CalendarColors.h"
#include "CalendarFilterRules.h"
#include "CalendarSettings.h"
#include "CalendarSources.h"
#include "VisibleRange.h"

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QList>
#include <QTimeZone>

class LocalHabit;
class LocalOdyssey;
class LocalReminder;
class LocalTimeBlock;

// Turns the store's records into the calendar's items for one visible range:
// the sleep and unavailable periods, each shown kind's occurrences with their
// scheduled and due steps, reminders, habit entries, odysseys and every time
// block; multi-day items cut into daily pieces; what the filter hides left
// out. Items come in that gathered order.
class CalendarItemBuilder
{
public:
    CalendarItemBuilder(const CalendarSources& sources, CalendarColors colors, CalendarSettings settings,
        const QTimeZone& zone = QTimeZone::systemTimeZone());

    QList<CalendarEventItem> build(const VisibleRange& range, const CalendarFilterSelection& filter) const;

    // The items of every goal, task, event and appointment, their scheduled
    // steps, reminders and odysseys: the time a habit's occurrences avoid,
    // whatever the filter hides.
    QList<CalendarEventItem> busyItems(const VisibleRange& range) const;
    QList<CalendarEventItem> habitItems(const VisibleRange& range) const;
    std::optional<CalendarEventItem> timeBlockItem(
        const LocalTimeBlock& block, const VisibleRange& range) const;
    std::optional<CalendarEventItem> reminderItem(
        const LocalReminder& reminder, const VisibleRange& range) const;
    std::optional<CalendarEventItem> odysseyItem(
        const LocalOdyssey& odyssey, const VisibleRange& range) const;

private:
    // The range as instants: comparing date-times converts both sides each time.
    struct Instants
    {
        qint64 start = 0;
        qint64 end = 0;
    };
    static Instants instantsOf(const VisibleRange& range);
    template <typename Record>
    QList<CalendarEventItem> recordItems(const VisibleRange& range) const;
    // Whether the record's dates let it show in the range: the test made of every record, kept small.
    template <typename Entry>
    static bool mayShowIn(const Entry& entry, const Instants& instants);
    // The occurrences in the range of a record that may show there.
    template <typename Record>
    void appendRecordItems(
        QList<CalendarEventItem>& items, const Record& record, const VisibleRange& range) const;
    // The item of a lone record the store handed on as a row.
    template <typename Record>
    CalendarEventItem loneItem(const LoneRow& row) const;
    template <typename Record>
    QList<CalendarEventItem> stepItems(const VisibleRange& range) const;
    // The record's scheduled steps in the range, and its open steps due on a day of it.
    template <typename Record, typename Step>
    void appendStepItems(QList<CalendarEventItem>& items, const Record& record, const QList<Step*>& steps,
        const VisibleRange& range) const;
    template <typename Record, typename Step>
    void appendStepDueItems(QList<CalendarEventItem>& items, const Record& record, const QList<Step*>& steps,
        QDate first, QDate last) const;
    template <typename Record>
    void appendKind(QList<CalendarEventItem>& items, const VisibleRange& range,
        const CalendarFilterSelection& filter) const;
    // A block's fields as read once for its item.
    struct BlockDates
    {
        const LocalTimeBlock& row;
        QUuid id;
        QUuid entityId;
        QDateTime start;
        QDateTime end;
    };
    template <typename Record>
    std::optional<CalendarEventItem> recordBlockItem(
        const QList<Record*>& records, const BlockDates& block, bool ofStep) const;
    QList<CalendarEventItem> habitEntries(
        const LocalHabit& habit, const VisibleRange& range, const QList<CalendarEventItem>& busy) const;
    QList<QUuid> tagsOf(const QUuid& record) const { return m_sources.tagsByItem.value(record); }

    const CalendarSources& m_sources;
    CalendarColors m_colors;
    CalendarSettings m_settings;
    QTimeZone m_zone;
};

// The end of something starting at `start` that lasts `value` minutes, hours
// or days (the unit in any letter case); none for a missing, non-positive or
// unknown duration, or one past what a date can hold.
std::optional<QDateTime> durationEnd(const QDateTime& start, const std::optional<qint64>& value,
    const std::optional<QString>& unit, const QTimeZone& zone = QTimeZone::systemTimeZone());
