#pragma once

#include "CalendarSources.h"

#include "Veyrune/Calendar/DraggableCalendarEvent.h"

#include <QDateTime>

class ModelContext;

// Writes a finished drag or resize into the store: finds the record, time
// block or step the payload names (a block first, whatever kind the payload
// says), moves it, stamps it and its parent pending and saves. Records are
// looked up in the calendar's own live lists; a payload naming an unknown
// kind, or no record, writes nothing.
//
// Every move is a shift: the payload's start lands on the new date, and the
// record moves by the same amount, so a daily piece or one occurrence of a
// series moves its whole item without collapsing or rebasing it.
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

    RescheduleHandler(ModelContext& context, const CalendarSources& sources);

    // What the server is to move for this drop; none when the drop is the
    // store's to write (handleDrop).
    std::optional<ServerMove> serverMove(
        const DraggableCalendarEvent& payload, const QDateTime& newDate, Occurrences occurrences) const;

    // True when something was written. A repeating record moved for this
    // occurrence alone stays as it is (no one-off exception is stored).
    bool handleDrop(const DraggableCalendarEvent& payload, const QDateTime& newDate, Occurrences occurrences);
    // The item's whole span before and after; its length becomes the record's duration target.
    bool handleResize(const DraggableCalendarEvent& payload, const Span& before, const Span& after,
        Occurrences occurrences);

private:
    bool moveBlock(const QUuid& blockId, qint64 shift, const std::optional<qint64>& durationSeconds);
    bool resizeBlock(const QUuid& blockId, const Span& after);
    template <typename Record>
    bool dropRecord(const QList<Record*>& records, const DraggableCalendarEvent& payload, qint64 shift,
        const QDateTime& newDate, Occurrences occurrences);
    template <typename Record>
    bool dropStep(const QList<Record*>& records, const DraggableCalendarEvent& payload, qint64 shift,
        const QDateTime& newDate);
    template <typename Record>
    bool resizeRecord(const QList<Record*>& records, const QUuid& id, const Span& before, const Span& after,
        Occurrences occurrences);
    template <typename Record>
    bool resizeStep(const QList<Record*>& records, const QUuid& stepId, const Span& after);

    ModelContext& m_context;
    const CalendarSources& m_sources;
};

// The duration target of a length in whole minutes: hours when it divides
// evenly by 60 (and is at least an hour), minutes otherwise.
std::pair<qint64, QString> durationTarget(qint64 minutes);
