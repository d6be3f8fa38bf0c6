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
};
