#include "SyncTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Sync/Domains/Goal/GoalSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"

#include "Support/StoreFile.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

// A row of any model, made from its description alone, so one test can visit
// every model of the schema without naming each.
class AnyRow : public PersistentModel
{
public:
    explicit AnyRow(const EntityDescription& entity)
        : PersistentModel(entity)
    { }
};

PersistentModel* insertRow(ModelContext& context, const EntityDescription& entity, bool pending)
{
    AnyRow* row = context.insert(std::make_unique<AnyRow>(entity));
    if (entity.indexOf(u"localId") >= 0)
        row->setValueForKey(u"localId", QUuid::createUuid());
    if (entity.indexOf(u"compoundId") >= 0)
        row->setValueForKey(u"compoundId", QUuid::createUuid().toString());
    if (entity.indexOf(u"pending") >= 0)
        row->setValueForKey(u"pending", pending);
    return row;
}

int rowsOf(ModelContext& context, const EntityDescription& entity)
{
    const Result<int> count = context.fetchCount(entity);
    EXPECT_TRUE(count.ok()) << entity.name().toStdString();
    return count.ok() ? *count : -1;
}

// Breaks one model's table behind the store's back, as a damaged file would.
void dropTable(const QString& storePath, const EntityDescription& entity)
{
    StoreFile::execute(storePath, "DROP TABLE \"" + ModelContainer::tableName(entity) + "\"");
}

const char* const UserSettingsKeys[] = { "profile.displayName", "profile.email", "profile.showGoals",
    "profile.enableAudioReminders", "profile.unavailableBlocks", "profile.unavailableBlockStamps",
    "calendar.defaultDashboard", "calendar.defaultView", "lastSyncAt", "lastTimeBlocksSync",
    "lastTimelineSettingsSync", "lastEventNotesSync", "lastAppointmentNotesSync" };

// A store that cannot be read is not one with nothing to lose.
TEST(UnsentChanges, AModelThatCannotBeReadCountsAsUnsent)
{
    const TestAccount account = TestAccount::create();
    TestDevice device;
    device.registry().add(std::make_shared<GoalSyncDomain>());
    device.signIn(account);
    EXPECT_TRUE(runToEnd(device.service().unsentChanges()).isEmpty()) << "an empty store has nothing to send";
    dropTable(device.storePath(), LocalGoal::entityDescription());
    LogCapture log;
    const PushCensus unsent = runToEnd(device.service().unsentChanges());
    EXPECT_FALSE(unsent.isEmpty()) << "unknown must not let sign-out wipe unsent work";
    EXPECT_EQ(unsent.description(), "1 part of your data that could not be read");
    EXPECT_TRUE(log.contains(LocalGoal::entityDescription().name() + " could not be read"));
}

TEST(LocalWipe, EmptiesEveryModelAndTheUsersSettings)
{
    TestDevice device;
    for (const EntityDescription* entity : device.container().schema().entities())
        insertRow(device.context(), *entity, true);
    ASSERT_TRUE(device.context().save().ok());
    for (const char* key : UserSettingsKeys)
        device.defaults().set(QString::fromLatin1(key), QStringLiteral("old user"));
    device.defaults().set(QString::fromLatin1(SyncWatermark::Key), qint64(4242));
    device.defaults().set(QStringLiteral("profile.showHabits"), true);
    device.defaults().set(QStringLiteral("profile.theme"), QStringLiteral("dark"));
    device.defaults().set(QStringLiteral("profile.use24HourFormat"), true);

    ASSERT_TRUE(device.service().clearAllLocalData().ok());

    device.reopenStore();
    for (const EntityDescription* entity : device.container().schema().entities())
        EXPECT_EQ(rowsOf(device.context(), *entity), 0) << entity->name().toStdString();
    for (const char* key : UserSettingsKeys) {
        if (QLatin1String(key) != QLatin1String(SyncWatermark::Key)) {
            EXPECT_FALSE(device.defaults().contains(QString::fromLatin1(key))) << key;
        }
    }
    EXPECT_FALSE(SyncWatermark(device.context(), device.defaults()).stored())
        << "the next pull is a full one";
    EXPECT_FALSE(device.service().syncWatermark());
    EXPECT_EQ(device.defaults().boolean(QStringLiteral("profile.showHabits")), true) << "other settings stay";
    EXPECT_EQ(device.defaults().string(QStringLiteral("profile.theme")), u"dark")
        << "the computer's look stays";
    EXPECT_TRUE(device.defaults().boolean(QStringLiteral("profile.use24HourFormat"), false))
        << "and so does its clock";
    EXPECT_TRUE(runToEnd(device.service().unsentChanges()).isEmpty());
}

