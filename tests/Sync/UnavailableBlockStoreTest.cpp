#include "Veyrune/Sync/Domains/UnavailableBlock/UnavailableBlockStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

// How one device keeps its blocks against the server's rows: the later edit
// of each block wins, a deletion is an edit, and only this device's own
// changes are left to send.

namespace {

const QDateTime T(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc());

using Blocks = QList<HabitUnavailableBlock>;

HabitUnavailableBlock block(const QString& label)
{
    HabitUnavailableBlock made;
    made.label = label;
    return made;
}

RemoteUnavailableBlock row(const HabitUnavailableBlock& block, const QDateTime& edited, bool deleted = false)
{
    RemoteUnavailableBlock row;
    static_cast<UnavailableBlockColumns&>(row)
        = { block.id, block.label, block.startTime, block.endTime, block.days };
    row.updatedAt = edited;
    if (deleted)
        row.deletedAt = edited;
    return row;
}

class UnavailableBlockStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { Clock::setNow(T); }
    void TearDown() override { Clock::reset(); }

    QStringList labels() const
    {
        QStringList labels;
        for (const HabitUnavailableBlock& kept : store.blocks().value_or(Blocks {}))
            labels.append(kept.label);
        return labels;
    }
    QStringList changedLabels() const
    {
        QStringList labels;
        for (const UnavailableBlockChange& change : store.changes())
            labels.append(change.deletedAt ? QStringLiteral("deleted") : change.label);
        labels.sort();
        return labels;
    }

    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UnavailableBlockStore store { defaults };
    const HabitUnavailableBlock lunch = block(QStringLiteral("Lunch"));
};

// This device edited Lunch at T + 1 min; the server's row of it was edited at `server`.
TEST_F(UnavailableBlockStoreTest, AnUnsentEditYieldsOnlyToALaterOne)
{
    struct Case
    {
        const char* name;
        qint64 serverSeconds;
        bool serverDeleted;
        QStringList kept;
        QStringList left;
    };
    const Case cases[] = {
        { "an earlier server edit", 30, false, { "Mine" }, { "Mine" } },
        { "a server edit at the same time", 60, false, { "Mine" }, { "Mine" } },
        { "a later server edit", 90, false, { "Lunch" }, {} },
        { "an earlier deletion", 30, true, { "Mine" }, { "Mine" } },
        { "a later deletion", 90, true, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.remove(UnavailableBlockStore::BlocksKey);
        defaults.remove(UnavailableBlockStore::StampsKey);
        Clock::setNow(T);
        ASSERT_TRUE(store.merge({ row(lunch, T) }));
        Clock::setNow(T.addSecs(60));
        HabitUnavailableBlock mine = lunch;
        mine.label = QStringLiteral("Mine");
        store.edit({ mine });
        store.merge({ row(lunch, T.addSecs(c.serverSeconds), c.serverDeleted) });
        EXPECT_EQ(labels(), c.kept);
        EXPECT_EQ(changedLabels(), c.left);
    }
}

TEST_F(UnavailableBlockStoreTest, ABlockGoneFromTheServerLeavesUnlessItIsThisDevicesUnsentEdit)
{
    const HabitUnavailableBlock gym = block(QStringLiteral("Gym"));
    store.merge({ row(lunch, T), row(gym, T) });
    const HabitUnavailableBlock swim = block(QStringLiteral("Swim"));
    Clock::advance(1000);
    store.edit({ lunch, gym, swim });
    EXPECT_FALSE(store.merge({ row(lunch, T), row(gym, T) })) << "the new block is not sent yet";
    EXPECT_EQ(labels(), QStringList({ "Lunch", "Gym", "Swim" }));
    EXPECT_TRUE(store.merge({ row(gym, T) }));
    EXPECT_EQ(labels(), QStringList({ "Gym", "Swim" }));

    const HabitUnavailableBlock yoga = block(QStringLiteral("Yoga"));
    store.merge({ row(gym, T), row(yoga, T) });
    EXPECT_EQ(labels(), QStringList({ "Gym", "Swim", "Yoga" })) << "a block new here joins the end";
}

TEST_F(UnavailableBlockStoreTest, OnlyChangesAreSentAndAnAnswerClearsOnlyWhatItCarried)
{
    const HabitUnavailableBlock gym = block(QStringLiteral("Gym"));
    store.merge({ row(lunch, T), row(gym, T) });
    EXPECT_TRUE(store.changes().isEmpty()) << "the server's own blocks are not sent back";

    HabitUnavailableBlock renamed = gym;
    renamed.label = QStringLiteral("G");
    store.edit({ lunch, renamed });
    const QList<UnavailableBlockChange> first = store.changes();
    // A second edit in the same millisecond is still a later edit.
    renamed.label = QStringLiteral("Swim");
    store.edit({ renamed });
    store.accepted(first);
    EXPECT_EQ(changedLabels(), QStringList({ "Swim", "deleted" }));
    const QList<UnavailableBlockChange> second = store.changes();
    ASSERT_EQ(second.size(), 2);
    EXPECT_GT(std::max(second[0].updatedAt, second[1].updatedAt), T);
    store.accepted(second);
    EXPECT_TRUE(store.changes().isEmpty());
    EXPECT_EQ(labels(), QStringList({ "Swim" }));
}

TEST_F(UnavailableBlockStoreTest, ABlockStoredWithoutAStampYieldsToTheServerOrGoesUp)
{
    const HabitUnavailableBlock gym = block(QStringLiteral("Gym"));
    HabitUnavailableBlock oldLunch = lunch;
    oldLunch.label = QStringLiteral("Old lunch");
    defaults.set(UnavailableBlockStore::BlocksKey, HabitUnavailableBlock::encodeList({ oldLunch, gym }));
    EXPECT_EQ(changedLabels(), QStringList({ "Gym", "Old lunch" }));
    store.merge({ row(lunch, T.addYears(-20)) });
    EXPECT_EQ(labels(), QStringList({ "Lunch", "Gym" }));
    EXPECT_EQ(changedLabels(), QStringList({ "Gym" }));
}

} // namespace
