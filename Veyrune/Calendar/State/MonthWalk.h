#pragma once

#include "BlockLayout.h"
#include "BlockWalk.h"

#include <QDate>
#include <QList>

#include <optional>

// The day or chip the keyboard is on in the month view, and where the arrows
// take it: down from a day's number through its chips, then on to the same
// weekday of the next week; up the same way back, onto the last chip of the
// day above; left and right to the day before or after (across the end of a
// week), onto its chip in the same row or its last one. After a new layout
// the same chip is found again by its item on its day, else the day itself;
// a day no longer shown leaves the walk where it enters.
class MonthWalk
{
public:
    using Step = BlockWalk::Step;

    // One shown day and the keys of its chips, top to bottom.
    struct Day
    {
        QDate date;
        QList<BlockLayout::Key> chips;
    };
    // A day's number (`chip` -1) or one of its chips.
    struct Stop
    {
        QDate day;
        int chip = -1;
        friend bool operator==(const Stop&, const Stop&) = default;
    };

    // The month was laid out again into `days` (whole weeks, in order);
    // `entry` is the day the walk enters at, where it is shown.
    void laidOut(QList<Day> days, QDate entry);
    const std::optional<Stop>& focused() const { return m_focused; }
    void focus(const Stop& stop);
    // Where the walk enters: the entry day, else the first day; none without days.
    std::optional<Stop> entry() const;
    // The stop `step` leads to from the focused one (the entry where none
    // is); the focused one itself where none lies that way.
    std::optional<Stop> stepped(Step step) const;

private:
    qsizetype dayIndex(QDate date) const;
    Stop onDay(qsizetype day, int chip) const;

    QList<Day> m_days;
    QDate m_entry;
    std::optional<Stop> m_focused;
    // The focused chip's item, found again by it after a new layout.
    std::optional<BlockLayout::Key> m_focusedChip;
};
