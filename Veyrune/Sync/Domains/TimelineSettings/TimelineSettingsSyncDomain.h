#pragma once

#include "Veyrune/Sync/Engine/SyncDomain.h"

#include "Veyrune/Backend/SyncReadRecords.h"
#include "Veyrune/Backend/TimelineSettingsRecords.h"

class LocalTimelineSettings;
class UserDefaults;

// The floating timeline panel's settings in the sync pipeline: one row per
// user on the server, one `LocalTimelineSettings` record and the "timeline."
// settings on each device. The pull reads the user's row when it changed
// since its own watermark ("lastTimelineSettingsSync") and writes the later
// change into the record and the settings; the push uploads the record when
// it changed here.
//
// A device without a record gets one only from a first pull: the server's
// row, or, when the server has none, one made from this device's "timeline."
// settings. (Made earlier, a record of this machine's settings, perhaps
// another user's, would overwrite the server's row before the first pull.)
class TimelineSettingsSyncDomain : public SyncDomain
{
public:
    static constexpr const char* WatermarkKey = "lastTimelineSettingsSync";

    QString name() const override;
    SyncedTables tables() const override;
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<Result<void>> pull(SyncContext& context) override;

    // Writes pulled rows into the user's record and the settings (the later
    // change wins), removes the record where the server's deletion log says
    // so, and saves once, with whatever was set to go with that save (the
    // watermark); answers the save.
    static Result<void> applyRemoteTimelineSettings(SyncContext& context,
        const QList<RemoteTimelineSettingsDTO>& rows, const QList<LoggedDeletionDTO>& removed = {});
    // The record's eight panel values into the "timeline." settings.
    static void writeTimelineDefaults(UserDefaults& defaults, const LocalTimelineSettings& settings);
};
