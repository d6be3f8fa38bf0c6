#include "Veyrune/Sync/Engine/SyncWatermark.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SyncWatermarkTest : public ::testing::Test
{
protected:
    static std::unique_ptr<ModelContainer> openStore(const QString& path)
    {
        auto opened = ModelContainer::open(appSchema(), path);
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message.toStdString());
        return opened.ok() ? std::move(opened).value() : nullptr;
    }

    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    std::unique_ptr<ModelContainer> store = openStore(dir.filePath(QStringLiteral("sync.store")));
    SyncWatermark watermark { store->mainContext(), defaults };
};

TEST_F(SyncWatermarkTest, OnlyAChangeStampCountsAsAWatermark)
{
    struct Case
    {
        const char* name;
        QVariant stored;
        std::optional<qint64> read;
    };
    const QList<Case> cases {
        { "nothing", QVariant(), std::nullopt },
        { "text", QStringLiteral("1200"), std::nullopt },
        // What a store kept before the server's change order: read whole once.
        { "a date", QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC), std::nullopt },
        { "a negative number", qint64(-1), std::nullopt },
        { "a stamp", qint64(1200), 1200 },
        { "a stamp read back from the settings file as a double", 1200.0, 1200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.set(QString::fromLatin1(SyncWatermark::Key), c.stored);
        EXPECT_EQ(watermark.stored(), c.read);
    }
}

TEST_F(SyncWatermarkTest, MovesOnlyForwardAndAResetMeansFullSync)
{
    EXPECT_TRUE(watermark.advance(900));
    EXPECT_EQ(watermark.stored(), 900);
    EXPECT_FALSE(watermark.advance(900)) << "the same horizon again moves nothing";
    EXPECT_FALSE(watermark.advance(850)) << "an older horizon never moves it back";
    EXPECT_EQ(watermark.stored(), 900);
    EXPECT_TRUE(watermark.advance(901));

    watermark.reset();
    EXPECT_FALSE(watermark.stored());
    EXPECT_TRUE(watermark.advance(10)) << "after a reset any horizon is stored";
}

TEST_F(SyncWatermarkTest, EachKeyIsAWatermarkOfItsOwn)
{
    SyncWatermark timeBlocks(store->mainContext(), defaults, QStringLiteral("lastTimeBlocksSync"));
    ASSERT_TRUE(watermark.advance(500));
    EXPECT_FALSE(timeBlocks.stored());
    EXPECT_TRUE(timeBlocks.advance(300));
    EXPECT_EQ(watermark.stored(), 500);
}

// A store that synced while the watermark lived in the settings file keeps its
// place; from the first advance on the store holds it, so the settings file
// can no longer bring back an old value (a wiped store would then pull
// incrementally into nothing).
TEST_F(SyncWatermarkTest, AnOlderInstallKeepsItsPlaceUntilTheStoreTakesIt)
{
    const QString key = QString::fromLatin1(SyncWatermark::Key);
    defaults.set(key, qint64(700));
    EXPECT_EQ(watermark.stored(), 700);
    EXPECT_FALSE(watermark.advance(650)) << "the settings file's value still bounds it";

    ASSERT_TRUE(watermark.advance(800));
    EXPECT_FALSE(defaults.contains(key));
    UserDefaults reread(defaults.filePath());
    EXPECT_FALSE(reread.contains(key)) << "the settings file on disk let go of it";
    store = openStore(store->path());
    EXPECT_EQ(SyncWatermark(store->mainContext(), reread).stored(), 800);

    SyncWatermark(store->mainContext(), reread).reset();
    EXPECT_FALSE(SyncWatermark(store->mainContext(), reread).stored());
}

// The rows a pull applied and left unsaved reach the disk in the same save as
// the watermark that covers them, never after it.
TEST_F(SyncWatermarkTest, TheRowsBeforeItAreSavedWithIt)
{
    const QUuid goalId = QUuid::createUuid();
    store->mainContext().insert(std::make_unique<LocalGoal>(goalId, QStringLiteral("Pulled"), std::nullopt));
    ASSERT_TRUE(watermark.advance(900));

    store = openStore(store->path());
    const Result<LocalGoal*> goal = store->mainContext().fetchUnique<LocalGoal>(goalId);
    ASSERT_TRUE(goal.ok());
    EXPECT_NE(*goal, nullptr);
    EXPECT_EQ(SyncWatermark(store->mainContext(), defaults).stored(), 900);
}

} // namespace
