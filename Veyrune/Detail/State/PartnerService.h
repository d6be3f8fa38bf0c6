#pragma once

#include "PartnerWords.h"

#include "Veyrune/Backend/PartnerLink.h"
#include "Veyrune/Backend/PartnerRows.h"
#include "Veyrune/Backend/ProfileRecords.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The server side of one item's accountability section: its partners, their
// activity, invitations, nudges, removals and the search for people to
// invite. Each kind's screen state provides one over its own calls.
class PartnerService
{
public:
    virtual ~PartnerService() = default;

    // The kind's roles and words.
    virtual PartnerWords words() const = 0;

    // Live partners ("active" or "accepted"), oldest first.
    virtual QCoro::Task<BackendResult<QList<PartnerLink>>> fetchPartners() = 0;
    // The newest activity first, at most `limit` rows.
    virtual QCoro::Task<BackendResult<QList<PartnerEventRow>>> fetchActivity(int limit) = 0;
    // Sends the item itself to the server now (a sync past the throttle):
    // an invitation needs the item there first.
    virtual QCoro::Task<void> sendItem() = 0;
    // An invitation to an address, or to someone found by name (by account).
    virtual QCoro::Task<BackendResult<void>> invite(
        std::optional<QString> email, std::optional<QUuid> userId, QString role)
        = 0;
    virtual QCoro::Task<BackendResult<void>> nudge(QUuid partnerUserId) = 0;
    virtual QCoro::Task<BackendResult<void>> remove(QUuid partnerUserId) = 0;
    virtual QCoro::Task<BackendResult<QList<ProfileRow>>> search(QString text) = 0;
    // The profiles of people the activity names who are no partner (the
    // item's owner, seen by a partner), as far as the user may read them.
    virtual QCoro::Task<BackendResult<QList<ProfileRecord>>> profiles(QList<QUuid> ids) = 0;
};
