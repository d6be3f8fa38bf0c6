#pragma once

#include "CalendarRead.h"

#include <libical/ical.h>

#include <QHash>
#include <QList>
#include <QString>

// Which VEVENTs of a file are one event. A UID names an event and its
// changed occurrences (RECURRENCE-ID); several copies of one event (a file
// joined from two exports, a mail program's updated invitation beside the
// first) are told apart by their revision: the highest SEQUENCE, then the
// latest LAST-MODIFIED, else DTSTAMP. Copies that no revision tells apart
// but that say different things are different events under one UID (as
// some scripts write every event), each kept; an event without a UID is one
// of its own. Events that no UID names go by an id made from what they say,
// so that reading the same file again names them alike.
namespace IcsRevisions {

// One event as the read expands it: the VEVENT that defines it (none when
// the file holds only changes of its occurrences) and those changes, with
// the id its occurrences go by.
struct Series
{
    QString id;
    icalcomponent* master = nullptr;
    QList<icalcomponent*> moved;
};

struct Newest
{
    // In the file's order; more than one only where no revision tells them apart.
    QList<icalcomponent*> kept;
    int older = 0;
};

Newest newestOf(const QList<icalcomponent*>& copies);

// Counts copies left out for a newer one of the event named `name`.
void noteOlder(CalendarReadNotes& notes, int older, const QString& name);

// The name the series is told by: its title, else its id.
QString nameOf(const Series& series);

// The VEVENTs of one calendar, gathered by UID in the file's order.
class Grouping
{
public:
    void add(icalcomponent* vevent);
    // One series per event, in the file's order. Left-out copies (and
    // over-long uids cut) are counted in `notes`.
    QList<Series> series(CalendarReadNotes& notes) const;

private:
    struct Copies
    {
        QList<icalcomponent*> masters;
        QList<icalcomponent*> moved;
    };

    QList<QString> m_order;
    QHash<QString, Copies> m_byUid;
};

} // namespace IcsRevisions
