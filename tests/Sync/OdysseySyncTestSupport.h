#pragma once

#include "GoalSyncTestSupport.h"

#include "Veyrune/Sync/Domains/Odyssey/OdysseySyncDomain.h"
#include "Veyrune/Sync/Domains/TimeBlock/TimeBlockSyncDomain.h"
#include "Veyrune/Sync/Domains/TimelineSettings/TimelineSettingsSyncDomain.h"

#include <memory>

class SyncNotices;

// A device whose sync runs the domains of this suite in the order the program
// registers them: goals, odysseys, time blocks, timeline settings.
class OdysseySyncDevice : public GoalSyncDevice
{
public:
    explicit OdysseySyncDevice(QUrl baseUrl = {}, std::shared_ptr<SyncNotices> notices = {})
        : GoalSyncDevice(std::move(baseUrl))
    {
        registry().add(std::make_shared<OdysseySyncDomain>(std::move(notices)));
        registry().add(std::make_shared<TimeBlockSyncDomain>());
        registry().add(std::make_shared<TimelineSettingsSyncDomain>());
    }
};
