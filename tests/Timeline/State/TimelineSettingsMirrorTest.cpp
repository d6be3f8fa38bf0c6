#include "Veyrune/Timeline/State/TimelineSettingsMirror.h"
#include "Veyrune/Timeline/State/TimelineSettingsManager.h"

#include "Support/StoreFixture.h"

#include "Veyrune/Models/LocalTimelineSettings.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QCoreApplication>

#include <limits>

namespace {

class TimelineSettingsMirrorTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        mirror.emplace(context(), defaults);
    }

    QList<LocalTimelineSettings*> records()
    {
        auto all = context().fetch<LocalTimelineSettings>();
        return all ? *all : QList<LocalTimelineSettings*> {};
    }

    UserDefaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    std::optional<TimelineSettingsMirror> mirror;
    const QUuid user = QUuid::createUuid();
};

TEST_F(TimelineSettingsMirrorTest, ThisMachinesKeysMakeNoRecordBeforeTheFirstSync)
{
    defaults.set(QStringLiteral("timeline.position"), QStringLiteral("bottom"));
    ASSERT_TRUE(mirror->defaultsToStore(user, false).ok());
    EXPECT_TRUE(records().isEmpty());

    ASSERT_TRUE(mirror->defaultsToStore(user, true).ok());
    ASSERT_EQ(records().size(), 1);
    LocalTimelineSettings* record = records().first();
    EXPECT_EQ(record->userId(), user);
    EXPECT_EQ(record->position(), QStringLiteral("bottom"));
    EXPECT_EQ(record->height(), 80.0);
    EXPECT_TRUE(record->pending());

    // Nothing differs: no stamp, no pending.
    record->setPending(false);
    ASSERT_TRUE(context().save().ok());
    ASSERT_TRUE(mirror->defaultsToStore(user, true).ok());
    EXPECT_FALSE(record->pending());
}

TEST_F(TimelineSettingsMirrorTest, ASyncedHeightThePanelCannotShowIsWrittenAsTheDefault)
{
    auto* other = context().create<LocalTimelineSettings>(std::optional(QUuid::createUuid()));
    other->setHeight(300);
    auto* record = context().create<LocalTimelineSettings>(std::optional(user));
    record->setPosition(QStringLiteral("top"));
    record->setAutoResize(true);
    ASSERT_TRUE(context().save().ok());
    const std::pair<double, double> cases[] = {
        { 120, 120 },
        { std::numeric_limits<double>::quiet_NaN(), 80 },
        { 1000, 80 },
        { 5, 80 },
    };
    for (const auto& [synced, written] : cases) {
        record->setHeight(synced);
        mirror->storeToDefaults(user);
        EXPECT_EQ(defaults.number(QStringLiteral("timeline.height"), -1), written) << synced;
    }
    EXPECT_TRUE(defaults.boolean(QStringLiteral("timeline.autoResize"), false));
}

} // namespace

namespace {

class TimelineSettingsManagerTest : public TimelineSettingsMirrorTest
{ };

TEST_F(TimelineSettingsManagerTest, TheSessionStartsFromTheRecordAndEveryKeyChangeGoesBackPending)
{
    auto* record = context().create<LocalTimelineSettings>(std::optional(user));
    record->setPosition(QStringLiteral("bottom"));
    record->setHeight(120);
    record->setPending(false);
    ASSERT_TRUE(context().save().ok());
    defaults.set(QStringLiteral("timeline.position"), QStringLiteral("top"));

    TimelineSettingsManager manager(context(), defaults);
    manager.configure(user);
    EXPECT_EQ(defaults.string(QStringLiteral("timeline.position")), "bottom");
    EXPECT_EQ(defaults.number(QStringLiteral("timeline.height")), 120.0);
    EXPECT_FALSE(record->pending()) << "the record's own values came back unchanged";

    defaults.set(QStringLiteral("profile.wakeTime"), QStringLiteral("07:00"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(record->pending());
    // A writer of several keys is done before they are compared.
    defaults.set(QStringLiteral("timeline.height"), 150.0);
    defaults.set(QStringLiteral("timeline.position"), QStringLiteral("top"));
    EXPECT_FALSE(record->pending());
    QCoreApplication::processEvents();
    EXPECT_EQ(record->height(), 150.0);
    EXPECT_EQ(record->position(), "top");
    EXPECT_TRUE(record->pending());
}

TEST_F(TimelineSettingsManagerTest, WithoutARecordAKeyChangeMakesOneOnlyOnceTheFirstSyncPulled)
{
    TimelineSettingsManager manager(context(), defaults);
    manager.configure(user);
    defaults.set(QStringLiteral("timeline.position"), QStringLiteral("left"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(records().isEmpty());
    manager.firstSyncDone();
    EXPECT_TRUE(records().isEmpty()) << "nothing waits pending for a change nobody made";
    defaults.set(QStringLiteral("timeline.position"), QStringLiteral("bottom"));
    QCoreApplication::processEvents();
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records().first()->position(), "bottom");
    EXPECT_TRUE(records().first()->pending());
}

} // namespace
