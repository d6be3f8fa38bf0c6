#include "NotificationStack.h"

#include "Veyrune/Platform/Foundation/WallClockWatch.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>

// The dispatcher over D-Bus: what the desktop is asked to show, how answers find
// the component that registered their category, and the timers that hold
// requests until their instant.
namespace {

const NotificationCategory timerCategory { QStringLiteral("TIMER_TARGET_REACHED"),
    { { QStringLiteral("TIMER_STOP"), QStringLiteral("Stop"), NotificationAction::Option::destructive },
        { QStringLiteral("TIMER_CONTINUE"), QStringLiteral("Continue") } } };
const NotificationCategory reminderCategory { QStringLiteral("GOAL_REMINDER"), {} };

NotificationRequest request(const QString& identifier, const QString& category = {},
    std::optional<QDateTime> fireAt = std::nullopt, const QString& body = QStringLiteral("body"))
{
    NotificationContent content { QStringLiteral("Title"), body, false, category,
        { { QStringLiteral("itemId"), identifier } } };
    return { identifier, content, fireAt };
}

TEST(NotificationDispatcher, ShowsTheCategorysActionsWithTheBodyEscapedForMarkup)
{
    NotificationStack stack;
    REQUIRE_SESSION_BUS(stack);
    stack.dispatcher.registerCategories({ timerCategory });
    NotificationRequest r = request(QStringLiteral("target_1"), timerCategory.identifier, std::nullopt,
        QStringLiteral("<b>Tom & Jerry</b>"));
    r.content.sound = true;
    stack.dispatcher.add(r);
    ASSERT_TRUE(stack.waitShown(1));
    const auto& shown = stack.service.shown().front();
    EXPECT_EQ(shown.summary, "Title");
    EXPECT_EQ(shown.body, "&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;");
    EXPECT_EQ(shown.actions,
        QStringList({ "default", "Open", "TIMER_STOP", "Stop", "TIMER_CONTINUE", "Continue" }));
    EXPECT_EQ(shown.hints.value("sound-name"), "message-new-instant");
    EXPECT_EQ(shown.hints.value("desktop-entry"), "veyrune");
}

TEST(NotificationDispatcher, PlainBodyForAServerWithoutMarkupAndNoSoundUnlessAsked)
{
    NotificationStack stack({ QStringLiteral("actions"), QStringLiteral("body") });
    REQUIRE_SESSION_BUS(stack);
    stack.dispatcher.add(request(QStringLiteral("n"), {}, std::nullopt, QStringLiteral("a < b & c")));
    ASSERT_TRUE(stack.waitShown(1));
    EXPECT_EQ(stack.service.shown().front().body, "a < b & c");
    EXPECT_EQ(stack.service.shown().front().actions, QStringList({ "default", "Open" }));
    EXPECT_EQ(stack.service.shown().front().hints.value("suppress-sound"), true);
}

// A notification server that starts after the program (a desktop session
// still coming up) is asked what it reads before it gets its first body.
TEST(FreedesktopNotificationServer, AServerThatAppearsLaterGetsItsBodiesEscapedForMarkup)
{
    FreedesktopNotificationServer server;
    auto showAndWait = [&](const QString& body) {
        std::optional<std::optional<uint>> answer;
        server.notify(
            { 0, QStringLiteral("Title"), body, {}, false }, [&](std::optional<uint> id) { answer = id; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
        return answer.value_or(std::nullopt);
    };
    EXPECT_FALSE(showAndWait(QStringLiteral("no one listens")));

    FakeNotificationService late;
    ASSERT_TRUE(late.start()) << "no session bus to register the fake server on";
    EXPECT_TRUE(showAndWait(QStringLiteral("<a href=\"https://example.org\">Tom & Jerry</a>")));
    ASSERT_EQ(late.shown().size(), 1);
    EXPECT_EQ(
        late.shown().front().body, "&lt;a href=&quot;https://example.org&quot;&gt;Tom &amp; Jerry&lt;/a&gt;");
}

// Reminders and timers each register their own categories and responders; the
// order of registration takes nothing away from either.
TEST(NotificationDispatcher, CategoriesAddUpAndEachAnswerReachesItsOwnResponder)
{
    NotificationStack stack;
    REQUIRE_SESSION_BUS(stack);
    QObject timers;
    QObject reminders;
    QList<NotificationResponse> timerAnswers;
    QList<NotificationResponse> reminderAnswers;
    stack.dispatcher.registerCategories({ timerCategory });
    stack.dispatcher.setResponder({ timerCategory.identifier }, &timers,
        [&](const NotificationResponse& r) { timerAnswers.append(r); });
    stack.dispatcher.registerCategories({ reminderCategory });
    stack.dispatcher.setResponder({ reminderCategory.identifier, QString() }, &reminders,
        [&](const NotificationResponse& r) { reminderAnswers.append(r); });
    EXPECT_EQ(stack.dispatcher.categories().size(), 2);

    stack.dispatcher.add(request(QStringLiteral("target_1"), timerCategory.identifier));
    stack.dispatcher.add(request(QStringLiteral("goal_reminder_A"), reminderCategory.identifier));
    stack.dispatcher.add(request(QStringLiteral("habit_reminder_B")));
    ASSERT_TRUE(stack.waitShown(3));
    QSignalSpy activations(&stack.dispatcher, &NotificationDispatcher::activationRequested);
    const QList<FakeNotificationService::Shown> shown = stack.service.shown();
    stack.service.click(shown[0].id, QStringLiteral("TIMER_STOP"));
    stack.service.click(shown[1].id);
    stack.service.click(shown[2].id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return timerAnswers.size() + reminderAnswers.size() == 3; }, 3000));
    ASSERT_EQ(timerAnswers.size(), 1);
    EXPECT_EQ(timerAnswers[0].identifier, "target_1");
    EXPECT_EQ(timerAnswers[0].actionIdentifier, "TIMER_STOP");
    ASSERT_EQ(reminderAnswers.size(), 2);
    EXPECT_EQ(reminderAnswers[0].identifier, "goal_reminder_A");
    EXPECT_EQ(reminderAnswers[0].content.userInfo.value("itemId"), "goal_reminder_A");
    EXPECT_EQ(reminderAnswers[0].actionIdentifier, NotificationResponse::defaultAction);
    EXPECT_EQ(reminderAnswers[1].identifier, "habit_reminder_B");
    // Clicks on the notifications bring the program forward; a destructive "Stop" does not.
    EXPECT_EQ(activations.size(), 2);
    // Every notification whose action was chosen is closed, its button's as its own click's.
    for (const FakeNotificationService::Shown& answered : shown)
        EXPECT_TRUE(QTest::qWaitFor([&] { return stack.service.closed().contains(answered.id); }, 3000))
            << answered.id;

    // A category registered again replaces only itself.
    stack.dispatcher.registerCategories({ { timerCategory.identifier, {} } });
    EXPECT_EQ(stack.dispatcher.categories().size(), 2);
    EXPECT_TRUE(stack.dispatcher.categories()[0].actions.isEmpty());
}

TEST(NotificationDispatcher, IgnoresActionSignalsFromAnyoneButTheServer)
{
    NotificationStack stack;
    REQUIRE_SESSION_BUS(stack);
    QObject owner;
    int answers = 0;
    stack.dispatcher.setResponder({ QString() }, &owner, [&](const NotificationResponse&) { ++answers; });
    stack.dispatcher.add(request(QStringLiteral("n")));
    ASSERT_TRUE(stack.waitShown(1));
    const uint id = stack.service.shown().front().id;

    QDBusConnection intruder
        = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("intruder"));
    QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    forged << id << QStringLiteral("default");
    ASSERT_TRUE(intruder.send(forged));
    // A call on the same connection returns once the bus has passed the forged
    // signal on, so it reaches the dispatcher before the server's own click.
    ASSERT_TRUE(intruder.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).value());
    QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));

    stack.service.click(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers > 0; }, 3000));
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 1) << "only the server's click is answered";
}

