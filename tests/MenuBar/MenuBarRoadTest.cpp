#include "Sync/ItemSyncTestSupport.h"

#include "Support/FakeTimerControl.h"
#include "Support/TestBackend.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/MenuBar/State/MenuBarState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/Domains/TimeBlock/TimeBlockSyncDomain.h"
#include "Veyrune/Sync/TimeBlockCleanup.h"

#include <gtest/gtest.h>

#include <algorithm>

// What the tray's dropdown does to a schedule reaches the user's other
// device: the finished goal's running block shortened, its later block
// deleted, and the task Make Me Productive moved to now; a task it gives its
// first block keeps it through the sync and the next start.
namespace {

class PlanningDevice : public ItemSyncDevice
{
public:
    PlanningDevice() { registry().add(std::make_shared<TimeBlockSyncDomain>()); }

    // One of two parts of a split.
    LocalTimeBlock* block(
        const QUuid& owner, const char* type, qint64 fromMinutes, qint64 toMinutes, int index)
    {
        const QDateTime now = Clock::now();
        return context().create<LocalTimeBlock>(QUuid::createUuid(), owner, QString::fromLatin1(type),
            now.addSecs(fromMinutes * 60), now.addSecs(toMinutes * 60), index, 2, now, true);
    }
};

// Make Me Productive fills the rest of the local day: late in the evening a
// task of twenty minutes no longer fits and the road would end there. The
// clock stands at ten in the morning (or earlier, never ahead of the server).
struct DaytimeClock
{
    DaytimeClock()
    {
        const QDateTime real = QDateTime::currentDateTime();
        Clock::setNow(std::min(real, QDateTime(real.date(), QTime(10, 0))));
    }
    ~DaytimeClock() { Clock::reset(); }
};

TEST(MenuBarRoad, ShortenedDeletedAndMovedBlocksReachTheOtherDevice)
{
    const DaytimeClock daytime;
    const TestAccount account = TestAccount::create();
    PlanningDevice a;
    PlanningDevice b;
    a.signIn(account);
    b.signIn(account);

    auto* goal = a.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Draft"), std::nullopt);
    const QUuid running = a.block(goal->localId(), "goal", -30, 30, 1)->localId();
    const QUuid later = a.block(goal->localId(), "goal", 120, 180, 2)->localId();
    auto* task
        = a.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Call the bank"), std::nullopt);
    task->setPriority(1);
    const QUuid tomorrow = a.block(task->localId(), "task", 24 * 60, 24 * 60 + 20, 1)->localId();
    a.block(task->localId(), "task", 48 * 60, 48 * 60 + 20, 2);
    a.save();
    a.syncNow();
    b.syncNow();
    ASSERT_TRUE(b.find<LocalTimeBlock>(later));

    FakeTimerControl timers;
    AppNotices notifications;
    MenuBarState state(
        StoreWrite(a.context(), QStringLiteral("[MenuBar]"), AfterSave::NextSync), timers, notifications);
    const std::optional<CurrentEntity> current = state.currentEntity();
    ASSERT_TRUE(current);
    ASSERT_TRUE(state.markComplete(*current).ok());
    const QDateTime finishedAt = a.find<LocalTimeBlock>(running)->endDate();
    // Past the finished block's last moment, nothing is scheduled: the task moves to now.
    Clock::setNow(finishedAt.addSecs(1));
    const ProductiveState::Answer productive = state.productive().makeMeProductive();
    ASSERT_EQ(productive.outcome, ProductiveState::Answer::Outcome::moved) << productive.error.toStdString();
    a.syncNow();
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());

    b.syncNow();
    const LocalTimeBlock* shortened = b.find<LocalTimeBlock>(running);
    ASSERT_TRUE(shortened);
    EXPECT_EQ(shortened->endDate(), serverTime(finishedAt));
    EXPECT_FALSE(b.find<LocalTimeBlock>(later)) << "the later block is gone on the other device too";
    const LocalTimeBlock* moved = b.find<LocalTimeBlock>(tomorrow);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->startDate(), serverTime(finishedAt.addSecs(1)));
    EXPECT_EQ(moved->endDate(), serverTime(finishedAt.addSecs(1 + 20 * 60)));
    const LocalGoal* done = b.find<LocalGoal>(goal->localId());
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status(), "done");
}

TEST(MenuBarRoad, TheBlockMakeMeProductiveGivesATaskLastsThroughTheSyncAndTheNextStart)
{
    const DaytimeClock daytime;
    const TestAccount account = TestAccount::create();
    PlanningDevice a;
    PlanningDevice b;
    a.signIn(account);
    b.signIn(account);
    auto* task
        = a.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Call the bank"), std::nullopt);
    task->setPriority(1);
    task->setTargetDurationValue(20);
    task->setTargetDurationUnit(QStringLiteral("minutes"));
    // Planned for tomorrow by its own dates, with no block yet.
    task->setStartDate(Clock::now().addDays(1));
    const QUuid taskId = task->localId();
    a.save();
    a.syncNow();

    {
        FakeTimerControl timers;
        AppNotices notifications;
        MenuBarState state(
            StoreWrite(a.context(), QStringLiteral("[MenuBar]"), AfterSave::NextSync), timers, notifications);
        const ProductiveState::Answer productive = state.productive().makeMeProductive();
        ASSERT_EQ(productive.outcome, ProductiveState::Answer::Outcome::moved)
            << productive.error.toStdString();
    }
    const QList<LocalTimeBlock*> made = a.find<LocalTask>(taskId)->timeBlocks();
    ASSERT_EQ(made.size(), 1);
    const QUuid blockId = made.first()->localId();
    const QDateTime start = made.first()->startDate();
    a.syncNow();
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty()) << "nothing is held back";

    // The next start: the clean-up runs before the first sync.
    a.reopenStore();
    runToEnd(TimeBlockCleanup::cleanupInvalidTimeBlocks(a.context(), a.client()));
    a.syncNow();
    ASSERT_TRUE(a.find<LocalTimeBlock>(blockId)) << "the clean-up keeps a block of one part";

    b.syncNow();
    const LocalTimeBlock* arrived = b.find<LocalTimeBlock>(blockId);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->blockIndex(), 1);
    EXPECT_EQ(arrived->totalBlocks(), 1);
    EXPECT_EQ(arrived->startDate(), serverTime(start));
    EXPECT_EQ(arrived->endDate(), serverTime(start.addSecs(20 * 60)));
    const LocalTask* there = b.find<LocalTask>(taskId);
    ASSERT_TRUE(there);
    ASSERT_EQ(there->timeBlocks().size(), 1);
    EXPECT_EQ(there->timeBlocks().first()->localId(), blockId);

    FakeTimerControl timers;
    AppNotices notifications;
    const MenuBarState other(
        StoreWrite(b.context(), QStringLiteral("[MenuBar]"), AfterSave::NextSync), timers, notifications);
    Clock::setNow(start.addSecs(60));
    const std::optional<CurrentEntity> current = other.currentEntity();
    Clock::reset();
    ASSERT_TRUE(current) << "the other device's dropdown shows the task as current";
    EXPECT_EQ(current->id, taskId);
}

} // namespace
