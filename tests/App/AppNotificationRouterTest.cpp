#include "NotificationStack.h"

#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/App/AppNotificationRouter.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

// The program's own answers to its notifications, through the one dispatcher
// on a private session bus: note clicks open notes (and never start a timer),
// and what arrives while the program is in front is told in the window.
namespace {

const QStringList noteCategories { QStringLiteral("GOAL_NOTE"), QStringLiteral("TASK_NOTE") };
const QStringList mirrored = noteCategories + QStringList { QStringLiteral("GOAL_REMINDER"), QString() };

class AppNotificationRouterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(
            &center, &NotificationCenter::posted, [this](const Notification& n) { posted.append(n); });
    }

    // Shows a notification with the user info and clicks it.
    bool clickShown(const QString& category, const QVariantMap& userInfo)
    {
        stack.dispatcher.add({ QStringLiteral("n%1").arg(++shownCount),
            { QStringLiteral("New Note"), QStringLiteral("Ada left a note"), false, category, userInfo },
            std::nullopt });
        if (!stack.waitShown(shownCount))
            return false;
        stack.service.click(stack.service.shown().last().id);
        return true;
    }

    // Clicks a notification and answers the posts that follow it.
    QList<Notification> click(const QString& category, const QVariantMap& userInfo)
    {
        posted.clear();
        if (!clickShown(category, userInfo) || !QTest::qWaitFor([&] { return !posted.isEmpty(); }, 5000))
            return {};
        // Posts are made one per timer of the same delay; any second one follows at once.
        QCoreApplication::processEvents();
        return posted;
    }

    NotificationStack stack;
    NotificationCenter center;
    bool active = false;
    AppNotificationRouter router { stack.dispatcher, center, noteCategories, mirrored,
        [this] { return active; } };
    QList<Notification> posted;
    int shownCount = 0;
};

} // namespace

TEST_F(AppNotificationRouterTest, ANoteClickOpensTheNotesOfTheFirstItemItNames)
{
    REQUIRE_SESSION_BUS(stack);
    const QUuid goal = QUuid::createUuid();
    const QUuid task = QUuid::createUuid();
    auto answers = click(QStringLiteral("GOAL_NOTE"),
        { { "noteId", uuidText(QUuid::createUuid()) }, { "goalId", uuidText(goal) },
            { "taskId", uuidText(task) } });
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].name, AppNotification::OpenGoalNotes);
    EXPECT_EQ(answers[0].object.value<QUuid>(), goal);

    // A goal id that is not an id: the task's notes instead.
    answers = click(QStringLiteral("TASK_NOTE"),
        { { "noteId", uuidText(QUuid::createUuid()) }, { "goalId", "not-an-id" },
            { "taskId", uuidText(task) } });
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].name, AppNotification::OpenTaskNotes);
    EXPECT_EQ(answers[0].object.value<QUuid>(), task);
}

// A click opens the item and nothing else: no timer starts (which would stop sync).
TEST_F(AppNotificationRouterTest, AGoalClickOpensTheGoalAndStartsNothing)
{
    REQUIRE_SESSION_BUS(stack);
    const QUuid goal = QUuid::createUuid();
    const auto answers
        = click(QStringLiteral("GOAL_NOTE"), { { "noteId", "bad" }, { "goalId", uuidText(goal) } });
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].name, AppNotification::OpenGoalDetail);
    EXPECT_EQ(answers[0].userInfo.value("goalId").value<QUuid>(), goal);
}

TEST_F(AppNotificationRouterTest, AClickNamingNoItemIsToldInTheWindow)
{
    REQUIRE_SESSION_BUS(stack);
    // A note naming no item opens nothing: what the next click opens, after the
    // same delay, is the only post.
    ASSERT_TRUE(clickShown(QStringLiteral("TASK_NOTE"), { { "noteId", uuidText(QUuid::createUuid()) } }));
    const auto opened = click(QStringLiteral("GOAL_NOTE"), { { "goalId", uuidText(QUuid::createUuid()) } });
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].name, AppNotification::OpenGoalDetail);
    const auto told = click(QStringLiteral("TASK_NOTE"), {});
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].name, AppNotification::InAppToast);
    EXPECT_EQ(told[0].userInfo.value("title"), "New Note");
    EXPECT_EQ(told[0].userInfo.value("body"), "Ada left a note");
}

TEST_F(AppNotificationRouterTest, OnlyUnmirroredKindsArrivingInFrontAreToldInTheWindow)
{
    REQUIRE_SESSION_BUS(stack);
    const auto show = [&](const QString& category) {
        posted.clear();
        stack.dispatcher.add({ QStringLiteral("p%1").arg(++shownCount),
            { QStringLiteral("Target reached"), QStringLiteral("Run: 2 hours"), false, category, {} },
            std::nullopt });
        EXPECT_TRUE(stack.waitShown(shownCount));
        return posted;
    };
    active = true;
    auto told = show(QStringLiteral("TIMER_TARGET_REACHED"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].name, AppNotification::InAppToast);
    EXPECT_EQ(told[0].userInfo.value("body"), "Run: 2 hours");
    EXPECT_TRUE(show(QStringLiteral("GOAL_REMINDER")).isEmpty());
    EXPECT_TRUE(show(QString()).isEmpty());
    active = false;
    EXPECT_TRUE(show(QStringLiteral("TIMER_TARGET_REACHED")).isEmpty());
}