TEST(NotificationDispatcher, HoldsARequestUntilItsInstantAndReplacesBySameIdentifier)
{
    NotificationStack stack;
    REQUIRE_SESSION_BUS(stack);
    const QDateTime soon = QDateTime::currentDateTimeUtc().addMSecs(400);
    stack.dispatcher.add(request(QStringLiteral("a"), {}, soon, QStringLiteral("first")));
    stack.dispatcher.add(request(QStringLiteral("a"), {}, soon, QStringLiteral("second")));
    stack.dispatcher.add(request(QStringLiteral("dropped"), {}, soon));
    stack.dispatcher.removePending({ QStringLiteral("dropped") });
    EXPECT_EQ(stack.dispatcher.pendingRequests().size(), 1);
    // Due a little later, the marker is shown after anything the others would show.
    stack.dispatcher.add(request(QStringLiteral("marker"), {}, soon.addMSecs(100), QStringLiteral("marker")));
    ASSERT_TRUE(stack.waitShown(1));
    EXPECT_GE(QDateTime::currentDateTimeUtc(), soon);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack.service.shown().last().body == "marker"; }, 3000));
    ASSERT_EQ(stack.service.shown().size(), 2);
    EXPECT_EQ(stack.service.shown().front().body, "second");
    EXPECT_TRUE(stack.dispatcher.pendingRequests().isEmpty());
}

