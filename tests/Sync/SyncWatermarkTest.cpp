#include "Veyrune/Sync/SyncWatermark.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SyncWatermarkTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    SyncWatermark watermark { defaults };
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
    SyncWatermark timeBlocks(defaults, QStringLiteral("lastTimeBlocksSync"));
    ASSERT_TRUE(watermark.advance(500));
    EXPECT_FALSE(timeBlocks.stored());
    EXPECT_TRUE(timeBlocks.advance(300));
    EXPECT_EQ(watermark.stored(), 500);
}

} // namespace
