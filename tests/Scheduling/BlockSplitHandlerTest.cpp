#include "SchedulingTestSupport.h"

#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/BlockSplitHandler.h"

#include <QTemporaryDir>

// Splitting an item's span into time blocks in the store, and merging them back.
namespace {

using namespace SchedulingTest;

const QDateTime nine = at(2026, 3, 2, 9, 0);
const QDateTime stamp = at(2026, 3, 1, 18, 0);

class BlockSplit : public testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setNow(stamp);
        reopen();
    }
    void TearDown() override { Clock::reset(); }

    void reopen()
    {
        container.reset();
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")));
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        container = std::move(opened).value();
    }

    ModelContext& context() { return container->mainContext(); }

    template <typename T, typename... Args>
    T* saved(Args&&... args)
    {
        T* item = context().create<T>(QUuid::createUuid(), std::forward<Args>(args)...);
        EXPECT_TRUE(context().save().ok());
        return item;
    }

    LocalTask* task() { return saved<LocalTask>(QStringLiteral("task"), std::nullopt); }

    int storedBlocks()
    {
        auto count = context().fetchCount<LocalTimeBlock>();
        return count ? *count : -1;
    }

    QStringList spans(const QList<LocalTimeBlock*>& blocks)
    {
        QStringList texts;
        for (const LocalTimeBlock* block : blocks) {
            texts.append(QStringLiteral("%1/%2 %3-%4")
                             .arg(block->blockIndex())
                             .arg(block->totalBlocks())
                             .arg(local(block->startDate()).mid(11), local(block->endDate()).mid(11)));
        }
        return texts;
    }

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
};

TEST_F(BlockSplit, BlockLengthsAreSnappedToQuarterHours)
{
    const struct
    {
        const char* name;
        qint64 spanSeconds;
        qint64 count;
        std::optional<qint64> blockMinutes;
        std::optional<SplitError> error;
    } cases[] = {
        { "an hour in two", 3600, 2, 30, {} },
        { "100 minutes in three end early", 6000, 3, 30, {} },
        { "50 minutes in two end late", 3000, 2, 30, {} },
        { "45 minutes in two", 2700, 2, 15, {} },
        { "46 minutes in two round up", 2760, 2, 30, {} },
        { "44:59 counts as 44", 2699, 2, 15, {} },
        { "16 minutes in two", 960, 2, 15, {} },
        { "15 minutes in two", 900, 2, {}, SplitError::durationTooSmall },
        { "24 minutes in three", 1440, 3, 15, {} },
        { "23 minutes in three", 1380, 3, {}, SplitError::durationTooSmall },
        { "32 minutes in four", 1920, 4, 15, {} },
        { "40 minutes in five", 2400, 5, 15, {} },
        { "39 minutes in five", 2340, 5, {}, SplitError::durationTooSmall },
        { "an empty span", 0, 2, {}, SplitError::durationTooSmall },
        { "a reversed span", -7200, 2, {}, SplitError::durationTooSmall },
        { "one block", 3600, 1, {}, SplitError::invalidBlockCount },
        { "six blocks", 3600, 6, {}, SplitError::invalidBlockCount },
        { "the count is checked first", 0, 0, {}, SplitError::invalidBlockCount },
    };
    for (const auto& c : cases) {
        LocalTask* item = task();
        const auto blocks = BlockSplitHandler(context()).splitBlock(
            item->localId(), QStringLiteral("task"), c.count, nine, nine.addSecs(c.spanSeconds));
        if (c.error) {
            ASSERT_FALSE(blocks) << c.name;
            EXPECT_EQ(blocks.error().reason, c.error) << c.name;
            EXPECT_EQ(blocks.error().message, SplitErrors::description(*c.error)) << c.name;
            EXPECT_TRUE(item->timeBlocks().isEmpty()) << c.name;
            continue;
        }
        ASSERT_TRUE(blocks) << c.name << ": " << blocks.error().message.toStdString();
        ASSERT_EQ(blocks->size(), c.count) << c.name;
        QDateTime expectedStart = nine;
        for (const LocalTimeBlock* block : *blocks) {
            EXPECT_EQ(block->startDate(), expectedStart) << c.name;
            EXPECT_EQ(block->startDate().secsTo(block->endDate()), *c.blockMinutes * 60) << c.name;
            expectedStart = block->endDate();
        }
    }
}

