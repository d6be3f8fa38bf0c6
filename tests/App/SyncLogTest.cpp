#include "EveryDomainDevice.h"

#include "Support/QtPrinters.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

// What the log says at its default level: nothing for a sync that found
// nothing to do, and, for what matters, the kind and id of the row: a
// deletion the pull applied, a local change another device's later edit
// replaced. The routine lines are still there for whoever asks for them.
namespace {

class SyncLogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        a.signIn(account);
        b.signIn(account);
        a.context().create<LocalGoal>(goalId, QStringLiteral("Home"), std::nullopt);
        a.context().create<LocalStep>(stepId, goalId, QStringLiteral("Sweep"), 1);
        a.save();
        a.syncNow();
        b.syncNow();
        ASSERT_NE(b.context().fetchUnique<LocalStep>(stepId).value(), nullptr);
    }
    void TearDown() override { Clock::reset(); }

    const TestAccount account = TestAccount::create();
    EveryDomainDevice a;
    EveryDomainDevice b;
    const QUuid goalId = QUuid::createUuid();
    const QUuid stepId = QUuid::createUuid();
};

TEST_F(SyncLogTest, AQuietSyncOfEveryDomainWritesNothingUnlessAsked)
{
    LogCapture shown(Log::Detail::Default);
    b.syncNow();
    EXPECT_EQ(shown.lines(), QStringList {});

    LogCapture detail(Log::Detail::Debug);
    b.syncNow();
    EXPECT_TRUE(detail.contains(QStringLiteral("Second PULL skipped: the push sent nothing")))
        << "the routine lines are at the debug level";
}

TEST_F(SyncLogTest, APulledDeletionIsNamedByKindAndId)
{
    a.context().remove(a.context().fetchUnique<LocalStep>(stepId).value());
    a.save();
    a.syncNow();
    LogCapture shown(Log::Detail::Default);
    b.syncNow();
    EXPECT_EQ(b.context().fetchUnique<LocalStep>(stepId).value(), nullptr);
    EXPECT_EQ(shown.lines(),
        QStringList { QStringLiteral("[Sync] 🗑️ step %1: deleted on the server, removed here")
                          .arg(uuidText(stepId)) });
}

TEST_F(SyncLogTest, AnUnsentChangeALaterEditReplacedIsNamedByKindAndId)
{
    LocalStep* mine = b.context().fetchUnique<LocalStep>(stepId).value();
    mine->setTitle(QStringLiteral("Sweep the hall"));
    mine->setUpdatedAt(Clock::now());
    b.save();
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(30));
    LocalStep* theirs = a.context().fetchUnique<LocalStep>(stepId).value();
    theirs->setTitle(QStringLiteral("Sweep the yard"));
    theirs->setUpdatedAt(Clock::now());
    a.save();
    a.syncNow();
    Clock::reset();

    LogCapture shown(Log::Detail::Default);
    b.syncNow();
    EXPECT_EQ(b.context().fetchUnique<LocalStep>(stepId).value()->title(), QStringLiteral("Sweep the yard"));
    EXPECT_TRUE(
        shown.contains(QStringLiteral("step %1: a later change on the server replaces unsent local changes")
                           .arg(uuidText(stepId))))
        << shown.lines().join('\n').toStdString();
}

} // namespace
