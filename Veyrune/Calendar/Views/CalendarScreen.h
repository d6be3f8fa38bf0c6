#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Calendar/DraggableCalendarEvent.h"
#include "Veyrune/Calendar/State/CalendarDropFlow.h"
#include "Veyrune/Models/ItemKind.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QWidget>

class AllDayHeader;
class QMenu;
class CalendarScreenState;
class MainWindowState;
class MonthView;
class QScrollArea;
class QStackedWidget;
class TimeGridView;
class YearView;

// The calendar in the main window's detail column: its header, and the day
// and week grid, the month or the year below it. It shows the main window's
// filter and view mode and, on a tap, selects the item in the main window.
class CalendarScreen : public QWidget
{
    Q_OBJECT

public:
    CalendarScreen(MainWindowState& window, QWidget* parent = nullptr);

    CalendarScreenState& state() const { return *m_state; }
    TimeGridView& timeGrid() const { return *m_grid; }
    AllDayHeader& allDayRow() const { return *m_allDay; }
    MonthView& monthView() const { return *m_month; }
    YearView& yearView() const { return *m_year; }
    // The context menu of a block: move a week, split, merge, delete.
    QMenu* menuFor(const CalendarEventItem& item);

Q_SIGNALS:
    // An empty slot of the day or week grid was tapped.
    void quickCreateRequested(const QDateTime& start);
    // A public holiday was picked: its id on that day, for its detail sheet.
    void holidayPicked(const QUuid& id, QDate day);
    // An item's detail asked for the notes, or a goal's files, of the record
    // behind it, to be shown over `over` (the detail sheet).
    void notesRequested(ItemKind kind, const QUuid& id, QWidget* over);
    void filesRequested(const QUuid& goalId, QWidget* over);

protected:
    // The window's toolbar folds the view-mode picker when the calendar is narrow.
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showMode();
    // The day and week grids open on the hour before now on today, else on eight.
    void openOnItsHour();
    void scrollToOpeningHour();
    // Where the grid opens: a quarter hour above the opening hour's line.
    int openingTop() const;
    // A tapped item shows its detail sheet; "Open" there selects it in the main window.
    void select(const CalendarEventItem& item);
    void open(const CalendarEventItem& item);
    void readFilter();
    // How the drop flow asks: the reschedule sheet, the occurrences and
    // delete questions and the failure notice, each answered on this screen.
    CalendarDropFlow::Questions questions();
    QCoro::Task<std::optional<CalendarDropFlow::ConfirmedMove>> confirmMove(
        DraggableCalendarEvent payload, QDateTime start, RescheduleSheetState::Carry carry);
    // The answer for a repeating record's occurrence; none when the user cancels.
    QCoro::Task<std::optional<RescheduleHandler::Occurrences>> askOccurrences();
    QCoro::Task<bool> confirmDelete(CalendarEventItem item, QString warning);
    QCoro::Task<void> splitItem(CalendarEventItem item);

    MainWindowState& m_window;
    CalendarScreenState* m_state;
    CalendarDropFlow* m_flow;
    QStackedWidget* m_pages;
    QScrollArea* m_gridScroll = nullptr;
    // The grid is still to be brought to its opening hour.
    bool m_opening = true;
    // The user scrolled the hours since the screen last came on screen: it
    // opens where they put them.
    bool m_scrolledByUser = false;
    AllDayHeader* m_allDay;
    TimeGridView* m_grid;
    MonthView* m_month;
    YearView* m_year;
};
