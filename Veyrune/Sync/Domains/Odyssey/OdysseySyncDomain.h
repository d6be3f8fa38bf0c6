#pragma once

#include "Veyrune/Sync/Engine/SyncDomain.h"

#include <memory>

class SyncNotices;

// Odysseys, their memberships and their notes in the sync pipeline. Its pull
// reads, whole, the live odysseys, memberships and notes the user may read
// (their own and those of odysseys shared with them), the rows deleted since
// the pull's lower bound and the notes' read times; its push uploads what
// changed here. Registered after the domains of the member items (goals,
// tasks, events, appointments, habits), so that a membership finds its
// member, and before the time blocks, so that an odyssey's blocks find it.
class OdysseySyncDomain : public SyncDomain
{
public:
    // `notices`: where a note someone else added is announced.
    explicit OdysseySyncDomain(std::shared_ptr<SyncNotices> notices = {});

    QString name() const override;
    SyncedTables tables() const override;
    std::optional<ItemKind> itemKind() const override { return ItemKind::odyssey; }
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<Result<void>> pull(SyncContext& context) override;

private:
    std::shared_ptr<SyncNotices> m_notices;
};
