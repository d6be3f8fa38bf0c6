#pragma once

#include "DatedItemKinds.h"
#include "Veyrune/Sync/Engine/SyncDomain.h"

#include <memory>

class SyncNotices;

// Events or appointments in the sync pipeline: the push sends the items,
// steps, attendees and notes changed on this device, the pull brings the
// user's own, shared and attended items with all their rows.
template <typename Kind>
class DatedItemSyncDomain : public SyncDomain
{
public:
    explicit DatedItemSyncDomain(std::shared_ptr<SyncNotices> notices = {});

    // "events", "appointments"
    QString name() const override;
    std::optional<ItemKind> itemKind() const override { return Kind::itemKind; }
    SyncedTables tables() const override;
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<Result<void>> pull(SyncContext& context) override;

    // The notification service's notice of notes someone else added.
    void setNotices(std::shared_ptr<SyncNotices> notices) { m_notices = std::move(notices); }

private:
    std::shared_ptr<SyncNotices> m_notices;
};

using EventSyncDomain = DatedItemSyncDomain<EventKind>;
using AppointmentSyncDomain = DatedItemSyncDomain<AppointmentKind>;
