#pragma once

#include "DatedAccess.h"
#include "DatedAttendees.h"
#include "DatedCancellation.h"
#include "DatedKind.h"
#include "DatedStart.h"

#include "Veyrune/Detail/State/ItemDetailState.h"
#include "Veyrune/Detail/State/LocationDraft.h"

// The detail state every event and appointment screen shares: the shared
// detail state over the kind's family, with what dated items add: who may
// do what (DatedAccess), the Cancel sheet and the observer of the toolbar's
// "Cancel…Requested" for this item, the contributors-only checklist switch,
// the start's one rule and its rescheduling (DatedStart).
// A kind's state derives from it and adds only its own (an event moves its
// start locally; an appointment locks it and asks the server).
class DatedDetailState : public ItemDetailState
{
    Q_OBJECT

public:
    DatedDetailState(AppEnvironment& env, ItemKind kind, QUuid itemId, Parts parts,
        std::unique_ptr<DatedKind> datedKind, QObject* parent = nullptr);
    ~DatedDetailState() override;

    DatedKind& datedKind() const { return *m_kind; }
    // "Event", "Appointment".
    QString kindTitle() const;

    // The access rules over the item as stored now (nothing for a gone item).
    DatedAccess access();

    DatedCancellation& cancellation() { return m_cancellation; }
    DatedAttendees& attendees() { return m_attendees; }
    // The start card's picks and the Reschedule sheet.
    DatedStart& datedStart() { return m_start; }

    // The location card: stored as typed, empty as none, by those who may edit.
    LocationDraft& location() { return m_location; }

    // One figure of the header card: a symbol's name and its words ("3 invited").
    struct HeaderFigure
    {
        QString symbol;
        QString text;
    };
    // A word on its colour beside the figures (an appointment's status).
    struct HeaderChip
    {
        QString text;
        QString colorName;
        QString symbol;
    };
    // The header card's figures: by default who is invited, who comes and who
    // cannot, counted over the attendees card's list (none while it is off)
    // with replies compared exactly as stored.
    virtual QList<HeaderFigure> headerFigures();
    virtual std::optional<HeaderChip> headerChip() { return std::nullopt; }
    // Where the item stands in time by the clock now ("Starts in 2 days").
    QString countdown();

    // An event's or appointment's toolbar holds only its title and odyssey
    // buttons: its linked apps are opened from their own card.
    bool showsOpenApps() override { return false; }

    // The checklist's "List is for Contributors only" switch (the owner's).
    bool checklistContributorsOnly();
    void setChecklistContributorsOnly(bool only);

Q_SIGNALS:
    // The toolbar asked to cancel this item: the screen opens its Cancel sheet.
    void cancelRequested();

private:
    std::unique_ptr<DatedKind> m_kind;
    DatedCancellation m_cancellation;
    DatedAttendees m_attendees;
    DatedStart m_start;
    LocationDraft m_location;
};
