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

    // Cancels the item for everyone with a reason; its attendees are told.
    virtual QCoro::Task<BackendResult<MailDelivery>> cancel(QUuid itemId, QString reason) const = 0;
    // Invites every attendee with an address: by account, else by e-mail.
    virtual QCoro::Task<AttendeeInvitations> inviteAttendees(QUuid itemId) const = 0;
};

template <typename Kind>
class DatedKindOf;
