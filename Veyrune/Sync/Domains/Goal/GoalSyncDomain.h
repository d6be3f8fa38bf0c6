#pragma once

#include "Veyrune/Sync/Engine/SyncDomain.h"

#include <memory>

class SyncNotices;

// The goal domain in the sync pipeline: its push uploads goals and everything
// attached to them; its fetch reads what changed of them, which its apply
// writes once every domain's fetch arrived.
class GoalSyncDomain : public SyncDomain
{
public:
    explicit GoalSyncDomain(std::shared_ptr<SyncNotices> notices = {});

    QString name() const override;
    std::optional<ItemKind> itemKind() const override { return ItemKind::goal; }
    SyncedTables tables() const override;
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<BackendResult<std::unique_ptr<FetchedRows>>> fetch(SyncContext& context) override;

    // The notification service's notices of new notes and goal reminders.
    void setNotices(std::shared_ptr<SyncNotices> notices) { m_notices = std::move(notices); }

private:
    std::shared_ptr<SyncNotices> m_notices;
};
