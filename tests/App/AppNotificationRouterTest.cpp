#include "NotificationStack.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/AppNotificationRouter.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

// The program's own answers to its notifications, through the one dispatcher
// on a private session bus: note clicks open notes (and never start a timer),
// and what arrives while the program is in front is told in the window.
namespace {

const QStringList noteCategories { QStringLiteral("GOAL_NOTE"), QStringLiteral("TASK_NOTE") };
const QStringList mirrored = noteCategories + QStringList { QStringLiteral("GOAL_REMINDER"), QString() };

// What the router asked of the window: an item or its notes opened, or a toast.
struct Answer
{
    enum class What { item, notes, toast };
    What what;
    ItemRef item;
    InAppToastMessage toast;

    friend bool operator==(const Answer&, const Answer&) = default;
};

Answer opened(ItemKind kind, const QUuid& id)
{
    return { Answer::What::item, { kind, id }, {} };
}

Answer notesOf(ItemKind kind, const QUuid& id)
{
    return { Answer::What::notes, { kind, id }, {} };
}

Answer told(const QString& title, const QString& body)
{
    return { Answer::What::toast, {}, { title, body } };
}

class AppNotificationRouterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&center, &AppNotices::itemOpened, [this](const ItemRef& item) {
            posted.append({ Answer::What::item, item, {} });
        });
        QObject::connect(&center, &AppNotices::notesOpened, [this](const ItemRef& item) {
            posted.append({ Answer::What::notes, item, {} });
        });
        QObject::connect(&center, &AppNotices::toastRequested, [this](const InAppToastMessage& toast) {
            posted.append({ Answer::What::toast, {}, toast });
        });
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
    QList<Answer> click(const QString& category, const QVariantMap& userInfo)
    {
        posted.clear();
        if (!clickShown(category, userInfo) || !QTest::qWaitFor([&] { return !posted.isEmpty(); }, 5000))
            return {};
        // Posts are made one per timer of the same delay; any second one follows at once.
        QCoreApplication::processEvents();
        return posted;
    }

    NotificationStack stack;
    AppNotices center;
    bool active = false;
    AppNotificationRouter router { stack.dispatcher, center, noteCategories, mirrored,
        [this] { return active; } };
    QList<Answer> posted;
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
    EXPECT_EQ(answers, QList { notesOf(ItemKind::goal, goal) });

    // A goal id that is not an id: the task's notes instead.
    answers = click(QStringLiteral("TASK_NOTE"),
        { { "noteId", uuidText(QUuid::createUuid()) }, { "goalId", "not-an-id" },
            { "taskId", uuidText(task) } });
    EXPECT_EQ(answers, QList { notesOf(ItemKind::task, task) });
}

// A click opens the item and nothing else: no timer starts (which would stop sync).
TEST_F(AppNotificationRouterTest, AGoalClickOpensTheGoalAndStartsNothing)
{
    REQUIRE_SESSION_BUS(stack);
    const QUuid goal = QUuid::createUuid();
    const auto answers
        = click(QStringLiteral("GOAL_NOTE"), { { "noteId", "bad" }, { "goalId", uuidText(goal) } });
    EXPECT_EQ(answers, QList { opened(ItemKind::goal, goal) });
}

TEST_F(AppNotificationRouterTest, AClickNamingNoItemIsToldInTheWindow)
{
    REQUIRE_SESSION_BUS(stack);
    // A note naming no item opens nothing: what the next click opens, after the
    // same delay, is the only post.
    ASSERT_TRUE(clickShown(QStringLiteral("TASK_NOTE"), { { "noteId", uuidText(QUuid::createUuid()) } }));
    const QUuid goal = QUuid::createUuid();
    EXPECT_EQ(click(QStringLiteral("GOAL_NOTE"), { { "goalId", uuidText(goal) } }),
        QList { opened(ItemKind::goal, goal) });
    EXPECT_EQ(click(QStringLiteral("TASK_NOTE"), {}), QList { told("New Note", "Ada left a note") });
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
    EXPECT_EQ(show(QStringLiteral("TIMER_TARGET_REACHED")), QList { told("Target reached", "Run: 2 hours") });
    EXPECT_TRUE(show(QStringLiteral("GOAL_REMINDER")).isEmpty());
    EXPECT_TRUE(show(QString()).isEmpty());
    active = false;
    EXPECT_TRUE(show(QStringLiteral("TIMER_TARGET_REACHED")).isEmpty());
}
