#include "GateTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

// The gate's in-window toast and the toast panel's actions, without a backend.
namespace {

class GateToastTest : public testing::Test
{
protected:
    GateToastTest() { Clock::setNow(now); }
    ~GateToastTest() override { Clock::reset(); }

    RootGate& gate() { return installation.gate(); }
    AppNotices& notices() { return installation.center(); }
    void toast(const QString& title, const QString& body = {})
    {
        Q_EMIT notices().toastRequested(InAppToastMessage { title, body });
    }

    // What the gate asked the window to open in answer: an item, or an item's notes.
    struct Answer
    {
        bool notes = false;
        ItemRef item;

        friend bool operator==(const Answer&, const Answer&) = default;
    };
    QList<Answer> answers;
    const QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 30), QTimeZone("Europe/Berlin"));
    GateInstallation installation;

    void SetUp() override
    {
        QObject::connect(
            &notices(), &AppNotices::itemOpened, &installation.gate(), [this](const ItemRef& item) {
                answers.append({ false, item });
            });
        QObject::connect(
            &notices(), &AppNotices::notesOpened, &installation.gate(), [this](const ItemRef& item) {
                answers.append({ true, item });
            });
    }
};

} // namespace

TEST_F(GateToastTest, AToastShowsItsTextAsksForAttentionAndHidesAfterThreeSeconds)
{
    QSignalSpy attention(&gate(), &RootGate::attentionRequested);
    toast(QStringLiteral("Target reached"));
    ASSERT_TRUE(gate().toastMessage());
    EXPECT_EQ(*gate().toastMessage(), (InAppToastMessage { "Target reached", "" }));
    EXPECT_TRUE(gate().isToastVisible());
    EXPECT_EQ(attention.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gate().isToastVisible(); }, RootGate::ToastVisibleMs + 1000));
}

TEST_F(GateToastTest, AToastKeepsItsBody)
{
    toast(QStringLiteral("Title"), QStringLiteral("Body"));
    ASSERT_TRUE(gate().toastMessage());
    EXPECT_EQ(*gate().toastMessage(), (InAppToastMessage { "Title", "Body" }));
}

// A second toast gets its own full time: the first one's hide does not cut it short.
TEST_F(GateToastTest, ASecondToastStaysItsWholeTime)
{
    toast(QStringLiteral("First"));
    // A second of the first toast's time has gone by (the hide timer is a coarse one).
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return gate().toastTimeLeftMs() < RootGate::ToastVisibleMs - 1000; }, 3000));
    toast(QStringLiteral("Second"));
    EXPECT_GT(gate().toastTimeLeftMs(), RootGate::ToastVisibleMs - 500);
    EXPECT_TRUE(gate().isToastVisible());
    EXPECT_EQ(gate().toastMessage()->title, "Second");
}

TEST_F(GateToastTest, OpenGoalBringsTheWindowForwardAndOpensTheGoal)
{
    QSignalSpy activation(&gate(), &RootGate::activationRequested);
    const QUuid goalId = QUuid::createUuid();
    Q_EMIT notices().toastGoalOpened(goalId);
    EXPECT_EQ(activation.count(), 1);
    EXPECT_EQ(answers, (QList<Answer> { { false, { ItemKind::goal, goalId } } }));
}

namespace {

struct NoteCase
{
    ItemKind kind;
    bool opens;
};

class GateToastNoteTest : public GateToastTest, public testing::WithParamInterface<NoteCase>
{ };

} // namespace

TEST_P(GateToastNoteTest, ViewNoteOpensTheNotesOfItsKind)
{
    QSignalSpy activation(&gate(), &RootGate::activationRequested);
    const QUuid itemId = QUuid::createUuid();
    const ItemRef item { GetParam().kind, itemId };
    Q_EMIT notices().toastNoteOpened(item);
    EXPECT_EQ(activation.count(), 1);
    if (!GetParam().opens) {
        EXPECT_TRUE(answers.isEmpty());
        return;
    }
    EXPECT_EQ(answers, (QList<Answer> { { true, item } }));
}

INSTANTIATE_TEST_SUITE_P(Kinds, GateToastNoteTest,
    testing::Values(NoteCase { ItemKind::goal, true }, NoteCase { ItemKind::task, true },
        NoteCase { ItemKind::event, true }, NoteCase { ItemKind::appointment, true },
        NoteCase { ItemKind::habit, true }, NoteCase { ItemKind::odyssey, true },
        NoteCase { ItemKind::reminder, false }),
    [](const auto& info) {
        return ItemKinds::title(info.param.kind).toStdString() + (info.param.opens ? "" : "Ignored");
    });

TEST_F(GateToastTest, SnoozeMovesOneReminderFiveMinutesAndArmsItAgain)
{
    QList<QUuid> armed;
    installation.setScheduleGoalReminder(
        [&](LocalGoal& goal, LocalGoalNotification&) { armed.append(goal.localId()); });
    ModelContext& context = installation.context();
    auto* goal = context.insert(
        std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run"), std::nullopt));
    const auto reminderOf = [&](const LocalGoal& goal) {
        auto* setting = context.insert(std::make_unique<LocalGoalNotification>(QUuid::createUuid(),
            goal.localId(), QUuid::createUuid(), true, NotificationTiming::atTime, false));
        setting->setPending(false);
        return setting;
    };
    LocalGoalNotification* first = reminderOf(*goal);
    LocalGoalNotification* second = reminderOf(*goal);
    ASSERT_TRUE(context.save().ok());

    Q_EMIT notices().toastGoalSnoozed(goal->localId());
    int moved = 0;
    for (LocalGoalNotification* setting : { first, second }) {
        if (setting->fireAt() != now.addSecs(RootGate::SnoozeSeconds)) {
            EXPECT_FALSE(setting->pending());
            continue;
        }
        ++moved;
        EXPECT_TRUE(setting->pending());
        EXPECT_EQ(setting->updatedAt(), now);
    }
    EXPECT_EQ(moved, 1);
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(armed, QList<QUuid> { goal->localId() });

    // A goal without reminders changes nothing and arms nothing.
    auto* bare = context.insert(
        std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Bare"), std::nullopt));
    ASSERT_TRUE(context.save().ok());
    Q_EMIT notices().toastGoalSnoozed(bare->localId());
    EXPECT_EQ(armed.size(), 1);
}

TEST_F(GateToastTest, AnInterruptedSignOutIsClearedWhenTheGateIsMade)
{
    installation.defaults().set(QStringLiteral("isSigningOut"), true);
    installation.remakeGate();
    EXPECT_FALSE(installation.gate().isSigningOut());
    EXPECT_EQ(installation.defaults().boolean(QStringLiteral("isSigningOut")), false);
}