TEST(NotificationDispatcher, AnInstantAlreadyPassedShowsAtOnce)
{
    NotificationStack stack;
    REQUIRE_SESSION_BUS(stack);
    stack.dispatcher.add(request(QStringLiteral("late"), {}, QDateTime::currentDateTimeUtc().addSecs(-5)));
    EXPECT_TRUE(stack.waitShown(1));
}

TEST(NotificationDispatcher, RemovingADeliveredNotificationClosesItAndShowingAgainReplacesIt)
{
    NotificationStack stack;
    REQUIRE_SESSION_BUS(stack);
    stack.dispatcher.add(request(QStringLiteral("n")));
    ASSERT_TRUE(stack.waitShown(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack.dispatcher.deliveredIdentifiers().isEmpty(); }, 3000));
    const uint first = stack.service.shown().front().id;

    stack.dispatcher.add(request(QStringLiteral("n"), {}, std::nullopt, QStringLiteral("again")));
    ASSERT_TRUE(stack.waitShown(2));
    EXPECT_EQ(stack.service.shown()[1].replacesId, first);

    stack.dispatcher.removeDelivered({ QStringLiteral("n") });
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack.service.closed().contains(first); }, 3000));
    EXPECT_TRUE(stack.dispatcher.deliveredIdentifiers().isEmpty());
}

TEST(NotificationDispatcher, ANotificationTheUserClosedIsForgotten)
{
    NotificationStack stack;
    REQUIRE_SESSION_BUS(stack);
    stack.dispatcher.add(request(QStringLiteral("n")));
    ASSERT_TRUE(stack.waitShown(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack.dispatcher.deliveredIdentifiers().isEmpty(); }, 3000));
    stack.service.dismiss(stack.service.shown().front().id);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stack.dispatcher.deliveredIdentifiers().isEmpty(); }, 3000));
}

TEST(WallClockWatch, NoticesAJumpOfTheWallClockButNotTheTimeThatPassed)
{
    qint64 offset = 0;
    WallClockWatch watch(std::chrono::hours(1), [&] { return QDateTime::currentMSecsSinceEpoch() + offset; });
    QSignalSpy changed(&watch, &WallClockWatch::changed);
    QTest::qWait(50);
    watch.check();
    EXPECT_EQ(changed.size(), 0);
    // As after a night asleep: the wall clock moved on, the timers did not.
    offset = 8 * 3600 * 1000;
    watch.check();
    EXPECT_EQ(changed.size(), 1);
    watch.check();
    EXPECT_EQ(changed.size(), 1);
    offset -= 60 * 1000;
    watch.check();
    EXPECT_EQ(changed.size(), 2);
}

} // namespace