TEST_F(BlockSplit, SplitStoresEveryFieldAndAttachesTheBlocks)
{
    LocalGoal* goal = saved<LocalGoal>(QStringLiteral("goal"), std::nullopt);
    const QUuid goalId = goal->localId();
    const auto blocks = BlockSplitHandler(context()).splitBlock(
        goalId, QStringLiteral("Goal"), 2, nine, nine.addSecs(3600));
    ASSERT_TRUE(blocks) << blocks.error().message.toStdString();
    EXPECT_EQ(spans(*blocks), QStringList({ "1/2 09:00-09:30", "2/2 09:30-10:00" }));
    EXPECT_FALSE(context().hasChanges());

    reopen();
    auto stored = context().fetchUnique<LocalGoal>(goalId);
    ASSERT_TRUE(stored && *stored);
    const QList<LocalTimeBlock*> attached = (*stored)->timeBlocks();
    ASSERT_EQ(attached.size(), 2);
    for (const LocalTimeBlock* block : attached) {
        EXPECT_EQ(block->entityId(), goalId);
        EXPECT_EQ(block->entityType(), "Goal");
        EXPECT_EQ(block->updatedAt(), stamp);
        EXPECT_TRUE(block->pending());
        EXPECT_FALSE(block->localId().isNull());
    }
    EXPECT_NE(attached[0]->localId(), attached[1]->localId());
    // The split leaves the item's own dates and stamps alone.
    EXPECT_FALSE((*stored)->startDate());
}

TEST_F(BlockSplit, EveryKindOfItemTakesBlocksAndTheMergedSpan)
{
    const auto check = [&](PersistentModel* item, const QUuid& id, const char* type, auto read) {
        BlockSplitHandler handler(context());
        ASSERT_TRUE(handler.splitBlock(id, QString::fromLatin1(type), 2, nine, nine.addSecs(3600))) << type;
        EXPECT_EQ(read(item).first, 2) << type;
        ASSERT_TRUE(handler.mergeBlocks(id, QString::fromLatin1(type))) << type;
        EXPECT_EQ(read(item).first, 0) << type;
        EXPECT_EQ(read(item).second, nine) << type;
    };
    const auto facts = [](auto* typed) {
        return std::pair(typed->timeBlocks().size(), typed->startDate().value_or(QDateTime()));
    };
    const QUuid parent = QUuid::createUuid();
    LocalGoal* goal = saved<LocalGoal>(QStringLiteral("g"), std::nullopt);
    check(goal, goal->localId(), "goal", [&](auto*) { return facts(goal); });
    LocalTask* taskItem = task();
    check(taskItem, taskItem->localId(), "TASK", [&](auto*) { return facts(taskItem); });
    LocalEvent* event = saved<LocalEvent>(QStringLiteral("e"), std::nullopt, std::nullopt, std::nullopt);
    check(event, event->localId(), "event", [&](auto*) { return facts(event); });
    LocalAppointment* appointment
        = saved<LocalAppointment>(QStringLiteral("a"), std::nullopt, std::nullopt, std::nullopt);
    check(appointment, appointment->localId(), "appointment", [&](auto*) { return facts(appointment); });
    LocalOdyssey* odyssey = saved<LocalOdyssey>(QStringLiteral("o"), std::nullopt);
    check(odyssey, odyssey->localId(), "odyssey", [&](auto*) { return facts(odyssey); });
    EXPECT_EQ(odyssey->dueDate(), nine.addSecs(3600));
    LocalStep* goalStep = saved<LocalStep>(parent, QStringLiteral("s"), 1);
    check(goalStep, goalStep->localId(), "goal_step", [&](auto*) { return facts(goalStep); });
    LocalTaskStep* taskStep = saved<LocalTaskStep>(parent, QStringLiteral("s"), 1);
    check(taskStep, taskStep->localId(), "task_step", [&](auto*) { return facts(taskStep); });
    LocalEventStep* eventStep = saved<LocalEventStep>(parent, QStringLiteral("s"), 1);
    check(eventStep, eventStep->localId(), "Event_Step", [&](auto*) { return facts(eventStep); });
    LocalAppointmentStep* appointmentStep = saved<LocalAppointmentStep>(parent, QStringLiteral("s"), 1);
    check(appointmentStep, appointmentStep->localId(), "appointment_step",
        [&](auto*) { return facts(appointmentStep); });
}

