#pragma once

#include "SyncTestSupport.h"

#include "Veyrune/Platform/Backend/CancellationToken.h"
#include "Veyrune/Sync/Domains/Goal/GoalSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncContext.h"

#include <QUuid>

#include <memory>
#include <optional>

// A device whose sync runs the goal domain.
class GoalSyncDevice : public TestDevice
{
public:
    explicit GoalSyncDevice(QUrl baseUrl = {})
        : TestDevice(std::move(baseUrl))
    {
        registry().add(std::make_shared<GoalSyncDomain>());
    }

    // The context one cycle of this device would hand the goal domain.
    SyncContext cycle(const QUuid& userId)
    {
        return SyncContext { context(), client(), defaults(), userId, std::nullopt, {},
            CancellationToken {} };
    }

    template <typename T>
    T* find(const QUuid& id)
    {
        auto found = context().fetchUnique<T>(QVariant::fromValue(id));
        return found ? *found : nullptr;
    }

    template <typename T>
    QList<T*> all()
    {
        auto fetched = context().fetch<T>();
        return fetched ? *fetched : QList<T*> {};
    }

    void syncNow() { runToEnd(service().sync(SyncService::Force::Yes)); }
};
