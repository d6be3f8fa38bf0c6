#pragma once

#include "RescheduleHandler.h"
#include "RescheduleSheetState.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Calendar/CalendarViewMode.h"
#include "Veyrune/Calendar/DraggableCalendarEvent.h"
#include "Veyrune/Models/ItemKind.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

struct AppEnvironment;
class CalendarScreenState;

// What the calendar's blocks write when the user moves, resizes, splits,
// merges or deletes them, from the first question to the saved result,
// without widgets: the screen hands in how it asks (Questions) and binds
// its signals. Every write goes through the one write path; a move shows
// only once it is saved (the grid follows the store), and a failed one
// leaves the store as it was and is told in the calendar's words.
class CalendarDropFlow : public QObject
{
    Q_OBJECT

public:
    using Occurrences = RescheduleHandler::Occurrences;

    // A dated item's new start as its reschedule sheet confirmed it.
    using ConfirmedMove = RescheduleSheetState::Move;

    // How the screen asks and tells; every question may be left unanswered
    // (none) and the flow then writes nothing.
    struct Questions
    {
        // An event's or appointment's move, shown on its sheet at `start`
        // first; with a carry, the sheet stays open while the carry moves it.
        std::function<QCoro::Task<std::optional<ConfirmedMove>>(
            DraggableCalendarEvent, QDateTime, RescheduleSheetState::Carry)>
            confirmMove;
        // Which occurrences of a repeating goal, task, event or appointment.
        std::function<QCoro::Task<std::optional<Occurrences>>()> occurrences;
        // Whether to delete after `warning` ("This item repeats …").
        std::function<QCoro::Task<bool>(CalendarEventItem, QString)> confirmDelete;
        // A failure the user is to read: its title and text.
        std::function<QCoro::Task<void>(QString, QString)> inform;
    };

    // Deletes an item of a kind after the user confirmed: the program's one
    // deletion path (the main window's), which tells the server first.
    using DeleteRecord = std::function<void(ItemKind, QUuid)>;

    CalendarDropFlow(AppEnvironment& env, CalendarScreenState& state, Questions questions,
        DeleteRecord deleteRecord, QObject* parent = nullptr);

    // A payload dropped on the grid at `start` (a block menu's week move too).
    // One from outside the program shifts its record only from a start the
    // calendar shows for it, else from the record's stored start.
    QCoro::Task<Written> drop(
        DraggableCalendarEvent payload, QDateTime start, DraggableCalendarEvent::Origin origin);
    // A block's edge dragged to give the item this span.
    QCoro::Task<Written> resize(CalendarEventItem item, QDateTime start, QDateTime end);
    // The block menu's split into `count` blocks, and merge of the blocks back.
    QCoro::Task<Written> split(CalendarEventItem item, qint64 count, CalendarViewMode mode);
    QCoro::Task<Written> merge(CalendarEventItem item);
    // The block menu's Delete: asks first when more goes than the block shown.
    QCoro::Task<Written> remove(CalendarEventItem item);

    static QString rescheduleFailedTitle() { return QStringLiteral("Couldn't Reschedule"); }

Q_SIGNALS:
    // An appointment moved on the server whose attendees could not be e-mailed.
    void movedWithoutNotice();

private:
    QCoro::Task<std::optional<Occurrences>> occurrencesFor(DraggableCalendarEvent payload);
    // A single event's or appointment's move, carried out while its sheet waits.
    QCoro::Task<Written> movedFromSheet(
        DraggableCalendarEvent payload, QDateTime start, DraggableCalendarEvent::Origin origin);
    static RescheduleSheetState::Carry carrierOf(QPointer<CalendarDropFlow> flow,
        const DraggableCalendarEvent& payload, DraggableCalendarEvent::Origin origin,
        const std::shared_ptr<Written>& outcome);
    static QCoro::Task<Written> carried(QPointer<CalendarDropFlow> flow, DraggableCalendarEvent payload,
        ConfirmedMove confirmed, DraggableCalendarEvent::Origin origin, std::shared_ptr<Written> outcome);
    // Writes the move (or has the server make it); a failure comes back untold.
    QCoro::Task<Written> move(DraggableCalendarEvent payload, QDateTime start, QString reason,
        Occurrences occurrences, DraggableCalendarEvent::Origin origin);
    QCoro::Task<Written> moveOnServer(
        RescheduleHandler::ServerMove move, QString reason, DraggableCalendarEvent payload, QDateTime start);
    QCoro::Task<Written> told(Written written, QString title);
    RescheduleHandler handler() const;

    AppEnvironment& m_env;
    CalendarScreenState& m_state;
    StoreWrite m_writer;
    Questions m_questions;
    DeleteRecord m_deleteRecord;
};