TEST_F(BlockSplit, AnUnknownEntityTypeLeavesNothingBehind)
{
    LocalTask* item = task();
    const auto blocks = BlockSplitHandler(context()).splitBlock(
        item->localId(), QStringLiteral("habit"), 2, nine, nine.addSecs(3600));
    ASSERT_FALSE(blocks);
    EXPECT_EQ(blocks.error().reason, SplitError::entityNotFound);
    EXPECT_FALSE(context().hasChanges());
    // A later save of anything else writes no orphaned blocks.
    item->setTitle(QStringLiteral("renamed"));
    ASSERT_TRUE(context().save().ok());
    EXPECT_EQ(storedBlocks(), 0);
}

TEST_F(BlockSplit, BlocksOfAMissingItemAreSavedUnattached)
{
    const QUuid missing = QUuid::createUuid();
    BlockSplitHandler handler(context());
    ASSERT_TRUE(handler.splitBlock(missing, QStringLiteral("task"), 2, nine, nine.addSecs(3600)));
    EXPECT_FALSE(context().hasChanges());
    const auto found = handler.fetchBlocks(missing);
    ASSERT_TRUE(found);
    EXPECT_EQ(spans(*found), QStringList({ "1/2 09:00-09:30", "2/2 09:30-10:00" }));

    // Merging needs the item: nothing is written and the blocks stay.
    const auto merged = handler.mergeBlocks(missing, QStringLiteral("task"));
    ASSERT_FALSE(merged);
    EXPECT_EQ(merged.error().reason, SplitError::entityNotFound);
    EXPECT_EQ(storedBlocks(), 2);
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(BlockSplit, SplittingTwiceKeepsBothSetsAndMergeSpansThemAll)
{
    LocalTask* item = task();
    const QUuid id = item->localId();
    BlockSplitHandler handler(context());
    ASSERT_TRUE(handler.splitBlock(id, QStringLiteral("task"), 2, nine, nine.addSecs(3600)));
    ASSERT_TRUE(
        handler.splitBlock(id, QStringLiteral("task"), 3, nine.addSecs(4 * 3600), nine.addSecs(5 * 3600)));
    const auto blocks = handler.fetchBlocks(id);
    ASSERT_TRUE(blocks);
    QList<qint64> indexes;
    for (const LocalTimeBlock* block : *blocks)
        indexes.append(block->blockIndex());
    EXPECT_EQ(indexes, (QList<qint64> { 1, 1, 2, 2, 3 }));
    EXPECT_EQ(item->timeBlocks().size(), 5);

    Clock::setNow(stamp.addSecs(600));
    item->setPending(false);
    ASSERT_TRUE(context().save().ok());
    ASSERT_TRUE(handler.mergeBlocks(id, QStringLiteral("task")));
    EXPECT_FALSE(context().hasChanges());

    reopen();
    auto stored = context().fetchUnique<LocalTask>(id);
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->startDate(), nine);
    // Three quarter-hour blocks from 13:00: the last ends at 13:45.
    EXPECT_EQ((*stored)->targetDate(), nine.addSecs(4 * 3600 + 45 * 60));
    EXPECT_TRUE((*stored)->pending());
    EXPECT_EQ((*stored)->updatedAt(), stamp.addSecs(600));
    EXPECT_TRUE((*stored)->timeBlocks().isEmpty());
    EXPECT_EQ(storedBlocks(), 0);
}

