#pragma once

#include "Veyrune/Platform/Backend/BackendResult.h"
#include "Veyrune/Sync/DatedItemResults.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

class DetailItem;
struct AppEnvironment;

// One attendee of an event or appointment as its card shows it.
struct AttendeeCard
{
    QUuid id;
    std::optional<QUuid> userId;
    QString name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> mailingAddress;
    std::optional<QString> note;
    // "pending", "invited", "attending", "declined", "cant_attend".
    QString reply = QStringLiteral("pending");
};

// What an event or appointment screen reads and calls beyond the fields
// every kind shares: the item's own fields (place, checklist restriction,
// first start) and its calls to the server. DatedKindOf<Kind> implements it
// once over the sync's EventKind and AppointmentKind.
class DatedKind
{
public:
    virtual ~DatedKind() = default;

    // "event", "appointment".
    virtual QString word() const = 0;

    virtual std::optional<QString> location(DetailItem& item) const = 0;
    virtual void setLocation(DetailItem& item, const std::optional<QString>& location) const = 0;
    virtual bool checklistContributorsOnly(DetailItem& item) const = 0;
    virtual void setChecklistContributorsOnly(DetailItem& item, bool only) const = 0;
    virtual std::optional<QDateTime> originalStartDate(DetailItem& item) const = 0;
    virtual void setOriginalStartDate(DetailItem& item, const std::optional<QDateTime>& date) const = 0;
    // Sets the start by the one rule for dated items (DatedStartRule::apply):
    // true when the move counts as a reschedule.
    virtual bool applyStart(DetailItem& item, const std::optional<QDateTime>& start) const = 0;
    // Whether the item has its first start and a start now (DatedStartRule::committed).
    virtual bool startCommitted(DetailItem& item) const = 0;
    // An appointment's committed start is locked on its screen and moved by
    // the server, which tells its attendees; an event's start moves here.
    virtual bool locksCommittedStart() const = 0;
    // The countdown's words once the item is over: "Event ended"; the
    // appointment's line keeps the blank it has always led with, " Appointment ended".
    virtual QString endedLine() const = 0;
    // Whether a new screen opens its attendees card (an appointment's) or keeps it closed (an event's).
    virtual bool opensAttendees() const = 0;
    // An appointment's description box is clear until focused and darkens
    // then, with the in-focus effects on or off; an event's keeps its wash.
    virtual bool clearsDescriptionUntilFocused() const = 0;

    // The item's attendees, in the store's order.
    virtual QList<AttendeeCard> attendees(QUuid itemId) const = 0;
    // A new attendee of the item: "pending", invited now, waiting for upload.
    virtual void addAttendee(QUuid itemId, const AttendeeCard& card) const = 0;
    // The attendee's reply, answered now and waiting for upload; false when it is gone.
    virtual bool recordReply(QUuid attendeeId, const QString& reply) const = 0;
    // The id of the attendee's row on the server when it is not the
    // attendee's own: the push, which names removed rows by their own ids,
    // cannot take that row away.
    virtual std::optional<QUuid> foreignServerId(QUuid attendeeId) const = 0;
    // Removes the attendee here; answers the id of its row on the server.
    virtual std::optional<QUuid> removeAttendee(QUuid attendeeId) const = 0;
    // The attendee's row on the server goes too (one never sent is not there).
    virtual QCoro::Task<BackendResult<void>> deleteAttendeeOnServer(QUuid serverId) const = 0;

    // Cancels the item for everyone with a reason; its attendees are told.
    virtual QCoro::Task<BackendResult<MailDelivery>> cancel(QUuid itemId, QString reason) const = 0;
    // Moves the item's committed start on the server with a reason and has
    // the attendees told; the item here follows once the server has moved it.
    virtual QCoro::Task<BackendResult<MailDelivery>> reschedule(
        QUuid itemId, QDateTime originalStart, QDateTime newStart, QString reason) const = 0;
    // Invites every attendee with an address: by account, else by e-mail.
    virtual QCoro::Task<AttendeeInvitations> inviteAttendees(QUuid itemId) const = 0;
};

template <typename Kind>
class DatedKindOf;
