#include "OdysseySyncTestSupport.h"

#include "Veyrune/Models/LocalTimelineSettings.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"

#include <QTimeZone>

#include <gtest/gtest.h>

// The timeline settings' apply and first record: the later change wins, one
// record per user whatever id the server's row carries, and a device makes
// its record from its own settings only when a first pull found none.

namespace {

const QDateTime T(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc());

class TimelineSettingsSyncTest : public ::testing::Test
{
protected:
    TimelineSettingsSyncTest()
        : context(device.cycle(user))
    { }

    LocalTimelineSettings& record(const QDateTime& changed)
    {
        auto* settings = device.context().create<LocalTimelineSettings>(user);
        settings->setPosition(QStringLiteral("left"));
        settings->setUpdatedAt(changed);
        EXPECT_TRUE(device.context().save().ok());
        return *settings;
    }
    RemoteTimelineSettingsDTO row(const QUuid& id, const QDateTime& changed) const
    {
        RemoteTimelineSettingsDTO row;
        row.id = id;
        row.userId = user;
        row.position = QStringLiteral("bottom");
        row.height = 180;
        row.screenIndex = 1;
        row.createdAt = T;
        row.updatedAt = changed;
        return row;
    }
    QString shownPosition()
    {
        return device.defaults().string(QStringLiteral("timeline.position")).value_or(QString());
    }

    const QUuid user = QUuid::createUuid();
    OdysseySyncDevice device;
    SyncContext context;
};

TEST_F(TimelineSettingsSyncTest, ARowChangedAtTheSameTimeChangesNeitherTheRecordNorTheSettings)
{
    LocalTimelineSettings& settings = record(T);
    ASSERT_TRUE(
        TimelineSettingsSyncDomain::applyRemoteTimelineSettings(context, { row(settings.localId(), T) })
            .ok());
    EXPECT_EQ(settings.position(), u"left");
    EXPECT_EQ(shownPosition(), QString());

    ASSERT_TRUE(TimelineSettingsSyncDomain::applyRemoteTimelineSettings(
        context, { row(settings.localId(), T.addSecs(60)) })
                    .ok());
    EXPECT_EQ(settings.position(), u"bottom");
    EXPECT_EQ(settings.screenIndex(), 1);
    EXPECT_FALSE(settings.pending());
    EXPECT_TRUE(settings.lastSyncedAt().has_value());
    EXPECT_EQ(shownPosition(), u"bottom");
    EXPECT_EQ(device.defaults().number(QStringLiteral("timeline.height")), 180.0);
    EXPECT_EQ(device.defaults().integer(QStringLiteral("timeline.screenIndex")), 1);
}

TEST_F(TimelineSettingsSyncTest, TheServersRowUnderAnotherIdIsTheUsersOneRecord)
{
    LocalTimelineSettings& settings = record(T);
    const QUuid serverId = QUuid::createUuid();
    ASSERT_TRUE(
        TimelineSettingsSyncDomain::applyRemoteTimelineSettings(context, { row(serverId, T.addSecs(60)) })
            .ok());
    const QList<LocalTimelineSettings*> records = device.all<LocalTimelineSettings>();
    ASSERT_EQ(records.size(), 1) << "no second record for the same user";
    EXPECT_EQ(records[0], &settings);
    EXPECT_EQ(settings.localId(), serverId);
    EXPECT_EQ(settings.position(), u"bottom");
}

TEST_F(TimelineSettingsSyncTest, ARecordMadeHereBeforeTheServersRowWasSeenTakesTheServersSettings)
{
    LocalTimelineSettings& early = record(T.addSecs(3600));
    early.setPending(true);
    ASSERT_TRUE(
        TimelineSettingsSyncDomain::applyRemoteTimelineSettings(context, { row(QUuid::createUuid(), T) })
            .ok());
    EXPECT_EQ(early.position(), u"bottom") << "later, but never synced: this machine's, not the user's";
    EXPECT_FALSE(early.pending());
    EXPECT_EQ(shownPosition(), u"bottom");

    early.setPosition(QStringLiteral("top"));
    early.setUpdatedAt(T.addSecs(7200));
    early.setPending(true);
    ASSERT_TRUE(
        TimelineSettingsSyncDomain::applyRemoteTimelineSettings(context, { row(early.localId(), T) }).ok());
    EXPECT_EQ(early.position(), u"top") << "once synced, its later change wins";
    EXPECT_TRUE(early.pending());
}

TEST_F(TimelineSettingsSyncTest, OnlyAFirstPullThatFoundNoneMakesARecordFromThisDevice)
{
    const TestAccount account = TestAccount::create();
    device.signIn(account);
    device.defaults().set(QStringLiteral("timeline.position"), QStringLiteral("right"));
    // A pull after an earlier one found nothing new: that says nothing about
    // whether the server has settings.
    SyncWatermark watermark(
        device.context(), device.defaults(), QString::fromLatin1(TimelineSettingsSyncDomain::WatermarkKey));
    ASSERT_TRUE(watermark.advance(qint64(1) << 40));
    SyncContext signedIn = device.cycle(account.userId);
    ASSERT_TRUE(runToEnd(TimelineSettingsSyncDomain().pull(signedIn)).ok());
    EXPECT_TRUE(device.all<LocalTimelineSettings>().isEmpty());

    watermark.reset();
    ASSERT_TRUE(runToEnd(TimelineSettingsSyncDomain().pull(signedIn)).ok());
    const QList<LocalTimelineSettings*> made = device.all<LocalTimelineSettings>();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0]->userId(), account.userId);
    EXPECT_EQ(made[0]->position(), u"right");
    EXPECT_TRUE(made[0]->pending()) << "to be uploaded by the push";
}

TEST_F(TimelineSettingsSyncTest, AnotherUsersRecordIsNeverUploaded)
{
    const TestAccount account = TestAccount::create();
    device.signIn(account);
    auto* foreign = device.context().create<LocalTimelineSettings>(QUuid::createUuid());
    foreign->setPending(true);
    ASSERT_TRUE(device.context().save().ok());
    SyncContext signedIn = device.cycle(account.userId);
    LogCapture log;
    const BackendResult<void> pushed = runToEnd(TimelineSettingsSyncDomain().push(signedIn));
    ASSERT_TRUE(pushed.ok());
    EXPECT_TRUE(foreign->pending());
    EXPECT_TRUE(log.lines().filter(QStringLiteral("timeline settings")).isEmpty()) << "nothing was sent";
}

} // namespace
