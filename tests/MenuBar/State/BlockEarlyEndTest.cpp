#include "Support/StoreFixture.h"

#include "Veyrune/MenuBar/State/BlockEarlyEnd.h"

#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Log.h"

namespace {

class BlockEarlyEndTest : public StoreFixture
{
protected:
    QUuid block(const QUuid& entity, int startMinutes, int endMinutes, int index = 1, int total = 1)
    {
        const QUuid id = QUuid::createUuid();
        context().create<LocalTimeBlock>(id, entity, QStringLiteral("goal"), now.addSecs(startMinutes * 60),
            now.addSecs(endMinutes * 60), index, total, now.addDays(-1), false);
        EXPECT_TRUE(context().save().ok());
        return id;
    }

    LocalTimeBlock* stored(const QUuid& id)
    {
        auto found = context().fetchUnique<LocalTimeBlock>(id);
        return found ? *found : nullptr;
    }
};

TEST_F(BlockEarlyEndTest, EndsTheCoveringBlockNowStampedAndPendingAndDeletesLaterOnes)
{
    const QUuid item = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    const QUuid past = block(item, -180, -120);
    const QUuid running = block(item, -30, 0, 1, 3);
    const QUuid alsoCovering = block(item, -10, 20);
    const QUuid later = block(item, 60, 90, 2, 3);
    const QUuid tomorrow = block(item, 24 * 60, 25 * 60, 3, 3);
    const QUuid othersLater = block(other, 60, 90);

    ASSERT_TRUE(endCurrentBlockEarly(context(), item, now).ok());
    EXPECT_TRUE(context().hasChanges()) << "the completion's save stores it, not this";

    LocalTimeBlock* shortened = stored(running);
    ASSERT_TRUE(shortened);
    EXPECT_EQ(shortened->endDate(), now);
    EXPECT_EQ(shortened->updatedAt(), now);
    EXPECT_TRUE(shortened->pending());
    EXPECT_EQ(stored(alsoCovering)->endDate(), now.addSecs(20 * 60)) << "only the first covering block ends";
    EXPECT_FALSE(stored(alsoCovering)->pending());
    EXPECT_EQ(stored(past)->endDate(), now.addSecs(-120 * 60));
    EXPECT_FALSE(stored(later));
    EXPECT_FALSE(stored(tomorrow));
    EXPECT_TRUE(stored(othersLater));
}

TEST_F(BlockEarlyEndTest, ABlockStartingNowEndsWithNoLength)
{
    const QUuid item = QUuid::createUuid();
    const QUuid startsNow = block(item, 0, 30);
    ASSERT_TRUE(endCurrentBlockEarly(context(), item, now).ok());
    EXPECT_EQ(stored(startsNow)->endDate(), now);
    EXPECT_TRUE(endCurrentBlockEarly(context(), QUuid::createUuid(), now).ok())
        << "nothing to do still succeeds";
}

TEST_F(BlockEarlyEndTest, SaysWhatEndedAndWhatWent)
{
    const QUuid item = QUuid::createUuid();
    block(item, -30, 30);
    block(item, 60, 90);
    block(item, 120, 150);
    QStringList lines;
    Log::setSink([&lines](const QString& line) { lines.append(line); });
    const Result<BlockEarlyEnd> ended = endCurrentBlockEarly(context(), item, now);
    ASSERT_TRUE(ended.ok());
    ended->log();
    const Result<BlockEarlyEnd> nothing = endCurrentBlockEarly(context(), QUuid::createUuid(), now);
    ASSERT_TRUE(nothing.ok());
    nothing->log();
    Log::setSink({});
    EXPECT_EQ(lines,
        QStringList({ "[MenuBar] 📅 Ended current time block early: 2026-06-10 07:30:00 +0000 -> "
                      "2026-06-10 08:00:00 +0000",
            "[MenuBar] 📅 Deleting 2 future time block(s)", "[MenuBar] ✅ Time blocks cleaned up successfully",
            "[MenuBar] ✅ Time blocks cleaned up successfully" }));
}

} // namespace
