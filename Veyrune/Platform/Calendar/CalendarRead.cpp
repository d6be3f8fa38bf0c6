#include "CalendarRead.h"

CalendarReadNotes& CalendarReadNotes::operator+=(const CalendarReadNotes& other)
{
    refusedRules += other.refusedRules;
    cutSeries += other.cutSeries;
    cutTexts += other.cutTexts;
    olderCopies += other.olderCopies;
    keptCopies += other.keptCopies;
    cancelledEvents += other.cancelledEvents;
    todos += other.todos;
    journals += other.journals;
    attachments += other.attachments;
    attendees += other.attendees;
    tooLarge += other.tooLarge;
    unreadable += other.unreadable;
    notRegular += other.notRegular;
    return *this;
}

CalendarRead& CalendarRead::operator+=(CalendarRead&& other)
{
    events.append(std::move(other.events));
    notes += other.notes;
    return *this;
}
