#include "GoalSyncTestSupport.h"
#include "ItemSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

// An incremental pull first asks the server which of its tables changed since
// the watermark, and sends only the reads of those; what another device
// changed arrives all the same.
namespace {

// The reads the answer may hold back: every incremental read of the goal domain.
const char* const HeldBackReads[] = { "/rest/v1/goals?", "/rest/v1/goal_steps?", "/rest/v1/categories?",
    "/rest/v1/tags?", "/rest/v1/entity_type_colors?", "/rest/v1/goal_tags?", "/rest/v1/goal_categories?",
    "/rest/v1/timer_sessions?", "/rest/v1/goal_notifications?", "/rest/v1/goal_notes?",
    "/rest/v1/participant_progress?", "/rest/v1/participant_settings?",
    "/rest/v1/v_goal_partners_detailed?" };

// Two devices of one account; the first syncs through a proxy that notes
// every request line and fails those that start with `failing`.
template <typename Device>
class TwoDevices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.signIn(account);
        b.signIn(account);
        proxy.setRule([this](const QByteArray& requestLine) {
            seen.append(requestLine);
            return failing && requestLine.startsWith(failing) ? LoopbackProxy::Mode::Answer500
                                                              : LoopbackProxy::Mode::Forward;
        });
    }
    void TearDown() override { Clock::reset(); }

    // Syncs the first device until one sync is `quiet`, with `seen` holding
    // that sync's requests.
    template <typename Quiet>
    bool syncUntilQuiet(Quiet quiet)
    {
        return ::syncUntilQuiet([&] {
            seen.clear();
            a.syncNow();
            return quiet();
        });
    }

    bool sent(const char* start) const
    {
        for (const QByteArray& line : seen) {
            if (line.startsWith(start))
                return true;
        }
        return false;
    }

    const TestAccount account = TestAccount::create();
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    Device a { proxy.url() };
    Device b;
    QList<QByteArray> seen;
    const char* failing = nullptr;
};

class ChangedReadsTest : public TwoDevices<GoalSyncDevice>
{
protected:
    static constexpr const char* Question = "POST /rest/v1/rpc/sync_changes";