TEST_F(BlockSplit, MergeAbsorbsGapsBetweenBlocks)
{
    LocalTask* item = task();
    const QUuid id = item->localId();
    BlockSplitHandler handler(context());
    ASSERT_TRUE(
        handler.splitBlock(id, QStringLiteral("task"), 2, at(2026, 3, 2, 14, 0), at(2026, 3, 2, 15, 0)));
    ASSERT_TRUE(handler.splitBlock(id, QStringLiteral("task"), 2, nine, nine.addSecs(3600)));
    ASSERT_TRUE(handler.mergeBlocks(id, QStringLiteral("task")));
    EXPECT_EQ(local(*item->startDate()), "2026-03-02 09:00");
    EXPECT_EQ(local(*item->targetDate()), "2026-03-02 15:00");
}

TEST_F(BlockSplit, MergingAStepSetsOnlyItsStart)
{
    LocalStep* step = saved<LocalStep>(QUuid::createUuid(), QStringLiteral("step"), 1);
    const QDateTime due = at(2026, 3, 9, 12, 0);
    step->setDueDate(due);
    step->setPending(false);
    ASSERT_TRUE(context().save().ok());
    BlockSplitHandler handler(context());
    ASSERT_TRUE(
        handler.splitBlock(step->localId(), QStringLiteral("goal_step"), 2, nine, nine.addSecs(3600)));
    Clock::setNow(stamp.addSecs(60));
    ASSERT_TRUE(handler.mergeBlocks(step->localId(), QStringLiteral("goal_step")));
    EXPECT_EQ(step->startDate(), nine);
    EXPECT_EQ(step->dueDate(), due);
    EXPECT_FALSE(step->pending());
    EXPECT_EQ(step->updatedAt(), stamp.addSecs(60));
}

TEST_F(BlockSplit, MergingNothingChangesNothing)
{
    LocalTask* item = task();
    BlockSplitHandler handler(context());
    EXPECT_TRUE(handler.mergeBlocks(item->localId(), QStringLiteral("task")));
    EXPECT_TRUE(handler.mergeBlocks(item->localId(), QStringLiteral("anything")));
    EXPECT_FALSE(context().hasChanges());
    EXPECT_FALSE(item->startDate());
}

TEST_F(BlockSplit, MergeWithAnUnknownTypeKeepsTheBlocks)
{
    LocalTask* item = task();
    BlockSplitHandler handler(context());
    ASSERT_TRUE(handler.splitBlock(item->localId(), QStringLiteral("task"), 2, nine, nine.addSecs(3600)));
    const auto merged = handler.mergeBlocks(item->localId(), QStringLiteral("tasks"));
    ASSERT_FALSE(merged);
    EXPECT_EQ(merged.error().message, "Entity not found");
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(item->timeBlocks().size(), 2);
    EXPECT_FALSE(item->startDate());
}

TEST(SplitErrorTest, DescriptionsAreTheUsersWords)
{
    EXPECT_EQ(
        SplitErrors::description(SplitError::invalidBlockCount), "Number of blocks must be between 2 and 5");
    EXPECT_EQ(SplitErrors::description(SplitError::invalidDuration), "Duration must be greater than 0");
    EXPECT_EQ(SplitErrors::description(SplitError::durationTooSmall),
        "Duration is too small to split into the requested number of blocks (minimum 15 minutes per block)");
    EXPECT_EQ(SplitErrors::description(SplitError::entityNotFound), "Entity not found");
}

} // namespace
