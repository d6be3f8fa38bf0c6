#include "ItemSyncTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

#include <array>

// Two devices of one account against the real backend, where one device's
// clock is wrong: an hour ahead or behind all along (a dual-boot machine
// keeping local time in its hardware clock), or set anew while it was
// offline. Its offline edit of a goal and a task carries the server's time of
// its making, so it neither beats a real later edit of the other device nor
// loses to a real earlier one.
namespace {

constexpr qint64 Hour = 3'600'000;

class WrongClockRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.signIn(account);
        b.signIn(account);
    }
    void TearDown() override { Clock::reset(); }

    // A's goal and task, on both devices, made a minute ago while every
    // clock was right.
    void shareFromA()
    {
        Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(-60));
        goalId = QUuid::createUuid();
        taskId = QUuid::createUuid();
        a.context().insert(std::make_unique<LocalGoal>(goalId, QStringLiteral("Goal"), std::nullopt));
        a.context().insert(std::make_unique<LocalTask>(taskId, QStringLiteral("Task"), std::nullopt));
        ASSERT_TRUE(a.context().save().ok());
        Clock::reset();
        a.syncNow();
        b.syncNow();
        ASSERT_NE(b.find<LocalTask>(taskId), nullptr);
    }

    // Renames both, stamped `when`.
    static void rename(ItemSyncDevice& device, const QUuid& goalId, const QUuid& taskId, const QString& title,
        const QDateTime& when)
    {
        LocalGoal* goal = device.find<LocalGoal>(goalId);
        LocalTask* task = device.find<LocalTask>(taskId);
        ASSERT_TRUE(goal && task);
        goal->setTitle(title);
        goal->setUpdatedAt(when);
        goal->setPending(true);
        task->setTitle(title);
        task->setUpdatedAt(when);
        task->setPending(true);
        ASSERT_TRUE(device.context().save().ok());
    }

    // B's edit, stamped by the program's clock as every edit of the screens is.
    void renameOnB(const QString& title) { rename(b, goalId, taskId, title, Clock::now()); }
    // A's clock is right; its edit is ten seconds from now, before or after.
    void renameOnA(const QString& title, int seconds)
    {
        rename(a, goalId, taskId, title, QDateTime::currentDateTimeUtc().addSecs(seconds));
    }

    const TestAccount account = TestAccount::create();
    ItemSyncDevice a;
    ItemSyncDevice b;
    QUuid goalId;
    QUuid taskId;
};

