#include "Veyrune/Sync/SyncWatermark.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QDateTime at(int hour, int minute, int ms = 0)
{
    return QDateTime(QDate(2026, 3, 2), QTime(hour, minute).addMSecs(ms), Qt::UTC);
}

class SyncWatermarkTest : public ::testing::Test
{
protected:
    void SetUp() override { Clock::setNow(at(12, 0)); }
    void TearDown() override { Clock::reset(); }

    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    SyncWatermark watermark { defaults };
};

TEST_F(SyncWatermarkTest, OnlyADateCountsAsAWatermark)
{
    struct Case
    {
        const char* name;
        QVariant stored;
        bool counts;
    };
    const QList<Case> cases {
        { "nothing", QVariant(), false },
        { "text", QStringLiteral("2026-03-02T09:00:00Z"), false },
        { "number", 1772441000.0, false },
        { "the reset's distant past", SyncWatermark::distantPast(), false },
        { "a date", at(9, 0), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.set(QString::fromLatin1(SyncWatermark::Key), c.stored);
        EXPECT_EQ(watermark.stored().has_value(), c.counts);
        EXPECT_EQ(watermark.lowerBound().has_value(), c.counts) << "no watermark, no lower bound";
        EXPECT_EQ(watermark.lastSyncAt(), c.counts ? c.stored.toDateTime() : SyncWatermark::distantPast());
    }
}

TEST_F(SyncWatermarkTest, MovesOnlyForwardWithTheOverlapTakenOff)
{
    EXPECT_TRUE(watermark.advance(at(9, 0, 500)));
    EXPECT_EQ(watermark.stored(), at(9, 0));
    EXPECT_EQ(watermark.lowerBound(), at(8, 59, 59'500));
    EXPECT_FALSE(watermark.advance(at(9, 0, 500))) << "the same row again moves nothing";
    EXPECT_FALSE(watermark.advance(at(8, 0))) << "an older row never moves it back";
    EXPECT_EQ(watermark.stored(), at(9, 0));
    EXPECT_TRUE(watermark.advance(at(9, 0, 501)));
}

TEST_F(SyncWatermarkTest, AFutureWatermarkIsSetBackAndAResetMeansFullSync)
{
    defaults.set(QString::fromLatin1(SyncWatermark::Key), at(13, 0));
    EXPECT_TRUE(watermark.pullBackFromFuture());
    EXPECT_EQ(watermark.stored(), at(11, 59, 58'000));
    EXPECT_FALSE(watermark.pullBackFromFuture());

    watermark.reset();
    EXPECT_FALSE(watermark.stored());
    EXPECT_TRUE(defaults.contains(QString::fromLatin1(SyncWatermark::Key)));
}

} // namespace
