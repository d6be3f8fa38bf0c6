#include "Support/StoreFixture.h"

#include "Veyrune/MenuBar/State/MoveToNow.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Log.h"

namespace {

class MoveToNowTest : public StoreFixture
{
protected:
    template <typename M>
    M* item(const char* title)
    {
        M* made = context().create<M>(QUuid::createUuid(), QString::fromLatin1(title), std::nullopt);
        EXPECT_TRUE(context().save().ok());
        return made;
    }

    static ProductiveCandidate candidate(const QUuid& id, const char* type, qint64 minutes)
    {
        ProductiveCandidate made;
        made.id = id;
        made.type = QString::fromLatin1(type);
        made.title = QStringLiteral("work");
        made.durationMinutes = minutes;
        return made;
    }
};

TEST_F(MoveToNowTest, ANewBlockIsOneOfOneAndTheItemFollows)
{
    LocalTask* task = item<LocalTask>("Write");
    QStringList lines;
    Log::setSink([&lines](const QString& line) { lines.append(line); });
    const bool moved = moveToNow(context(), candidate(task->localId(), "task", 45), now).ok();
    Log::setSink({});
    ASSERT_TRUE(moved);
    // A move's steps carry the mark of finding the user something to do now.
    EXPECT_EQ(lines.filter(QStringLiteral("Moving 'work'")),
        QStringList { QStringLiteral("[MakeMeProductive] 🎯 Moving 'work' to NOW (45 min)") });
    EXPECT_EQ(lines.filter(QStringLiteral("Creating new time block")),
        QStringList { QStringLiteral("[MakeMeProductive] 🎯 Creating new time block for entity") });
    ASSERT_EQ(task->timeBlocks().size(), 1);
    const LocalTimeBlock* block = task->timeBlocks().first();
    EXPECT_EQ(block->blockIndex(), 1);
    EXPECT_EQ(block->totalBlocks(), 1);
    EXPECT_EQ(block->startDate(), now);
    EXPECT_EQ(block->endDate(), now.addSecs(45 * 60));
    EXPECT_TRUE(block->pending());
    EXPECT_EQ(task->startDate(), now);
    EXPECT_EQ(task->targetDate(), now.addSecs(45 * 60));
    EXPECT_TRUE(task->pending());
}

TEST_F(MoveToNowTest, AnExistingBlockMovesAndKeepsItsPart)
{
    LocalGoal* goal = item<LocalGoal>("Read");
    auto* block = context().create<LocalTimeBlock>(QUuid::createUuid(), goal->localId(),
        QStringLiteral("goal"), now.addSecs(7200), now.addSecs(9000), 2, 3, now.addDays(-1), false);
    goal->setTimeBlocks({ block });
    ASSERT_TRUE(context().save().ok());
    ProductiveCandidate chosen = candidate(goal->localId(), "goal", 30);
    chosen.timeBlock = TimeBlockRow { block->localId(), goal->localId(), QStringLiteral("goal"),
        block->startDate(), block->endDate(), block->updatedAt() };
    ASSERT_TRUE(moveToNow(context(), chosen, now).ok());
    EXPECT_EQ(goal->timeBlocks().size(), 1);
    EXPECT_EQ(block->startDate(), now);
    EXPECT_EQ(block->endDate(), now.addSecs(1800));
    EXPECT_EQ(block->blockIndex(), 2);
    EXPECT_TRUE(block->pending());
}

TEST_F(MoveToNowTest, RefusesWhatCannotBeMoved)
{
    LocalTask* deleted = item<LocalTask>("Gone");
    deleted->setDeletedAt(now);
    LocalTask* done = item<LocalTask>("Done");
    done->setCompletedAt(now);
    LocalTask* open = item<LocalTask>("Open");
    ASSERT_TRUE(context().save().ok());
    struct Case
    {
        const char* name;
        ProductiveCandidate candidate;
    };
    const Case cases[] = {
        { "deleted meanwhile", candidate(deleted->localId(), "task", 30) },
        { "completed meanwhile", candidate(done->localId(), "task", 30) },
        { "no longer in the store", candidate(QUuid::createUuid(), "task", 30) },
        { "no length", candidate(open->localId(), "task", 0) },
        { "negative length", candidate(open->localId(), "task", -5) },
        { "length overflows", candidate(open->localId(), "task", std::numeric_limits<qint64>::max() / 2) },
        { "not a goal or task", candidate(open->localId(), "event", 30) },
    };
    for (const Case& c : cases)
        EXPECT_FALSE(moveToNow(context(), c.candidate, now).ok()) << c.name;
    auto blocks = context().fetchCount<LocalTimeBlock>();
    EXPECT_EQ(blocks ? *blocks : -1, 0);
    EXPECT_FALSE(open->pending() && open->startDate() == now);
}

} // namespace