TEST_F(WrongClockRoadTest, AnOfflineEditKeepsTheServersTimeOfItsMaking)
{
    struct Case
    {
        const char* name;
        // How far B's clock is off while it syncs, and how far it is set anew
        // once B is offline.
        qint64 off;
        qint64 setWhileOffline;
        // Whether B's edit is the later one in real time.
        bool bIsLater;
    };
    const Case cases[] = {
        { "an hour ahead, an older edit", Hour, 0, false },
        { "an hour behind, a later edit", -Hour, 0, true },
        { "set two hours ahead offline, an older edit", 0, 2 * Hour, false },
        { "set two hours back offline, a later edit", 0, -2 * Hour, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shareFromA();
        LogCapture log;
        Clock::setDeviceSkew(c.off);
        b.syncNow();
        EXPECT_NEAR(Clock::serverOffset(), -c.off, 2000) << "learned from the answers";
        EXPECT_EQ(log.contains(QStringLiteral("edits carry the server's time")), c.off != 0);
        // Offline from here: B syncs again only at the end.
        Clock::stepDeviceClock(c.setWhileOffline);
        if (c.bIsLater)
            renameOnA(QStringLiteral("From A"), -10);
        renameOnB(QStringLiteral("From B"));
        if (!c.bIsLater)
            renameOnA(QStringLiteral("From A"), 10);
        a.syncNow();
        b.syncNow();
        a.syncNow();

        const QString later = c.bIsLater ? QStringLiteral("From B") : QStringLiteral("From A");
        for (ItemSyncDevice* device : { &a, &b }) {
            SCOPED_TRACE(device == &a ? "A" : "B");
            EXPECT_EQ(device->find<LocalGoal>(goalId)->title(), later);
            EXPECT_EQ(device->find<LocalTask>(taskId)->title(), later);
            EXPECT_TRUE(runToEnd(device->service().unsentChanges()).isEmpty());
        }
        EXPECT_EQ(a.serverRow(QStringLiteral("goals"), goalId).value("title").toString(), later);
        EXPECT_EQ(a.serverRow(QStringLiteral("tasks"), taskId).value("title").toString(), later);
    }
}

// What the answers taught is kept in the store: a program started again
// offline corrects its first edit.
TEST_F(WrongClockRoadTest, TheLearnedOffsetIsKeptInTheStore)
{
    Clock::setDeviceSkew(Hour);
    b.syncNow();
    ASSERT_TRUE(b.context().save().ok());
    Clock::reset();
    Clock::setDeviceSkew(Hour);
    b.reopenStore();
    EXPECT_NEAR(Clock::now().toMSecsSinceEpoch(), QDateTime::currentMSecsSinceEpoch(), 2000);
}

// The device's clock set ten minutes on or back while the program was
// closed, the machine running on: the next start finds the step against the
// time since boot kept in the store, and B's offline edit still carries the
// server's time of its making, whichever device syncs first.
TEST_F(WrongClockRoadTest, AClockSetWhileTheProgramWasClosedIsTakenOut)
{
    constexpr qint64 TenMinutes = 600'000;
    struct Case
    {
        const char* name;
        qint64 setWhileClosed;
        bool bIsLater;
        bool bSyncsFirst;
    };
    const Case cases[] = {
        { "set on, an older edit, A syncs first", TenMinutes, false, false },
        { "set on, an older edit, B syncs first", TenMinutes, false, true },
        { "set back, a later edit, A syncs first", -TenMinutes, true, false },
        { "set back, a later edit, B syncs first", -TenMinutes, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shareFromA();
        b.syncNow();
        b.save();
        // The program ends; the clock is set; the program starts again, offline.
        Clock::reset();
        Clock::setDeviceSkew(c.setWhileClosed);
        LogCapture log;
        b.reopenStore();
        EXPECT_NEAR(Clock::now().toMSecsSinceEpoch(), QDateTime::currentMSecsSinceEpoch(), 2000)
            << "the step is taken out at the start";
        EXPECT_TRUE(log.contains(QStringLiteral("while the program was closed")));
        if (c.bIsLater)
            renameOnA(QStringLiteral("From A"), -10);
        renameOnB(QStringLiteral("From B"));
        if (!c.bIsLater)
            renameOnA(QStringLiteral("From A"), 10);
        for (ItemSyncDevice* device : c.bSyncsFirst ? std::array { &b, &a, &b } : std::array { &a, &b, &a })
            device->syncNow();

        const QString later = c.bIsLater ? QStringLiteral("From B") : QStringLiteral("From A");
        for (ItemSyncDevice* device : { &a, &b }) {
            SCOPED_TRACE(device == &a ? "A" : "B");
            EXPECT_EQ(device->find<LocalGoal>(goalId)->title(), later);
            EXPECT_EQ(device->find<LocalTask>(taskId)->title(), later);
        }
        EXPECT_EQ(a.serverRow(QStringLiteral("goals"), goalId).value("title").toString(), later);
        Clock::reset();
    }
}

// After a restart the time since boot starts anew and says nothing of the
// time the machine was off: a clock set then cannot be told from a right one,
// and the kept offset is taken as just learned until the first answer.
TEST_F(WrongClockRoadTest, AfterARestartTheFirstAnswerCorrectsAClockSetMeanwhile)
{
    constexpr qint64 TenMinutes = 600'000;
    b.syncNow();
    b.save();
    Clock::reset();
    Clock::restartMachine();
    Clock::setDeviceSkew(TenMinutes);
    b.reopenStore();
    EXPECT_NEAR(Clock::now().toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch(), TenMinutes, 2000)
        << "nothing tells the step before an answer";
    b.syncNow();
    EXPECT_NEAR(Clock::now().toMSecsSinceEpoch(), QDateTime::currentMSecsSinceEpoch(), 2000);
}

} // namespace
