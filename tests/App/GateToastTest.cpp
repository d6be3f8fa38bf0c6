#include "GateTestSupport.h"

#include "Veyrune/App/AppNotificationNames.h"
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
    void post(const QString& name, const QVariantMap& info = {}, const QVariant& object = {})
    {
        installation.center().post(name, object, info);
    }

    // The posts the gate made in answer, with their payloads.
    QList<Notification> answers;
    const QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 30), QTimeZone("Europe/Berlin"));
    GateInstallation installation;

    void SetUp() override
    {
        QObject::connect(&installation.center(), &NotificationCenter::posted, &installation.gate(),
            [this](const Notification& n) {
                if (n.name.startsWith(u"Open"))
                    answers.append(n);
            });
    }
};

} // namespace

TEST_F(GateToastTest, AToastShowsItsTextAsksForAttentionAndHidesAfterThreeSeconds)
{
    QSignalSpy attention(&gate(), &RootGate::attentionRequested);
    post(AppNotification::InAppToast, { { "title", QStringLiteral("Target reached") } });
    ASSERT_TRUE(gate().toastMessage());
    EXPECT_EQ(*gate().toastMessage(), (InAppToastMessage { "Target reached", "" }));
    EXPECT_TRUE(gate().isToastVisible());
    EXPECT_EQ(attention.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gate().isToastVisible(); }, RootGate::ToastVisibleMs + 1000));
}

TEST_F(GateToastTest, ATitleThatIsNoTextReadsAsNotification)
{
    post(AppNotification::InAppToast, { { "title", 42 }, { "body", QStringLiteral("Body") } });
    ASSERT_TRUE(gate().toastMessage());
    EXPECT_EQ(*gate().toastMessage(), (InAppToastMessage { "Notification", "Body" }));
}

TEST_F(GateToastTest, AToastWithoutUserInfoShowsNothingAndAsksNothing)
{
    QSignalSpy attention(&gate(), &RootGate::attentionRequested);
    post(AppNotification::InAppToast);
    EXPECT_FALSE(gate().toastMessage());
    EXPECT_FALSE(gate().isToastVisible());
    EXPECT_EQ(attention.count(), 0);
}

// A second toast gets its own full time: the first one's hide does not cut it short.
TEST_F(GateToastTest, ASecondToastStaysItsWholeTime)
{
    post(AppNotification::InAppToast, { { "title", QStringLiteral("First") } });
    // A second of the first toast's time has gone by (the hide timer is a coarse one).
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return gate().toastTimeLeftMs() < RootGate::ToastVisibleMs - 1000; }, 3000));
    post(AppNotification::InAppToast, { { "title", QStringLiteral("Second") } });
    EXPECT_GT(gate().toastTimeLeftMs(), RootGate::ToastVisibleMs - 500);
    EXPECT_TRUE(gate().isToastVisible());
    EXPECT_EQ(gate().toastMessage()->title, "Second");
}

TEST_F(GateToastTest, OpenGoalBringsTheWindowForwardAndOpensTheGoal)
{
    QSignalSpy activation(&gate(), &RootGate::activationRequested);
    const QUuid goalId = QUuid::createUuid();
    post(AppNotification::ToastActionOpenGoal, { { "goalId", QVariant::fromValue(goalId) } });
    EXPECT_EQ(activation.count(), 1);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].name, AppNotification::OpenGoalDetail);
    EXPECT_EQ(answers[0].userInfo.value("goalId").value<QUuid>(), goalId);

    // An id written as text is no id: the window still comes forward, nothing opens.
    post(AppNotification::ToastActionOpenGoal, { { "goalId", goalId.toString() } });
    EXPECT_EQ(activation.count(), 2);
    EXPECT_EQ(answers.size(), 1);
}

namespace {

struct NoteCase
{
    const char* itemType;
    const char* expected; // empty: nothing is opened
};

class GateToastNoteTest : public GateToastTest, public testing::WithParamInterface<NoteCase>
{ };

} // namespace

TEST_P(GateToastNoteTest, ViewNoteOpensTheNotesOfItsKind)
{
    QSignalSpy activation(&gate(), &RootGate::activationRequested);
    const QUuid itemId = QUuid::createUuid();
    post(AppNotification::ToastActionOpenNote,
        { { "itemType", QString::fromUtf8(GetParam().itemType) },
            { "itemId", QVariant::fromValue(itemId) } });
    EXPECT_EQ(activation.count(), 1);
    if (!*GetParam().expected) {
        EXPECT_TRUE(answers.isEmpty());
        return;
    }
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].name, QString::fromUtf8(GetParam().expected));
    EXPECT_EQ(answers[0].object.value<QUuid>(), itemId);
    EXPECT_TRUE(answers[0].userInfo.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, GateToastNoteTest,
    testing::Values(NoteCase { "Goal", "OpenGoalNotes" }, NoteCase { "Task", "OpenTaskNotes" },
        NoteCase { "Event", "OpenEventNotes" }, NoteCase { "Appointment", "OpenAppointmentNotes" },
        NoteCase { "Habit", "OpenHabitNotes" }, NoteCase { "Odyssey", "OpenOdysseyNotes" },
        NoteCase { "Reminder", "" }, NoteCase { "goal", "" }),
    [](const auto& info) {
        return QString::fromUtf8(info.param.itemType).toStdString() + (*info.param.expected ? "" : "Ignored");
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

    post(AppNotification::ToastActionSnoozeGoal, { { "goalId", QVariant::fromValue(goal->localId()) } });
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
    post(AppNotification::ToastActionSnoozeGoal, { { "goalId", QVariant::fromValue(bare->localId()) } });
    EXPECT_EQ(armed.size(), 1);
}

TEST_F(GateToastTest, AnInterruptedSignOutIsClearedWhenTheGateIsMade)
{
    installation.defaults().set(QStringLiteral("isSigningOut"), true);
    installation.remakeGate();
    EXPECT_FALSE(installation.gate().isSigningOut());
    EXPECT_EQ(installation.defaults().boolean(QStringLiteral("isSigningOut")), false);
}