    LocalGoal* syncedGoal()
    {
        auto* goal = b.context().insert(
            std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Garden"), std::nullopt));
        auto* step = b.context().insert(
            std::make_unique<LocalStep>(QUuid::createUuid(), goal->localId(), QStringLiteral("Dig"), 1));
        step->setGoal(goal);
        // Changed a minute before the goal: outside the window a pull reads again.
        b.context().insert(std::make_unique<LocalTag>(
            tagId, QStringLiteral("focus"), std::nullopt, account.userId, Clock::now().addSecs(-60)));
        EXPECT_TRUE(b.context().save().ok());
        b.syncNow();
        a.syncNow();
        EXPECT_NE(a.find<LocalGoal>(goal->localId()), nullptr);
        return goal;
    }

    QList<QByteArray> readsSent() const
    {
        QList<QByteArray> reads;
        for (const QByteArray& line : seen) {
            if (line.startsWith("GET "))
                reads.append(line);
        }
        return reads;
    }

    bool sentReadOf(const char* path) const
    {
        for (const QByteArray& line : readsSent()) {
            if (line.contains(path))
                return true;
        }
        return false;
    }

    const QUuid tagId = QUuid::createUuid();
};

TEST_F(ChangedReadsTest, AQuietSyncAsksOnceAndReadsNothingElse)
{
    syncedGoal();
    EXPECT_TRUE(syncUntilQuiet([this] { return readsSent().isEmpty(); }))
        << readsSent().join('\n').toStdString();
    EXPECT_EQ(seen.count("POST /rest/v1/rpc/sync_changes HTTP/1.1"), 1) << seen.join('\n').toStdString();
}

// What another device changes in each held-back read arrives with the next sync.
TEST_F(ChangedReadsTest, WhatAnotherDeviceChangedArrivesThroughTheAnswer)
{
    LocalGoal* goal = syncedGoal();
    const QUuid goalId = goal->localId();
    const QUuid stepId = b.all<LocalStep>().first()->localId();
    const QUuid categoryId = QUuid::createUuid();
    struct Case
    {
        const char* name;
        std::function<void()> changeOnB;
        std::function<bool()> arrivedOnA;
    };
    const Case cases[] = {
        { "a tag renamed",
            [&] {
                b.find<LocalTag>(tagId)->setName(QStringLiteral("deep focus"));
                b.find<LocalTag>(tagId)->setUpdatedAt(Clock::now());
            },
            [&] { return a.find<LocalTag>(tagId)->name() == u"deep focus"; } },
        { "a category added",
            [&] {
                b.context().insert(std::make_unique<LocalCategory>(
                    categoryId, QStringLiteral("Home"), QStringLiteral("#112233"), Clock::now()));
            },
            [&] { return a.find<LocalCategory>(categoryId) != nullptr; } },
        { "a goal tagged",
            [&] { b.context().insert(std::make_unique<LocalGoalTag>(goalId, tagId, Clock::now())); },
            [&] {
                for (const LocalGoalTag* link : a.all<LocalGoalTag>()) {
                    if (link->goalId() == goalId && link->tagId() == tagId)
                        return true;
                }
                return false;
            } },
        { "a step deleted", [&] { b.context().remove(b.find<LocalStep>(stepId)); },
            [&] { return a.find<LocalStep>(stepId) == nullptr; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.changeOnB();
        ASSERT_TRUE(b.context().save().ok());
        b.syncNow();
        a.syncNow();
        EXPECT_TRUE(c.arrivedOnA());
    }
}

// A change of a few of the user's own rows comes inside the answer, so the
// sync sends no read of them; a larger one is read as before. Either way the
// rows arrive whole: a value cleared, a time with its fraction of a second.
TEST_F(ChangedReadsTest, TheAnswerCarriesTheRowsOfASmallChange)
{
    const QUuid first = syncedGoal()->localId();
    struct Case
    {
        const char* name;
        int goals;
        bool goalsRead;
    };
    const Case cases[] = { { "one goal edited", 1, false }, { "many goals added", 30, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime edited = Clock::now().addMSecs(123);
        LocalGoal* goal = b.find<LocalGoal>(first);
        goal->setTitle(QStringLiteral("Garden, %1").arg(c.name));
        goal->setDesc(std::nullopt);
        goal->setPriority(4);
        goal->setUpdatedAt(edited);
        for (int added = 1; added < c.goals; ++added)
            b.context().insert(std::make_unique<LocalGoal>(
                QUuid::createUuid(), QStringLiteral("Added %1").arg(added), QStringLiteral("new")));
        ASSERT_TRUE(b.context().save().ok());
        b.syncNow();

        seen.clear();
        a.syncNow();
        EXPECT_EQ(sentReadOf("/rest/v1/goals?"), c.goalsRead) << readsSent().join('\n').toStdString();
        const LocalGoal* arrived = a.find<LocalGoal>(first);
        ASSERT_NE(arrived, nullptr);
        EXPECT_EQ(arrived->title(), goal->title());
        EXPECT_EQ(arrived->desc(), std::nullopt);
        EXPECT_EQ(arrived->priority(), 4);
        EXPECT_EQ(arrived->updatedAt(), edited);
        EXPECT_EQ(a.all<LocalGoal>().size(), b.all<LocalGoal>().size());
    }
}

TEST_F(ChangedReadsTest, WithoutAnAnswerEveryReadGoesOut)
{
    syncedGoal();
    b.find<LocalTag>(tagId)->setName(QStringLiteral("deep focus"));
    b.find<LocalTag>(tagId)->setUpdatedAt(Clock::now());
    ASSERT_TRUE(b.context().save().ok());
    b.syncNow();

    failing = Question;
    seen.clear();
    a.syncNow();
    for (const char* held : HeldBackReads) {
        EXPECT_TRUE(sentReadOf(held)) << held;
    }
    EXPECT_EQ(a.find<LocalTag>(tagId)->name(), "deep focus");
}

// The answer is the caller's: rows only another account may read never make
// it say that something changed.
TEST_F(ChangedReadsTest, TheAnswerCoversOnlyWhatTheCallerMayRead)
{
    syncedGoal();
    const auto answer = [&](GoalSyncDevice& device, const QUuid& userId, const QJsonValue& since) {
        auto asked = runToEnd(device.client().rpc(QStringLiteral("sync_changes"),
            QJsonObject { { "p_since", since }, { "p_user_id", uuidText(userId) } }));
        EXPECT_TRUE(asked.ok());
        return asked.ok() ? asked->toObject() : QJsonObject {};
    };
    const QJsonValue since = answer(b, account.userId, QJsonValue()).value(QLatin1StringView("horizon"));
    ASSERT_TRUE(since.isDouble());
    const TestAccount other = TestAccount::create();
    GoalSyncDevice stranger;
    stranger.signIn(other);
    auto* goal = stranger.context().insert(
        std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Theirs"), std::nullopt));
    const QUuid theirTag = QUuid::createUuid();
    stranger.context().insert(std::make_unique<LocalTag>(
        theirTag, QStringLiteral("theirs"), std::nullopt, other.userId, Clock::now()));
    stranger.context().insert(std::make_unique<LocalGoalTag>(goal->localId(), theirTag, Clock::now()));
    auto* step = stranger.context().insert(
        std::make_unique<LocalStep>(QUuid::createUuid(), goal->localId(), QStringLiteral("Theirs"), 1));
    step->setGoal(goal);
    ASSERT_TRUE(stranger.context().save().ok());
    stranger.syncNow();
    stranger.context().remove(step);
    ASSERT_TRUE(stranger.context().save().ok());
    stranger.syncNow();

    const QJsonObject theirs = answer(stranger, other.userId, since);
    const QJsonObject mine = answer(b, account.userId, since);
    for (const char* read : { "goals", "tags", "goal_tags", "goal_steps" }) {
        SCOPED_TRACE(read);
        EXPECT_TRUE(theirs.value(QLatin1StringView(read)).toBool()) << "the owner is told";
        EXPECT_EQ(mine.value(QLatin1StringView(read)), QJsonValue(false)) << "another account is not";
    }
    const QJsonObject posing = answer(b, other.userId, since);
    EXPECT_EQ(posing.value(QLatin1StringView("tags")), QJsonValue(false))
        << "naming another account's id shows nothing of it";
}

// The tasks' and habits' whole reads of the user's rows go out only when the
// question finds that their table changed since the watermark, and their
// lists of partner links only when the user holds a live one: a quiet sync
// of a device holding both sends none of them, and what another device
// changes still arrives, also after such a read failed once.
class ItemChangedReadsTest : public TwoDevices<ItemSyncDevice>
{
protected:
    // The whole reads the answer may hold back, as their request lines begin.
    static constexpr const char* HeldBackReads[]
        = { "GET /rest/v1/tasks?select=*&user_id=", "GET /rest/v1/habits?select=*&user_id=",
              "GET /rest/v1/habit_logs?select=*&user_id=eq.", "GET /rest/v1/participant_habit_settings?",
              "GET /rest/v1/v_task_partners_detailed?", "GET /rest/v1/v_habit_partners_detailed?" };

    void SetUp() override
    {
        TwoDevices::SetUp();
        auto* task = b.context().insert(
            std::make_unique<LocalTask>(taskId, QStringLiteral("File taxes"), std::nullopt));
        task->setUpdatedAt(Clock::now());
        b.context().insert(std::make_unique<LocalHabit>(
            habitId, QStringLiteral("Read"), QStringLiteral("Ten pages"), HabitType::positive));
        auto* log = b.context().insert(
            std::make_unique<LocalHabitLog>(QUuid::createUuid(), habitId, account.userId, monday));
        log->setCompleted(true);
        b.save();
        b.syncNow();
        a.syncNow();
        ASSERT_NE(a.find<LocalTask>(taskId), nullptr);
        ASSERT_NE(a.find<LocalHabit>(habitId), nullptr);
    }

    void renameTaskOnB(const QString& title)
    {
        LocalTask* task = b.find<LocalTask>(taskId);
        task->setTitle(title);
        task->setUpdatedAt(Clock::now());
        b.save();
        b.syncNow();
    }

    const QUuid taskId = QUuid::createUuid();
    const QUuid habitId = QUuid::createUuid();
    const QDateTime monday = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime);
};

TEST_F(ItemChangedReadsTest, AQuietSyncSendsNoWholeReadOfAnUnchangedTable)
{
    const auto sendsNoHeldBackRead = [this] {
        return std::none_of(std::begin(HeldBackReads), std::end(HeldBackReads),
            [this](const char* held) { return sent(held); });
    };
    EXPECT_TRUE(syncUntilQuiet(sendsNoHeldBackRead)) << seen.join('\n').toStdString();
}

TEST_F(ItemChangedReadsTest, WhatAnotherDeviceChangedArrivesWithTheNextSync)
{
    renameTaskOnB(QStringLiteral("File taxes by Friday"));
    auto* log = b.context().insert(
        std::make_unique<LocalHabitLog>(QUuid::createUuid(), habitId, account.userId, monday.addDays(1)));
    log->setCompleted(true);
    b.save();
    b.syncNow();

    seen.clear();
    a.syncNow();
    EXPECT_TRUE(sent(HeldBackReads[0]));
    EXPECT_EQ(a.find<LocalTask>(taskId)->title(), "File taxes by Friday");
    EXPECT_EQ(a.all<LocalHabitLog>().size(), 2);
}

// A whole read that failed holds the watermark: the next sync, with nothing
// new on the server, still finds the change and reads it.
TEST_F(ItemChangedReadsTest, AFailedWholeReadIsSentAgainByTheNextSync)
{
    renameTaskOnB(QStringLiteral("File taxes today"));

    failing = HeldBackReads[0];
    a.syncNow();
    ASSERT_TRUE(sent(HeldBackReads[0]));
    EXPECT_EQ(a.find<LocalTask>(taskId)->title(), "File taxes");

    failing = nullptr;
    a.syncNow();
    EXPECT_EQ(a.find<LocalTask>(taskId)->title(), "File taxes today");
}

} // namespace
