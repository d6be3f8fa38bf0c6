#pragma once

#include "CalendarFilterRules.h"
#include "CalendarSources.h"
#include "HolidaySource.h"
#include "VisibleRange.h"
#include "YearMarks.h"

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Calendar/CalendarViewMode.h"
#include "Veyrune/Models/HabitUnavailableBlock.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimeZone>

class ModelContext;
class UserDefaults;

// The calendar screen's state: the view mode, the selected date and the
// filter, and the items of the period on show. The items are rebuilt after
// every save that touches a model the calendar shows and after every change
// of a setting it reads (waking hours, habit switches, colours), coalesced to
// one rebuild per turn of the event loop; never on a redraw.
class CalendarScreenState : public QObject
{
    Q_OBJECT

public:
    CalendarScreenState(ModelContext& context, UserDefaults& settings, QObject* parent = nullptr);

    CalendarViewMode viewMode() const { return m_viewMode; }
    void setViewMode(CalendarViewMode mode);
    QDateTime selectedDate() const { return m_selectedDate; }
    void setSelectedDate(const QDateTime& date);
    const CalendarFilterSelection& filter() const { return m_filter; }
    void setFilter(const CalendarFilterSelection& filter);

    // One period back or forward in the current mode, or back to today.
    void showPrevious();
    void showNext();
    void showToday();
    // A day of the month or year view, shown as its day.
    void openDay(QDate day);

    VisibleRange range() const;
    // The hour the day and week grids bring to the top: the one before the
    // current hour while the period on show holds today, eight otherwise.
    int openingHour() const;
    // The items of the period on show; none while the year shows, which draws its marks.
    const QList<CalendarEventItem>& items() const { return m_items; }
    // How many of the day's items the store counted while the month shows and did not hand on:
    // a crowded day's lone records past the first `monthChipsPerDay` of each kind. The day and
    // the week read every one, as the values their blocks show.
    int unreadOn(QDate day) const { return m_unread.value(day); }
    // The year's marks while the year shows, counted by the store (see YearMarks); none otherwise.
    const YearMarks& yearMarks() const { return m_yearMarks; }
    // "March 2026", "Week of 2 March 2026" …
    QString title() const;
    bool use24HourFormat() const;
    Qt::DayOfWeek firstDayOfWeek() const { return m_firstDay; }
    const QTimeZone& timeZone() const { return m_zone; }
    // For tests: a week start and a time zone other than the user's.
    void setCalendar(Qt::DayOfWeek firstDay, const QTimeZone& zone);
    const CalendarSources& sources() const { return m_sources; }
    ModelContext& modelContext() const { return m_context; }

    // The public holidays shown on the day's all-day row, month cell and year dot.
    QList<CalendarEventItem> holidaysOn(QDate day) const { return m_holidays->holidaysOn(day); }
    // The screen's own choice of holidays; none until one is set.
    void setHolidaySource(HolidaySource& holidays);

    // Makes sure the record behind `item` is among the sources as an object, for its detail
    // or an action on it, and keeps it so while the period shows: the views read most
    // records as the values their chips and blocks show.
    void holdRecordOf(const CalendarEventItem& item);

    // Builds now, without waiting for the event loop.
    void rebuild();
    // The same, with the records (or steps) of `held` among the sources
    // wherever they are dated: a drop may bring one from outside the range.
    void rebuildHolding(const QList<QUuid>& held);

Q_SIGNALS:
    void viewModeChanged(CalendarViewMode mode);
    void selectedDateChanged(const QDateTime& date);
    void itemsChanged();

private:
    void scheduleRebuild();
    // The period's sources with its lone records as rows, at most `perDay` of each day and kind;
    // those of `held` and the opened ones whole.
    CalendarSources fetchAsRows(const QList<QUuid>& held, int perDay);
    // Writes the debug line of each step kind in `changed` whose number moved.
    void logStepCountChanges(const QSet<QString>& changed);

    ModelContext& m_context;
    UserDefaults& m_settings;
    CalendarViewMode m_viewMode = CalendarViewMode::month;
    QDateTime m_selectedDate;
    CalendarFilterSelection m_filter = CalendarFilterSelection::everything();
    Qt::DayOfWeek m_firstDay;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    CalendarSources m_sources;
    QList<CalendarEventItem> m_items;
    YearMarks m_yearMarks;
    QHash<QDate, int> m_unread;
    // The records held as objects while the period shows (holdRecordOf).
    QList<QUuid> m_held;
    NoHolidays m_noHolidays;
    HolidaySource* m_holidays = &m_noHolidays;
    bool m_rebuildScheduled = false;
    // The declared unavailable periods as last read (`CalendarSettings::readUnavailableBlocks`).
    QList<HabitUnavailableBlock> m_unavailable;
    // The number of steps of each kind at the last save that touched it.
    QHash<QString, int> m_stepCounts;
};
