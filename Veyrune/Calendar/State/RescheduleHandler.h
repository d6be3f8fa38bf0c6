#pragma once

#include "CalendarSources.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Calendar/DraggableCalendarEvent.h"

#include <QDateTime>

class LocalTimeBlock;
class ModelContext;

// Writes a finished drag or resize into the store: finds the record, time
// block or step the payload names (a block first, whatever item kind the
// payload says, once it names one), moves it, stamps it and its parent
// pending and saves through the one write path. Records are looked up in
// the calendar's own live lists, by the kind's family; a payload naming an
// unknown kind, or no record, writes nothing.
//
// Every move is a shift: the payload's start lands on the new date, and the
// record moves by the same amount, so a daily piece or one occurrence of a
// series moves its whole item without collapsing or rebasing it. The new
// start is on the slot's whole minute and the length is kept, so a start
// stored with seconds does not shorten what it moves.
class RescheduleHandler
{
public:
    // For repeating goals, tasks, events and appointments: the user's answer.
    enum class Occurrences { thisOne, all };

    struct Span
    {
        QDateTime start;
        QDateTime end;
    };

    // An appointment's committed start is moved by the server, which tells
    // its attendees; the drop writes nothing here for it.
    struct ServerMove
    {
        QUuid appointmentId;
        QDateTime originalStart;
        QDateTime newStart;
    };

    RescheduleHandler(StoreWrite writer, const CalendarSources& sources);
    // A writer that starts no sync.
    RescheduleHandler(ModelContext& context, const CalendarSources& sources);

    // The stored start of what the payload names (the block, the step, the
    // record; a reminder's time); none when it names nothing or has no start.
    std::optional<QDateTime> storedStart(const DraggableCalendarEvent& payload) const;

    // What the server is to move for this drop; none when the drop is the
    // store's to write (handleDrop).
    std::optional<ServerMove> serverMove(
        const DraggableCalendarEvent& payload, const QDateTime& newDate, Occurrences occurrences) const;

    // A repeating record moved for this occurrence alone stays as it is (no
    // one-off exception is stored): nothing is written.
    Written handleDrop(
        const DraggableCalendarEvent& payload, const QDateTime& newDate, Occurrences occurrences);
    // The item's whole span before and after; its length becomes the record's duration target.
    Written handleResize(const DraggableCalendarEvent& payload, const Span& before, const Span& after,
        Occurrences occurrences);

private:
    struct Move
    {
        const DraggableCalendarEvent& payload;
        qint64 shift;
        QDateTime newDate;
        Occurrences occurrences;
    };

    LocalTimeBlock* blockWithId(const QUuid& blockId) const;
    Written moveBlock(const QUuid& blockId, qint64 shift, const std::optional<qint64>& durationSeconds);
    Written resizeBlock(const QUuid& blockId, const Span& after);
    template <typename Family>
    Written dropRecord(const Move& move);
    template <typename Family>
    Written dropStep(const Move& move);
    template <typename Family>
    Written resizeRecord(const QUuid& id, const Span& before, const Span& after, Occurrences occurrences);
    template <typename Family>
    Written resizeStep(const QUuid& stepId, const Span& after);

    StoreWrite m_writer;
    const CalendarSources& m_sources;
};

// The duration target of a length in whole minutes: hours when it divides
// evenly by 60 (and is at least an hour), minutes otherwise, so that 90
// minutes stay 90 rather than losing half an hour to a count of hours.
std::pair<qint64, QString> durationTarget(qint64 minutes);
