#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QUuid>

class LocalTimelineSettings;
class ModelContext;
class UserDefaults;

// Keeps the signed-in user's synced panel settings and this machine's
// "timeline." settings equal, in both directions. Before the first sync has
// pulled the user's record, this machine's keys (maybe left by another user)
// never make a record of their own.
class TimelineSettingsMirror
{
public:
    TimelineSettingsMirror(ModelContext& context, UserDefaults& defaults);

    // Copies the user's record into the settings; a synced height the panel
    // cannot show is written as the default.
    void storeToDefaults(const QUuid& userId);
    // Copies the settings into the user's record, stamped and pending when a
    // field changed; creates the record only after the first sync.
    Result<void> defaultsToStore(const QUuid& userId, bool firstSyncDone);

private:
    LocalTimelineSettings* recordOf(const QUuid& userId);

    ModelContext& m_context;
    UserDefaults& m_defaults;
};
