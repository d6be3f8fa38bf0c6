#include "TimelineSettingsSyncDomain.h"

#include "TimelineSettingsTables.h"

#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/LocalChanges.h"
#include "Veyrune/Sync/Engine/PulledSaves.h"
#include "Veyrune/Sync/Engine/PushStage.h"
#include "Veyrune/Sync/Engine/RecordFields.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"

#include "Veyrune/Models/LocalTimelineSettings.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

namespace {

constexpr QStringView Tag = u"[SyncService]";

// The panel's settings and the record's properties that mirror them.
struct PanelSetting
{
    const char* key;
    const char* property;
};
constexpr PanelSetting panelSettings[] = {
    { "timeline.position", "position" },
    { "timeline.height", "height" },
    { "timeline.allSpaces", "allSpaces" },
    { "timeline.floating", "floating" },
    { "timeline.visible", "visible" },
    { "timeline.screenIndex", "screenIndex" },
    { "timeline.autoResize", "autoResize" },
    { "timeline.transparentBackground", "transparentBackground" },
};

// A setting of the record's type, or nothing: a stored value of another type
// is not this panel's.
QVariant storedSetting(const UserDefaults& defaults, const QString& key, QMetaType type)
{
    switch (type.id()) {
    case QMetaType::QString:
        return defaults.string(key) ? QVariant(*defaults.string(key)) : QVariant();
    case QMetaType::Double:
        return defaults.number(key) ? QVariant(*defaults.number(key)) : QVariant();
    case QMetaType::Bool:
        return defaults.boolean(key) ? QVariant(*defaults.boolean(key)) : QVariant();
    case QMetaType::LongLong:
        return defaults.integer(key) ? QVariant(*defaults.integer(key)) : QVariant();
    default:
        return {};
    }
}

LocalTimelineSettings* recordOfUser(ModelContext& store, const QUuid& userId)
{
    FetchDescriptor<LocalTimelineSettings> descriptor;
    descriptor.predicate = Predicate::equal(QStringLiteral("userId"), userId);
    descriptor.fetchLimit = 1;
    const Result<QList<LocalTimelineSettings*>> found = store.fetch(descriptor);
    return found && !found->isEmpty() ? found->first() : nullptr;
}

// The user's first record, made from this device's panel settings, to be
// uploaded by the next push.
void createFromDefaults(SyncContext& context)
{
    auto settings = std::make_unique<LocalTimelineSettings>(context.userId);
    for (const PanelSetting& panel : panelSettings) {
        const QString property = QString::fromLatin1(panel.property);
        const QVariant stored = storedSetting(
            context.defaults, QLatin1String(panel.key), settings->valueForKey(property).metaType());
        if (stored.isValid())
            settings->setValueForKey(property, stored);
    }
    settings->setPending(true);
    LocalTimelineSettings* created = context.modelContext.insert(std::move(settings));
    Log::debug(Tag, {},
        QStringLiteral("No timeline settings on the server: made them from this device's (%1)")
            .arg(uuidText(created->localId())));
    saveInBackground(context.modelContext, Tag,
        QStringLiteral("The timeline settings %1").arg(uuidText(created->localId())));
}

const RecordFields::ColumnNames& pulledColumns()
{
    static const RecordFields::ColumnNames columns { "position", "height", "all_spaces", "floating",
        "visible", "screen_index", "auto_resize", "transparent_background", "updated_at" };
    return columns;
}

} // namespace

QString TimelineSettingsSyncDomain::name() const
{
    return QStringLiteral("timeline settings");
}

SyncedTables TimelineSettingsSyncDomain::tables() const
{
    return TimelineSettingsTables::all();
}

void TimelineSettingsSyncDomain::writeTimelineDefaults(
    UserDefaults& defaults, const LocalTimelineSettings& settings)
{
    for (const PanelSetting& panel : panelSettings)
        defaults.set(QLatin1String(panel.key), settings.valueForKey(QString::fromLatin1(panel.property)));
}

QCoro::Task<Result<void>> TimelineSettingsSyncDomain::pull(SyncContext& context)
{
    if (context.userId.isNull())
        co_return Result<void> {};
    SyncWatermark watermark(context.modelContext, context.defaults, QString::fromLatin1(WatermarkKey));
    const std::optional<qint64> since = watermark.stored();
    const bool firstPull = !since;
    // A first pull reads the record whole: a deletion shows as its absence.
    const bool changed
        = firstPull || context.changes.mayHaveRowsSince(QLatin1StringView("timeline_settings"), since);
    const bool removed
        = !firstPull && context.changes.mayHaveRowsSince(QLatin1StringView("sync_deletions"), since);
    if (!changed && !removed)
        co_return Result<void> {};
    BackendResult<QList<RemoteTimelineSettingsDTO>> rows = QList<RemoteTimelineSettingsDTO> {};
    if (changed)
        rows = co_await SyncQueries::readOwnChangedSince(
            context, QStringLiteral("timeline_settings"), watermark)
                   .decodeRows<RemoteTimelineSettingsDTO>();
    BackendResult<QList<LoggedDeletionDTO>> log = QList<LoggedDeletionDTO> {};
    // A named list: GCC 12 miscompiles a braced one inside a co_await.
    const QStringList logged { QStringLiteral("timeline_settings") };
    if (removed && rows)
        log = co_await SyncQueries::readLoggedDeletions(context, logged, since);
    if (!rows || !log) {
        Log::line(Tag, {},
            QStringLiteral("Failed to pull timeline settings: %1")
                .arg((rows ? log.error() : rows.error()).description()));
        co_return Result<void> {};
    }
    if (rows->isEmpty() && log->isEmpty()) {
        if (firstPull && !recordOfUser(context.modelContext, context.userId))
            createFromDefaults(context);
        context.changes.advance(watermark);
        co_return Result<void> {};
    }
    // Stored in one save with the rows it covers: a failed save takes both
    // back, and the rows are read again next time.
    context.changes.stage(watermark);
    co_return applyRemoteTimelineSettings(context, *rows, *log);
}

