#pragma once

#include "SyncNotices.h"
#include "Veyrune/Sync/Engine/SyncDomain.h"

#include <memory>

// An item domain in the sync pipeline (tasks, habits …): its push and its
// pull, each one class run once per phase, and the notification service's
// notices the pull tells of new notes and reminders. `Tables::all()` states
// the tables it syncs.
template <typename Push, typename Pull, typename Tables>
class ItemSyncDomain : public SyncDomain
{
public:
    ItemSyncDomain(QString name, ItemKind kind, std::shared_ptr<SyncNotices> notices)
        : m_name(std::move(name))
        , m_kind(kind)
        , m_notices(std::move(notices))
    { }

    QString name() const override { return m_name; }
    std::optional<ItemKind> itemKind() const override { return m_kind; }
    SyncedTables tables() const override { return Tables::all(); }

    QCoro::Task<BackendResult<void>> push(SyncContext& context) override
    {
        Push push(context);
        co_return co_await push.run();
    }

    QCoro::Task<Result<void>> pull(SyncContext& context) override
    {
        Pull pull(context, m_notices);
        co_return co_await pull.run();
    }

    void setNotices(std::shared_ptr<SyncNotices> notices) { m_notices = std::move(notices); }

private:
    QString m_name;
    ItemKind m_kind;
    std::shared_ptr<SyncNotices> m_notices;
};
