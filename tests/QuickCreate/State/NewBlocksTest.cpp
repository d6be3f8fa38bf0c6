#include "Support/UiTest.h"

#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickCreate/State/NewBlocks.h"

// Blocks placed at the starts a sentence names, each as long as the snapped length.
namespace {

class NewBlocksTest : public UiTest
{
protected:
    LocalTask* storedTask()
    {
        LocalTask* task
            = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Write"), std::nullopt);
        EXPECT_TRUE(ui.context().save().ok());
        return task;
    }

    QDateTime at(int hour, int minute = 0) const { return QDateTime(now().date(), QTime(hour, minute)); }
};

TEST_F(NewBlocksTest, EachStartGetsABlockOfTheSnappedLength)
{
    struct Case
    {
        const char* name;
        qint64 minutes;
        std::optional<qint64> length;
    };
    const Case cases[] {
        { "50 snaps down", 50, 45 },
        { "52 snaps down", 52, 45 },
        { "53 snaps up", 53, 60 },
        { "45 stays", 45, 45 },
        { "8 snaps up to the shortest", 8, 15 },
        { "7 would end where it starts", 7, std::nullopt },
        { "a negative length would end before it starts", -30, std::nullopt },
    };
    for (const Case& c : cases) {
        LocalTask* task = storedTask();
        const auto placed = NewBlocks::place(
            ui.context(), task->localId(), QStringLiteral("task"), { at(9), at(11), at(14) }, c.minutes);
        if (!c.length) {
            EXPECT_FALSE(placed.ok()) << c.name;
            EXPECT_TRUE(task->timeBlocks().isEmpty()) << c.name;
            EXPECT_FALSE(ui.context().hasChanges()) << c.name;
            continue;
        }
        ASSERT_TRUE(placed.ok()) << c.name;
        const QList<LocalTimeBlock*> blocks = task->timeBlocks();
        ASSERT_EQ(blocks.size(), 3) << c.name;
        EXPECT_EQ(blocks[1]->startDate(), at(11)) << c.name;
        EXPECT_EQ(blocks[1]->startDate().secsTo(blocks[1]->endDate()), *c.length * 60) << c.name;
    }
}

// Starts out of order keep their order; new blocks follow the item's own.
TEST_F(NewBlocksTest, BlocksKeepTheGivenOrderAfterTheItemsOwn)
{
    LocalTask* task = storedTask();
    ASSERT_TRUE(
        NewBlocks::place(ui.context(), task->localId(), QStringLiteral("task"), { at(8), at(10) }, 30).ok());
    ASSERT_TRUE(
        NewBlocks::place(ui.context(), task->localId(), QStringLiteral("Task"), { at(14), at(9) }, 30).ok());
    const QList<LocalTimeBlock*> blocks = task->timeBlocks();
    ASSERT_EQ(blocks.size(), 4);
    EXPECT_EQ(blocks[2]->startDate(), at(14));
    EXPECT_EQ(blocks[2]->blockIndex(), 1);
    EXPECT_EQ(blocks[3]->startDate(), at(9));
    EXPECT_EQ(blocks[3]->blockIndex(), 2);
    EXPECT_EQ(blocks[3]->totalBlocks(), 2);
    EXPECT_EQ(blocks[3]->entityType(), "Task") << "the caller's text is stored as given";
    EXPECT_TRUE(blocks[3]->pending());
    EXPECT_FALSE(ui.context().hasChanges());
}

TEST(NewBlocks, AShareOfASpanIsItsWholeMinutesDividedByTheStarts)
{
    EXPECT_EQ(NewBlocks::minutesEach(2 * 3600, 2), 60);
    EXPECT_EQ(NewBlocks::minutesEach(3600, 3), 20);
    EXPECT_EQ(NewBlocks::minutesEach(3599, 1), 59);
}

} // namespace