TEST(LocalWipe, AWipeThatCannotDeleteSaysSoAndKeepsEverything)
{
    TestDevice device;
    LocalGoal* goal
        = device.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Mine"), std::nullopt);
    const QUuid goalId = goal->localId();
    ASSERT_TRUE(device.context().save().ok());
    device.defaults().set(QStringLiteral("profile.displayName"), QStringLiteral("Old user"));
    const qint64 watermark = 4242;
    device.defaults().set(QString::fromLatin1(SyncWatermark::Key), watermark);
    const EntityDescription& broken = *device.container().schema().entities().last();
    dropTable(device.storePath(), broken);

    LogCapture log;
    const Result<void> wiped = device.service().clearAllLocalData();
    ASSERT_FALSE(wiped.ok()) << "the sign-out must learn the old data is still there";
    EXPECT_TRUE(wiped.error().message.contains(broken.name())) << "the report names the broken model";
    EXPECT_TRUE(log.contains("Falling back to individual deletion"));
    EXPECT_TRUE(log.contains("Individual deletion FAILED: These models could not be read: " + broken.name()));
    EXPECT_TRUE(log.contains("CRITICAL: Both batch and individual deletion failed!"));

    device.reopenStore();
    auto kept = device.context().fetchUnique<LocalGoal>(goalId);
    ASSERT_TRUE(kept.ok());
    EXPECT_NE(*kept, nullptr) << "nothing half-deleted was saved";
    EXPECT_EQ(device.defaults().string(QStringLiteral("profile.displayName")), QStringLiteral("Old user"));
    EXPECT_EQ(SyncWatermark(device.context(), device.defaults()).stored(), watermark);
}

TEST(LocalWipe, TheNextUserOnTheDeviceStartsEmpty)
{
    const TestAccount first = TestAccount::create();
    const TestAccount second = TestAccount::create();
    TestDevice device;
    device.registry().add(std::make_shared<GoalSyncDomain>());
    device.signIn(first);
    device.context().create<LocalGoal>(
        QUuid::createUuid(), QStringLiteral("First user's goal"), std::nullopt);
    ASSERT_TRUE(device.context().save().ok());
    runToEnd(device.service().sync());
    ASSERT_TRUE(runToEnd(device.service().unsentChanges()).isEmpty()) << "the goal went to the server";

    // The sign-out sequence, with a last sync still running: block syncing,
    // stop the sync, wipe, sign out, unblock.
    QCoro::Task<void> lastSync = device.service().sync(SyncService::Force::Yes);
    SyncBlocks::Hold signingOut = device.service().blocks().hold(SyncBlockReason::SigningOut);
    EXPECT_FALSE(device.service().clearAllLocalData().ok()) << "a running pull could write the old rows back";
    runToEnd(device.service().stopSyncing());
    ASSERT_TRUE(device.service().clearAllLocalData().ok());
    runToEnd(std::move(lastSync));
    (void)runToEnd(device.client().auth().signOut());
    signingOut.release();
    auto wiped = device.context().fetch<LocalGoal>();
    ASSERT_TRUE(wiped.ok());
    EXPECT_TRUE(wiped->isEmpty()) << "the stopped sync wrote nothing after the wipe";

    device.signIn(second);
    std::unique_ptr<SyncService> session = device.makeService();
    LogCapture log;
    runToEnd(session->sync());
    EXPECT_TRUE(log.contains("FULL SYNC")) << log.lines().join('\n').toStdString();
    auto goals = device.context().fetch<LocalGoal>();
    ASSERT_TRUE(goals.ok());
    EXPECT_TRUE(goals->isEmpty()) << "nothing of the first user reaches the second";
}

} // namespace
