#pragma once

#include "Sync/SyncTestSupport.h"

#include "Support/RunToEnd.h"

#include "Veyrune/App/SyncDomains.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/PartnerCalls.h"
#include "Veyrune/Sync/SyncService.h"

#include <gtest/gtest.h>

// One installation with every synced domain, as the program registers them.
class EveryDomainDevice : public TestDevice
{
public:
    // baseUrl: the backend, or a proxy in front of it; empty means the local backend.
    explicit EveryDomainDevice(QUrl baseUrl = {})
        : TestDevice(std::move(baseUrl))
    {
        registerSyncDomains(registry(), nullptr);
    }

    PushCensus unsent() { return runToEnd(service().unsentChanges()); }

    // The models whose rows still wait, by the store's own marks (a change
    // record or a pending flag): after a sync that sent everything, none.
    QStringList waiting()
    {
        QStringList names;
        for (const EntityDescription* entity : container().schema().entities()) {
            const auto records = context().recordedChanges(*entity);
            int pending = 0;
            if (entity->indexOf(u"pending") >= 0)
                pending = context()
                              .fetchCount(*entity, Predicate::equal(QStringLiteral("pending"), true))
                              .value();
            if (!records.ok() || !records->isEmpty() || pending > 0)
                names.append(entity->name());
        }
        return names;
    }
};

// The owner shares the habit with the invitee's account in `role`; the
// invitee accepts from its pending list and syncs.
inline void shareHabit(EveryDomainDevice& owner, const QUuid& habitId, EveryDomainDevice& invitee,
    const QUuid& inviteeId, const QString& role)
{
    ASSERT_TRUE(
        runToEnd(PartnerCalls(owner.client()).invite(ItemKind::habit, habitId, std::nullopt, inviteeId, role))
            .ok());
    const auto invitations = runToEnd(invitee.service().invitations().fetchPendingPartnerInvites());
    ASSERT_TRUE(invitations.ok());
    ASSERT_EQ(invitations->size(), 1);
    ASSERT_TRUE(
        runToEnd(invitee.service().invitations().acceptPartnerInvite(invitations->first().inviteToken)).ok());
    invitee.syncNow();
}
