#include "Sync/ItemSyncTestSupport.h"

#include "Support/FakeTimerControl.h"
#include "Support/TestBackend.h"

#include "Veyrune/MenuBar/State/MenuBarState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Sync/TimeBlockSyncDomain.h"

#include <gtest/gtest.h>

// What the tray's dropdown does to a schedule reaches the user's other
// device: the finished goal's running block shortened, its later block
// deleted, and the task Make Me Productive moved to now.
namespace {

class PlanningDevice : public ItemSyncDevice
{
public:
    PlanningDevice() { registry().add(std::make_shared<TimeBlockSyncDomain>()); }

    // One of two parts: the server keeps only blocks of a split.
    LocalTimeBlock* block(
        const QUuid& owner, const char* type, qint64 fromMinutes, qint64 toMinutes, int index)
    {
        const QDateTime now = Clock::now();
        return context().create<LocalTimeBlock>(QUuid::createUuid(), owner, QString::fromLatin1(type),
            now.addSecs(fromMinutes * 60), now.addSecs(toMinutes * 60), index, 2, now, true);
    }
};

TEST(MenuBarRoad, ShortenedDeletedAndMovedBlocksReachTheOtherDevice)
{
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
    NotificationCenter notifications;
    MenuBarState state(a.context(), timers, notifications);
    const std::optional<CurrentEntity> current = state.currentEntity();
    ASSERT_TRUE(current);
    ASSERT_TRUE(state.markComplete(*current).ok());
    const QDateTime finishedAt = a.find<LocalTimeBlock>(running)->endDate();
    // Past the finished block's last moment, nothing is scheduled: the task moves to now.
    Clock::setNow(finishedAt.addSecs(1));
    const MenuBarState::Productive productive = state.makeMeProductive();
    Clock::reset();
    ASSERT_EQ(productive.outcome, MenuBarState::Productive::Outcome::moved) << productive.error.toStdString();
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

} // namespace