Result<void> TimelineSettingsSyncDomain::applyRemoteTimelineSettings(SyncContext& context,
    const QList<RemoteTimelineSettingsDTO>& rows, const QList<LoggedDeletionDTO>& removed)
{
    ModelContext& store = context.modelContext;
    {
        UnrecordedChanges unrecorded(store);
        QHash<QUuid, LocalTimelineSettings*> index
            = StoreRows::byIds<LocalTimelineSettings>(store, StoreRows::idsOf(rows));
        // The user keeps one record: a row under another id (the record of
        // another device that uploaded first) is the same settings.
        if (LocalTimelineSettings* own = recordOfUser(store, context.userId)) {
            for (const RemoteTimelineSettingsDTO& row : rows) {
                if (!index.contains(row.id))
                    index.insert(row.id, own);
            }
        }
        QList<LocalTimelineSettings*> written;
        auto rules = ApplyRules<LocalTimelineSettings, RemoteTimelineSettingsDTO>::of(
            TimelineSettingsTables::settings(),
            [&context](const RemoteTimelineSettingsDTO& row) {
                auto settings = std::make_unique<LocalTimelineSettings>(context.userId);
                settings->setLocalId(row.id);
                settings->setCreatedAt(row.createdAt);
                return settings;
            },
            [&written](LocalTimelineSettings& settings, const RemoteTimelineSettingsDTO& row, bool) {
                RecordFields::writeColumns(row, settings, pulledColumns());
                settings.setLocalId(row.id);
                settings.setPending(false);
                settings.setLastSyncedAt(Clock::now());
                written.append(&settings);
            });
        // The kind's own: a record made here before this device ever saw the
        // server's row holds this machine's settings, not the user's, and
        // the server's win over it whatever the times.
        UnsentChanges unsent(store);
        rules.winsInstead
            = [&unsent](const LocalTimelineSettings& local, const RemoteTimelineSettingsDTO& row) {
                  return laterEditWins(unsent, local, row.updatedAt)
                      || (local.localId() != row.id && !local.lastSyncedAt());
              };
        rules.applyTo(store, index, rows);
        for (const LocalTimelineSettings* settings : std::as_const(written))
            writeTimelineDefaults(context.defaults, *settings);
        // The user's record removed on another device, and not made again since.
        removeLoggedRows<LocalTimelineSettings>(
            store, removed, u"timeline_settings", QStringLiteral("userId"), [](const QString& key) {
                const QUuid owner = QUuid::fromString(key);
                return owner.isNull() ? QVariant() : QVariant::fromValue(owner);
            });
    }
    PulledSaves saves(store, QStringLiteral("The pulled timeline settings"));
    saves.save();
    return saves.result();
}

QCoro::Task<BackendResult<void>> TimelineSettingsSyncDomain::push(SyncContext& context)
{
    if (context.userId.isNull())
        co_return BackendResult<void> {};
    const auto changes
        = LocalChanges<LocalTimelineSettings>::read(context.modelContext, context.sweepPendingRows);
    QList<PushRow> rows;
    QStringList sentIds;
    static const RecordFields::ColumnNames computed { "user_id" };
    for (LocalTimelineSettings* settings : changes.rows) {
        // Only the signed-in user's own settings go up under their id.
        if (settings->userId() && *settings->userId() != context.userId)
            continue;
        TimelineSettingsUpload upload
            = RecordFields::readRecord<TimelineSettingsUpload>(*settings, {}, computed);
        upload.userId = context.userId;
        rows.append(PushStage::rowOf(*settings, upload, changes.recordOf(settings)));
        sentIds.append(uuidText(settings->localId()));
    }
    if (rows.isEmpty() && changes.deletions.isEmpty())
        co_return BackendResult<void> {};
    if (!rows.isEmpty())
        Log::debug(
            Tag, {}, QStringLiteral("Push: Found %1 pending timeline settings to upload").arg(rows.size()));
    for (const QString& id : std::as_const(sentIds))
        Log::debug(Tag, {}, QStringLiteral("Upload: Sending timeline settings payload for %1").arg(id));

    // The user keeps one row, so a failed upload names the record it carried.
    QString failureLine = QStringLiteral("[SyncService] Push: FAILED to upload timeline settings");
    if (!sentIds.isEmpty())
        failureLine += u' ' + sentIds.join(QStringLiteral(", "));
    failureLine += u':';
    PushStage stage { TimelineSettingsTables::settings(), failureLine };
    stage.confirm = [](PersistentModel& model) {
        auto& settings = static_cast<LocalTimelineSettings&>(model);
        settings.setPending(false);
        settings.setLastSyncedAt(Clock::now());
    };
    const PushOutcome outcome = co_await stage.runWithDeletions(
        context, rows, LocalTimelineSettings::entityDescription(), changes.deletions);
    for (const PersistentModel* settings : outcome.confirmed)
        Log::debug(Tag, {},
            QStringLiteral("Push: Successfully uploaded timeline settings %1")
                .arg(uuidText(static_cast<const LocalTimelineSettings*>(settings)->localId())));
    saveInBackground(context.modelContext, Tag, QStringLiteral("The accepted timeline settings"));
    if (outcome.error && outcome.error->isUrlError())
        co_return *outcome.error;
    co_return BackendResult<void> {};
}
