#include "NotificationStack.h"

#include "Support/DesktopLocale.h"
#include "Support/RecordingSpeaker.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentNotification.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventNotification.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitNotification.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderNotification.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Reminders/NotificationManager.h"
#include "Veyrune/Reminders/NotificationsPreferencesState.h"
#include "Veyrune/Scheduling/NotificationFireDateCalculator.h"

#include <QCoroTimer>
#include <QTemporaryDir>

#include <gmock/gmock.h>

// Reminders and notes on their way to the desktop's notification server (a fake
// one on a private session bus), their in-app toasts, and the clicks coming back.
namespace {

class RecordingToasts : public ToastPresenter
{
public:
    void show(const Toast& toast) override { shown.append({ toast, QDateTime::currentDateTimeUtc() }); }
    QList<std::pair<Toast, QDateTime>> shown;
};

// What a click asked the window to open: the item, and where it shows it
// alone (none: opened beside the other selections).
struct Opened
{
    ItemRef item;
    std::optional<ItemSection> shownAt;

    friend bool operator==(const Opened&, const Opened&) = default;
};

class NotificationManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A manager of an earlier round would read the store it was given, which goes now.
        m_manager.reset();
        ASSERT_TRUE(stack.started) << "no session bus to register the fake server on";
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")));
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        container = std::move(*opened);
        QObject::connect(&notices, &AppNotices::itemOpened, &observer, [this](const ItemRef& item) {
            posted.append({ item, std::nullopt });
        });
        QObject::connect(
            &notices, &AppNotices::itemShown, &observer, [this](const ItemRef& item, ItemSection section) {
                posted.append({ item, section });
            });
    }
    void TearDown() override { Clock::reset(); }

    NotificationManager& manager()
    {
        if (!m_manager)
            m_manager = std::make_unique<NotificationManager>(
                stack.dispatcher, toasts, store(), defaults, notices, speaker);
        return *m_manager;
    }
    ModelContext& store() { return container->mainContext(); }

    std::pair<LocalGoal*, LocalGoalNotification*> goal(std::optional<QDateTime> fireAt)
    {
        auto* g
            = store().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run a marathon"), std::nullopt);
        auto* n = store().create<LocalGoalNotification>(
            QUuid::createUuid(), g->localId(), QUuid::createUuid(), true, NotificationTiming::atTime, true);
        n->setFireAt(fireAt);
        return { g, n };
    }
    std::pair<LocalTask*, LocalTaskNotification*> task(std::optional<QDateTime> fireAt)
    {
        auto* t = store().create<LocalTask>(QUuid::createUuid(), QStringLiteral("File taxes"), std::nullopt);
        auto* n = store().create<LocalTaskNotification>(
            QUuid::createUuid(), t->localId(), QUuid::createUuid(), true, NotificationTiming::atTime, true);
        n->setFireAt(fireAt);
        return { t, n };
    }
    std::pair<LocalHabit*, LocalHabitNotification*> habit(std::optional<QDateTime> fireAt)
    {
        auto* h = store().create<LocalHabit>(
            QUuid::createUuid(), QStringLiteral("Read"), std::nullopt, HabitType::positive);
        auto* n = store().create<LocalHabitNotification>(
            QUuid::createUuid(), h->localId(), QUuid::createUuid(), true, NotificationTiming::atTime, true);
        n->setFireAt(fireAt);
        return { h, n };
    }

    std::optional<NotificationRequest> pending(const QString& identifier)
    {
        for (const NotificationRequest& r : stack.dispatcher.pendingRequests()) {
            if (r.identifier == identifier)
                return r;
        }
        return std::nullopt;
    }

    // Clicks a goal note and waits for the goal it opens: the clicks before it
    // made their posts first. Those earlier posts, or nothing when it never opened.
    std::optional<QList<Opened>> postsBeforeMarkerClick()
    {
        const QUuid goalId = QUuid::createUuid();
        const qsizetype shown = stack.service.shown().size();
        stack.dispatcher.add({ QStringLiteral("marker_note"),
            { QStringLiteral("t"), QStringLiteral("b"), false, QStringLiteral("GOAL_NOTE"),
                { { "goalId", uuidText(goalId) } } },
            std::nullopt });
        if (!stack.waitShown(int(shown) + 1))
            return std::nullopt;
        stack.service.click(stack.service.shown().last().id);
        const auto marker = [&] {
            for (qsizetype i = 0; i < posted.size(); ++i)
                if (posted[i].item.id == goalId)
                    return i;
            return qsizetype(-1);
        };
        if (!QTest::qWaitFor([&] { return marker() >= 0; }, 3000))
            return std::nullopt;
        return posted.first(marker());
    }

    // What a click on the first notification shown, one carrying `userInfo`, posts.
    std::optional<QList<Opened>> postsOfAClick(const QString& category, const QVariantMap& userInfo)
    {
        manager();
        const NotificationContent content { QStringLiteral("t"), QStringLiteral("b"), false, category,
            userInfo };
        stack.dispatcher.add({ QStringLiteral("note_x"), content, std::nullopt });
        if (!stack.waitShown(1))
            return std::nullopt;
        stack.service.click(stack.service.shown().front().id);
        return postsBeforeMarkerClick();
    }

    // Schedules a goal reminder due at once and waits for its toast: mirrored
    // toasts come in the order they are due, so any still due before it came
    // first. How many toasts were shown before it, or -1 when it never came.
    qsizetype toastsBeforeMarker()
    {
        auto [marker, reminder] = goal(Clock::now().addMSecs(100));
        manager().armReminder(ItemKind::goal, reminder->localId());
        const QUuid id = marker->localId();
        const auto index = [&] {
            for (qsizetype i = 0; i < toasts.shown.size(); ++i)
                if (toasts.shown[i].first.goalId == id)
                    return i;
            return qsizetype(-1);
        };
        return QTest::qWaitFor([&] { return index() >= 0; }, 3000) ? index() : -1;
    }

    QTemporaryDir dir;
    NotificationStack stack;
    std::unique_ptr<ModelContainer> container;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    RecordingToasts toasts;
    RecordingSpeaker speaker;
    AppNotices notices;
    QObject observer;
    QList<Opened> posted;

private:
    std::unique_ptr<NotificationManager> m_manager;
};

QDateTime now()
{
    return QDateTime::currentDateTimeUtc();
}

TEST_F(NotificationManagerTest, AGoalReminderIsShownAndItsClickOpensTheGoal)
{
    auto [g, n] = goal(now().addMSecs(300));
    n->setTimingRawValue(QStringLiteral("custom"));
    n->setCustomWeeks(1);
    n->setCustomDays(2);
    n->setCustomHours(3);
    n->setCustomMinutes(4);
    manager().armReminder(ItemKind::goal, n->localId());

    const QString identifier = "goal_reminder_" + uuidText(g->localId());
    const auto request = pending(identifier);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->content.title, "Goal Reminder");
    EXPECT_EQ(request->content.body, "It's approaching the time to work on \"Run a marathon\"");
    EXPECT_EQ(request->content.categoryIdentifier, "GOAL_REMINDER");
    EXPECT_TRUE(request->content.sound);
    const QVariantMap info = request->content.userInfo;
    EXPECT_EQ(info.value("goalId"), uuidText(g->localId()));
    EXPECT_EQ(info.value("itemType"), "goal");
    EXPECT_EQ(info.value("itemTitle"), "Run a marathon");
    EXPECT_EQ(info.value("minutesBefore").toLongLong(), 13144);
    EXPECT_EQ(
        info.value("vocalMessage"), "Veyrune reminder, your goal Run a marathon starts in 13144 minutes");

    ASSERT_TRUE(stack.waitShown(1));
    EXPECT_EQ(stack.service.shown().front().summary, "Goal Reminder");
    stack.service.click(stack.service.shown().front().id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posted.isEmpty(); }, 3000));
    EXPECT_EQ(posted.front(), (Opened { { ItemKind::goal, g->localId() }, std::nullopt }));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.shown.isEmpty(); }, 3000));
    EXPECT_EQ(toasts.shown.front().first.goalId, g->localId());
    EXPECT_EQ(toasts.shown.front().first.message, request->content.body);
}

TEST_F(NotificationManagerTest, ATaskReminderCarriesTheTaskAsATask)
{
    auto [t, n] = task(now().addMSecs(200));
    manager().armReminder(ItemKind::task, n->localId());
    const auto request = pending("task_reminder_" + uuidText(t->localId()));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->content.title, "Task Reminder");
    EXPECT_EQ(request->content.categoryIdentifier, "TASK_REMINDER");
    EXPECT_EQ(request->content.userInfo, (QVariantMap { { "taskId", uuidText(t->localId()) } }));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.shown.isEmpty(); }, 3000));
    const Toast toast = toasts.shown.front().first;
    EXPECT_EQ(toast.goalId, std::nullopt);
    EXPECT_EQ(toast.itemType, "task");
    EXPECT_EQ(toast.itemId, t->localId());

    ASSERT_TRUE(stack.waitShown(1));
    stack.service.click(stack.service.shown().front().id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posted.isEmpty(); }, 3000));
    EXPECT_EQ(posted.front(), (Opened { { ItemKind::task, t->localId() }, std::nullopt }));
}

TEST_F(NotificationManagerTest, AHabitReminderHasNoCategoryAndItsClickOpensNothing)
{
    auto [h, n] = habit(now().addSecs(-1));
    Clock::setNow(n->fireAt()->addMSecs(-1000));
    manager().armReminder(ItemKind::habit, n->localId());
    Clock::reset();
    const auto request = pending("habit_reminder_" + uuidText(h->localId()));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->content.body, "Time to work on \"Read\"");
    EXPECT_TRUE(request->content.categoryIdentifier.isEmpty());
    EXPECT_TRUE(request->content.userInfo.isEmpty());
    ASSERT_TRUE(stack.waitShown(1));
    stack.service.click(stack.service.shown().front().id);
    const auto answers = postsBeforeMarkerClick();
    ASSERT_TRUE(answers);
    EXPECT_TRUE(answers->isEmpty());
}

TEST_F(NotificationManagerTest, TriggersWithThePinnedClock)
{
    const QDateTime pinned(QDate(2026, 3, 12), QTime(10, 5, 10), Qt::UTC);
    struct Case
    {
        const char* name;
        char kind;
        qint64 aheadMs;
        std::optional<qint64> triggerAheadMs; // none: nothing pending
    };
    const Case cases[] {
        { "goal a day ahead: the minute of the fire date", 'g', 86400000 + 30000, 86400000 - 10000 },
        { "goal exactly a day ahead: its minute", 'g', 86400000, 86400000 - 10000 },
        { "goal within a day: to the fraction", 'g', 3600000 + 123, 3600000 + 123 },
        { "task within a day: to the fraction", 't', 90000 + 7, 90000 + 7 },
        { "habit ten minutes ahead: the minute", 'h', 600000 + 20000, 600000 - 10000 },
        { "habit later in this minute: now, not the minute gone by", 'h', 20000, 0 },
        { "fire date equal to now: nothing", 'g', 0, std::nullopt },
        { "fire date passed: nothing", 't', -5000, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::setNow(pinned);
        const QDateTime fireAt = pinned.addMSecs(c.aheadMs);
        QString identifier;
        if (c.kind == 'g') {
            auto [item, setting] = goal(fireAt);
            manager().armReminder(ItemKind::goal, setting->localId());
            identifier = "goal_reminder_" + uuidText(item->localId());
        } else if (c.kind == 't') {
            auto [item, setting] = task(fireAt);
            manager().armReminder(ItemKind::task, setting->localId());
            identifier = "task_reminder_" + uuidText(item->localId());
        } else {
            auto [item, setting] = habit(fireAt);
            manager().armReminder(ItemKind::habit, setting->localId());
            identifier = "habit_reminder_" + uuidText(item->localId());
        }
        const auto request = pending(identifier);
        if (!c.triggerAheadMs) {
            EXPECT_FALSE(request);
            EXPECT_FALSE(manager().hasMirroredToast(identifier));
            continue;
        }
        ASSERT_TRUE(request);
        ASSERT_TRUE(request->fireAt);
        EXPECT_EQ(pinned.msecsTo(*request->fireAt), *c.triggerAheadMs);
        EXPECT_TRUE(manager().hasMirroredToast(identifier));
    }
}

TEST_F(NotificationManagerTest, SoundOnlyWithAudioRemindersAndTheAlarm)
{
    const struct
    {
        std::optional<bool> audio;
        bool alarm;
        bool sound;
    } cases[] { { std::nullopt, true, true }, { false, true, false }, { true, false, false } };
    for (const auto& c : cases) {
        if (c.audio)
            defaults.set(QStringLiteral("profile.enableAudioReminders"), *c.audio);
        auto [g, n] = goal(now().addSecs(60));
        n->setHasAlarm(c.alarm);
        manager().armReminder(ItemKind::goal, n->localId());
        EXPECT_EQ(pending("goal_reminder_" + uuidText(g->localId()))->content.sound, c.sound);
    }
}

TEST_F(NotificationManagerTest, VocalMessageAndMinutesBefore)
{
    const struct
    {
        const char* timing;
        int weeks;
        qint64 minutes;
        const char* ending;
    } cases[] {
        { "at_time", 0, 0, "Run a marathon starts" },
        { "1_hour", 0, 60, "starts in 60 minutes" },
        { "Custom", 1, 0, "Run a marathon starts" },
        // A stored count far past any real lead time is clamped, never wrapped into a negative.
        { "custom", INT_MAX, qint64(INT_MAX) * 10080, "minutes" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timing);
        auto [g, n] = goal(now().addSecs(60));
        n->setTimingRawValue(QString::fromLatin1(c.timing));
        n->setCustomWeeks(c.weeks);
        manager().armReminder(ItemKind::goal, n->localId());
        const QVariantMap info = pending("goal_reminder_" + uuidText(g->localId()))->content.userInfo;
        EXPECT_EQ(info.value("minutesBefore").toLongLong(), c.minutes);
        EXPECT_TRUE(info.value("vocalMessage").toString().endsWith(QString::fromLatin1(c.ending)))
            << info.value("vocalMessage").toString().toStdString();
    }
}

TEST_F(NotificationManagerTest, SchedulingAgainReplacesAndCancellingRemovesEverything)
{
    auto [g, n] = goal(now().addSecs(60));
    manager().armReminder(ItemKind::goal, n->localId());
    g->setTitle(QStringLiteral("Run two marathons"));
    n->setFireAt(now().addMSecs(150));
    manager().armReminder(ItemKind::goal, n->localId());
    const QString identifier = "goal_reminder_" + uuidText(g->localId());
    ASSERT_EQ(stack.dispatcher.pendingRequests().size(), 1);
    EXPECT_TRUE(pending(identifier)->content.body.contains(u"two marathons"));
    ASSERT_TRUE(stack.waitShown(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack.dispatcher.deliveredIdentifiers().isEmpty(); }, 3000));

    n->setFireAt(now().addSecs(60));
    manager().armReminder(ItemKind::goal, n->localId());
    n->setIsEnabled(false);
    manager().armReminder(ItemKind::goal, n->localId());
    EXPECT_FALSE(pending(identifier));
    EXPECT_FALSE(manager().hasMirroredToast(identifier));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return stack.service.closed().contains(stack.service.shown().front().id); }, 3000));
}

TEST_F(NotificationManagerTest, MirroredToastsWaitHalfASecondAtLeastAndShowOnce)
{
    defaults.set(QStringLiteral("profile.notifications.toastDuration"), 0.0);
    defaults.set(QStringLiteral("profile.notifications.toastPersistent"), true);
    auto [g, n] = goal(now().addMSecs(200));
    const QDateTime scheduled = now();
    manager().armReminder(ItemKind::goal, n->localId());
    n->setFireAt(now().addMSecs(300));
    manager().armReminder(ItemKind::goal, n->localId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.shown.isEmpty(); }, 3000));
    const Toast first = toasts.shown.front().first;
    EXPECT_GE(scheduled.msecsTo(toasts.shown.front().second), 500);
    EXPECT_EQ(first.durationSeconds, 5.0);
    EXPECT_TRUE(first.persistent);
    EXPECT_EQ(toastsBeforeMarker(), 1) << "the rescheduled reminder showed one toast";

    defaults.set(QStringLiteral("profile.notifications.toastEnabled"), false);
    auto [g2, n2] = goal(now().addMSecs(100));
    manager().armReminder(ItemKind::goal, n2->localId());
    ASSERT_TRUE(stack.waitShown(2));
    defaults.set(QStringLiteral("profile.notifications.toastEnabled"), true);
    EXPECT_EQ(toastsBeforeMarker(), 2) << "a reminder scheduled while toasts were off showed none";
}

TEST_F(NotificationManagerTest, ANewNoteIsNotifiedAndToasted)
{
    const QUuid note = QUuid::createUuid();
    const QUuid appointment = QUuid::createUuid();
    manager().notifyNoteAdded(
        note, std::nullopt, QStringLiteral("Dentist"), { ItemKind::appointment, appointment });
    const auto request = pending("note_" + uuidText(note));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->content.title, "New Note");
    EXPECT_EQ(request->content.body, "Someone left a note on appointment \"Dentist\"");
    EXPECT_EQ(request->content.categoryIdentifier, "APPOINTMENT_NOTE");
    EXPECT_EQ(request->content.userInfo,
        (QVariantMap { { "appointmentId", uuidText(appointment) }, { "noteId", uuidText(note) } }));
    manager().notifyNoteAdded(QUuid::createUuid(), QStringLiteral("Ada"), QStringLiteral("Plan"),
        { ItemKind::goal, QUuid::createUuid() });
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.shown.size() == 2; }, 3000));
    const Toast toast = toasts.shown.front().first;
    EXPECT_EQ(toast.kind, Toast::Kind::note);
    EXPECT_EQ(toast.itemType, "Appointment");
    EXPECT_EQ(toast.itemId, appointment);
    EXPECT_EQ(toasts.shown[1].first.message, "Ada left a note on goal \"Plan\"");
}

TEST_F(NotificationManagerTest, AClickRoutesByEveryIdItCarries)
{
    const QUuid goal = QUuid::createUuid();
    const QUuid reminder = QUuid::createUuid();
    const auto answers = postsOfAClick(QStringLiteral("GOAL_NOTE"),
        { { "goalId", uuidText(goal) }, { "taskId", QStringLiteral("not an id") },
            { "reminderId", uuidText(reminder) }, { "noteId", uuidText(QUuid::createUuid()) } });
    ASSERT_TRUE(answers);
    EXPECT_EQ(*answers,
        (QList<Opened> { { { ItemKind::goal, goal }, std::nullopt },
            { { ItemKind::reminder, reminder }, std::nullopt } }));
}

// Events and appointments open alone, at their screen.
TEST_F(NotificationManagerTest, AClickOpensTheEventAndAppointmentItCarries)
{
    const QUuid event = QUuid::createUuid();
    const QUuid appointment = QUuid::createUuid();
    const auto answers = postsOfAClick(QStringLiteral("EVENT_NOTE"),
        { { "eventId", uuidText(event) }, { "appointmentId", uuidText(appointment) } });
    ASSERT_TRUE(answers);
    EXPECT_EQ(*answers,
        (QList<Opened> { { { ItemKind::event, event }, ItemSection::details },
            { { ItemKind::appointment, appointment }, ItemSection::details } }));
}

TEST_F(NotificationManagerTest, ItsCategoriesJoinTheTimersInEitherOrder)
{
    stack.dispatcher.registerCategories({ { QStringLiteral("TIMER_TARGET_REACHED"), {} } });
    manager();
    stack.dispatcher.registerCategories({ { QStringLiteral("POMODORO_BREAK"), {} } });
    QStringList identifiers;
    for (const auto& c : stack.dispatcher.categories())
        identifiers.append(c.identifier);
    EXPECT_EQ(identifiers,
        QStringList({ "TIMER_TARGET_REACHED", "GOAL_REMINDER", "TASK_REMINDER", "REMINDER", "GOAL_NOTE",
            "HABIT_NOTE", "TASK_NOTE", "EVENT_NOTE", "APPOINTMENT_NOTE", "ODYSSEY_NOTE", "POMODORO_BREAK" }));
    const auto reminder = stack.dispatcher.categories()[3];
    ASSERT_EQ(reminder.actions.size(), 1);
    EXPECT_EQ(reminder.actions[0].identifier, "VIEW_REMINDER");
    EXPECT_EQ(reminder.actions[0].title, "View");
}

// A reminder is spoken as it is shown, only while vocal reminders are on and
// the computer has a voice; what is said names the item.
TEST_F(NotificationManagerTest, ADeliveredReminderIsSpokenWhileVocalRemindersAreOn)
{
    auto [g, goalSetting] = goal(std::nullopt);
    auto [t, taskSetting] = task(std::nullopt);
    ASSERT_TRUE(store().save().ok());
    // Each round arms both reminders for a time ahead and moves the clock past
    // it, so that the re-arm shows them at once.
    const auto showAgain = [&](int secondsAhead) {
        goalSetting->setFireAt(Clock::now().addSecs(secondsAhead));
        taskSetting->setFireAt(Clock::now().addSecs(secondsAhead));
        // Saved as the pickers save: a delivery saves the store with its mark.
        EXPECT_TRUE(store().save().ok());
        manager().rearmFromStore();
        Clock::setNow(Clock::now().addSecs(secondsAhead + 1));
        manager().rearmFromStore();
    };

    showAgain(3600);
    EXPECT_EQ(stack.shownBeforeMarker(), 2);
    EXPECT_TRUE(speaker.spoken.isEmpty()) << "vocal reminders start off";

    defaults.set(NotificationPreferences::VocalRemindersKey, true);
    showAgain(60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return speaker.spoken.size() == 2; }, 3000)) << speaker.spoken.size();
    EXPECT_THAT(speaker.spoken,
        testing::UnorderedElementsAre(
            "Veyrune reminder, your goal Run a marathon starts", "Task reminder, File taxes"));

    speaker.available = false;
    speaker.spoken.clear();
    showAgain(30);
    EXPECT_EQ(stack.shownBeforeMarker(), 2 + 1 + 2 + 2) << "shown without a voice";
    EXPECT_TRUE(speaker.spoken.isEmpty());
}

// The program was not running when a reminder it had armed came due: the
// next start shows it once; the start after that does not show it again. One
// whose time had passed before this computer armed it is not shown late.
TEST_F(NotificationManagerTest, ReArmingAtStartShowsMissedRemindersOnce)
{
    const QDateTime start = now();
    auto [missedGoal, missedSetting] = goal(start.addSecs(3600));
    auto [laterTask, laterSetting] = task(start.addSecs(7200));
    auto [offGoal, offSetting] = goal(start.addSecs(1800));
    offSetting->setIsEnabled(false);
    goal(start.addSecs(-60));
    ASSERT_TRUE(store().save().ok());
    manager().rearmFromStore();
    EXPECT_EQ(stack.shownBeforeMarker(), 0) << "the one already past when it was first armed";

    // Closed over the goal's time.
    Clock::setNow(start.addSecs(3700));
    NotificationManager nextStart(stack.dispatcher, toasts, store(), defaults, notices, speaker);
    nextStart.rearmFromStore();
    EXPECT_TRUE(pending("task_reminder_" + uuidText(laterTask->localId())));
    ASSERT_EQ(stack.shownBeforeMarker(), 2);
    EXPECT_EQ(stack.service.shown().at(1).summary, "Goal Reminder");

    NotificationManager thirdStart(stack.dispatcher, toasts, store(), defaults, notices, speaker);
    thirdStart.rearmFromStore();
    EXPECT_EQ(stack.shownBeforeMarker(), 3) << "the reminder and the markers only";

    // Moved to another time that had passed already: not shown late.
    missedSetting->setFireAt(Clock::now().addSecs(-60));
    thirdStart.rearmFromStore();
    EXPECT_EQ(stack.shownBeforeMarker(), 4);
    // Moved ahead, armed, and missed again: shown again.
    missedSetting->setFireAt(Clock::now().addSecs(600));
    thirdStart.rearmFromStore();
    Clock::setNow(Clock::now().addSecs(700));
    thirdStart.rearmFromStore();
    EXPECT_EQ(stack.shownBeforeMarker(), 6);
}

// The wake's sync stands for the network, which is back when the timer
// fires: it waits while the timer runs.
QCoro::Task<void> syncWhenBack(QTimer* network, int* syncs)
{
    ++*syncs;
    co_await network;
}

// A manager whose wake's sync waits for the network, and the reminders it rang.
class ReminderWakeTest : public NotificationManagerTest
{
protected:
    void SetUp() override
    {
        NotificationManagerTest::SetUp();
        network.setSingleShot(true);
        networkGone();
        manager().setWakeSync([this] { return syncWhenBack(&network, &syncs); });
        QObject::connect(&stack.dispatcher, &NotificationDispatcher::delivered, &observer,
            [this](const NotificationRequest& request) {
                if (request.identifier.startsWith(u"goal_reminder_"))
                    rung.append(request.identifier);
            });
    }

    void networkGone() { network.start(std::chrono::hours(1)); }
    void networkBack() { network.start(0); }
    // The goal reminders rung, once what is due has been shown.
    QStringList rungNow()
    {
        stack.shownBeforeMarker();
        return rung;
    }
    struct ArmedGoal
    {
        LocalGoal* goal;
        LocalGoalNotification* setting;
        QString identifier;
    };
    // A goal's reminder at `fireAt`, armed.
    ArmedGoal armedGoal(const QDateTime& fireAt)
    {
        auto [g, n] = goal(fireAt);
        EXPECT_TRUE(store().save().ok());
        manager().rearmFromStore();
        return { g, n, "goal_reminder_" + uuidText(g->localId()) };
    }

    QTimer network;
    int syncs = 0;
    QStringList rung;
};

// The clock jumped ahead (a sleep nobody announced, a clock set): what came
// due meanwhile waits for the sync after it, through the re-arms its pull
// makes, then rings unless that sync brought another computer's delivery.
TEST_F(ReminderWakeTest, AClockJumpHoldsWhatCameDueUntilTheWakeSyncEnds)
{
    for (const bool deliveredElsewhere : { false, true }) {
        SCOPED_TRACE(deliveredElsewhere ? "another computer rang it" : "nobody rang it");
        const QDateTime start = Clock::now();
        networkGone();
        rung.clear();
        syncs = 0;
        const ArmedGoal passed = armedGoal(start.addSecs(3600));
        const QString later = armedGoal(start.addSecs(7200)).identifier;

        Clock::setNow(start.addSecs(3700));
        Q_EMIT stack.dispatcher.clockChanged();
        EXPECT_EQ(syncs, 1);
        EXPECT_TRUE(manager().holdsPassedReminders());
        rungNow();
        manager().rearmFromStore();
        // The wake's sync pulls an edit of the goal made elsewhere, and the delivery if there was one.
        passed.goal->setTitle(QStringLiteral("Run a half marathon"));
        if (deliveredElsewhere)
            passed.setting->markDelivered(*passed.setting->fireAt());
        ASSERT_TRUE(store().save().ok());
        EXPECT_TRUE(rungNow().isEmpty()) << "nothing rings before the sync ends";
        EXPECT_TRUE(pending(later)) << "one due after the jump stays armed";

        networkBack();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !manager().holdsPassedReminders(); }, 3000));
        EXPECT_EQ(rungNow(), deliveredElsewhere ? QStringList {} : QStringList { passed.identifier });
        EXPECT_TRUE(pending(later));
        Clock::reset();
    }
}

// A wake's sync that hangs (a network that has not come back, a server that
// does not answer) holds what came due no longer than the limit, counted on
// the program's clock from the latest wake.
TEST_F(ReminderWakeTest, AWakeSyncThatDoesNotEndHoldsRemindersNoLongerThanTheLimit)
{
    const QDateTime start = Clock::now();
    const QString identifier = armedGoal(start.addSecs(3600)).identifier;

    const QDateTime woke = start.addSecs(3700);
    Clock::setNow(woke);
    Q_EMIT stack.dispatcher.clockChanged();
    ASSERT_TRUE(manager().holdsPassedReminders());
    Clock::setNow(woke.addMSecs(NotificationManager::WakeSyncLimitMs - 1000));
    EXPECT_TRUE(rungNow().isEmpty());
    EXPECT_TRUE(manager().holdsPassedReminders());

    Clock::setNow(woke.addMSecs(NotificationManager::WakeSyncLimitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager().holdsPassedReminders(); }, 3000));
    EXPECT_EQ(rungNow(), QStringList { identifier });
    networkBack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !network.isActive(); }, 3000));
    EXPECT_EQ(rungNow(), QStringList { identifier }) << "the sync's late end rings nothing more";
}

// Armed again while the program runs (after each sync that changed the store,
// after a clock change), a reminder already shown for its fire date stays on
// screen as it is: neither withdrawn nor shown again.
TEST_F(NotificationManagerTest, ReArmingLeavesAShownReminderOnScreen)
{
    auto [g, n] = goal(now().addMSecs(200));
    ASSERT_TRUE(store().save().ok());
    manager().rearmFromStore();
    ASSERT_TRUE(stack.waitShown(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.shown.size() == 1; }, 2000));

    manager().rearmFromStore();
    manager().rearmFromStore();
    EXPECT_EQ(stack.shownBeforeMarker(), 1);
    EXPECT_TRUE(stack.service.closed().isEmpty());
    EXPECT_EQ(toasts.shown.size(), 1);
    EXPECT_FALSE(pending("goal_reminder_" + uuidText(g->localId())));
}

// An item deleted on another device reaches this store as a pull writes it:
// the next re-arm withdraws its reminder instead of keeping it armed.
TEST_F(NotificationManagerTest, ReArmingWithdrawsTheRemindersOfDeletedItems)
{
    auto [g, goalSetting] = goal(now().addSecs(3600));
    auto [t, taskSetting] = task(now().addSecs(3600));
    auto [h, habitSetting] = habit(now().addSecs(3600));
    auto [kept, keptSetting] = goal(now().addSecs(3600));
    ASSERT_TRUE(store().save().ok());
    manager().rearmFromStore();
    const QStringList withdrawn { "goal_reminder_" + uuidText(g->localId()),
        "task_reminder_" + uuidText(t->localId()), "habit_reminder_" + uuidText(h->localId()) };
    for (const QString& identifier : withdrawn)
        ASSERT_TRUE(pending(identifier)) << identifier.toStdString();

    g->setDeletedAt(now());
    t->setDeletedAt(now());
    h->setDeletedAt(now());
    ASSERT_TRUE(store().save().ok());
    manager().rearmFromStore();
    for (const QString& identifier : withdrawn)
        EXPECT_FALSE(pending(identifier)) << identifier.toStdString();
    EXPECT_TRUE(pending("goal_reminder_" + uuidText(kept->localId())));
}

TEST_F(NotificationManagerTest, StatusText)
{
    // On an American desktop: its dates, its 12-hour clock unless a 24-hour one is asked for.
    const DesktopLocale desktop(DesktopLocale::american());
    Clock::setNow(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
    auto [g, n] = goal(std::nullopt);
    EXPECT_EQ(manager().reminderStatusText(*n), "No notification scheduled");
    n->setFireAt(QDateTime(QDate(2026, 3, 12), QTime(9, 0), QTimeZone::systemTimeZone()));
    const QString us = *manager().reminderStatusText(*n);
    EXPECT_TRUE(us.startsWith(u"Reminder on Mar 12, 2026, 9:00")) << us.toStdString();
    defaults.set(QStringLiteral("profile.use24HourFormat"), true);
    EXPECT_EQ(manager().reminderStatusText(*n), "Reminder on Mar 12, 2026, 09:00");
    n->setFireAt(Clock::now());
    EXPECT_EQ(manager().reminderStatusText(*n), "Notification date has passed");
    n->setIsEnabled(false);
    EXPECT_EQ(manager().reminderStatusText(*n), std::nullopt);
}

TEST_F(NotificationManagerTest, AnUpdateWritesAndSchedulesOnlyWhenTheFireDateMoves)
{
    auto [g, n] = goal(std::nullopt);
    g->setStartDate(now().addDays(2));
    n->setPending(false);
    const QDateTime stamp = n->updatedAt();
    manager().updateGoalFireDate(*g, *n, {});
    ASSERT_EQ(n->fireAt(), g->startDate());
    EXPECT_TRUE(n->pending());
    EXPECT_TRUE(pending("goal_reminder_" + uuidText(g->localId())));

    n->setPending(false);
    stack.dispatcher.removePending({ "goal_reminder_" + uuidText(g->localId()) });
    manager().updateGoalFireDate(*g, *n, {});
    EXPECT_FALSE(n->pending());
    EXPECT_FALSE(pending("goal_reminder_" + uuidText(g->localId())));

    manager().armReminder(ItemKind::goal, n->localId());
    g->setStartDate(std::nullopt);
    manager().updateGoalFireDate(*g, *n, {});
    EXPECT_EQ(n->fireAt(), std::nullopt);
    EXPECT_TRUE(n->pending());
    EXPECT_GE(n->updatedAt(), stamp);
    EXPECT_FALSE(pending("goal_reminder_" + uuidText(g->localId())));
}

TEST_F(NotificationManagerTest, TaskAndHabitUpdatesStoreTheirFireDates)
{
    auto [t, tn] = task(std::nullopt);
    t->setTargetDate(now().addDays(1));
    manager().updateTaskFireDate(*t, *tn, {});
    EXPECT_EQ(tn->fireAt(), t->targetDate());
    EXPECT_TRUE(pending("task_reminder_" + uuidText(t->localId())));

    auto [h, hn] = habit(std::nullopt);
    h->setNextDueDay(now().addDays(1));
    manager().updateHabitFireDate(*h, *hn);
    EXPECT_EQ(hn->fireAt(), h->nextDueDay());
    EXPECT_TRUE(pending("habit_reminder_" + uuidText(h->localId())));
}

} // namespace

namespace {

// An event, an appointment and a reminder item with a title that needs
// escaping, armed through the manager as their picker and the start-up do.
struct TimedKind
{
    const char* prefix;
    const char* title;
    const char* category;
    const char* bodyAfterTitle;
    // Makes the item (starting or due at `at`) and its enabled setting firing at `fireAt`.
    std::function<QUuid(ModelContext&, const QDateTime& at, const QDateTime& fireAt, bool alarm)> make;
    std::function<void(NotificationManager&, ModelContext&, const QUuid&)> arm;
    std::function<void(ModelContext&, const QUuid&)> remove;
};

template <typename Item, typename Setting>
QUuid makeTimed(ModelContext& store, const QDateTime& at, const QDateTime& fireAt, bool alarm)
{
    const QUuid id = QUuid::createUuid();
    const QString title = QStringLiteral("Tom & <b>Jerry</b>");
    if constexpr (std::is_same_v<Item, LocalReminder>) {
        store.create<Item>(id, title, at, std::nullopt, std::nullopt);
    } else {
        auto* item = store.create<Item>(id, title, std::nullopt, std::nullopt, std::nullopt);
        item->setStartDate(at);
    }
    auto* setting = store.create<Setting>(
        QUuid::createUuid(), id, QUuid::createUuid(), true, NotificationTiming::atTime, alarm);
    setting->setFireAt(fireAt);
    return id;
}

template <ItemKind kind, typename Setting>
void armTimed(NotificationManager& manager, ModelContext& store, const QUuid&)
{
    auto settings = store.fetch<Setting>();
    ASSERT_TRUE(settings && settings->size() == 1);
    manager.armReminder(kind, settings->first()->localId());
}

template <typename Item>
void removeTimed(ModelContext& store, const QUuid& id)
{
    auto item = store.fetchUnique<Item>(id);
    ASSERT_TRUE(item && *item);
    (*item)->setDeletedAt(QDateTime::currentDateTimeUtc());
}

const QList<TimedKind> timedKinds {
    { "event_reminder_", "Event Reminder", "", " starts ", makeTimed<LocalEvent, LocalEventNotification>,
        armTimed<ItemKind::event, LocalEventNotification>, removeTimed<LocalEvent> },
    { "appointment_reminder_", "Appointment Reminder", "", " starts ",
        makeTimed<LocalAppointment, LocalAppointmentNotification>,
        armTimed<ItemKind::appointment, LocalAppointmentNotification>, removeTimed<LocalAppointment> },
    { "reminder_", "Reminder", "REMINDER", "", makeTimed<LocalReminder, LocalReminderNotification>,
        armTimed<ItemKind::reminder, LocalReminderNotification>, removeTimed<LocalReminder> },
};

} // namespace

TEST_F(NotificationManagerTest, EventsAppointmentsAndRemindersAreArmedWithTheirOwnTexts)
{
    for (const TimedKind& kind : timedKinds) {
        SCOPED_TRACE(kind.prefix);
        TearDown();
        SetUp();
        const QDateTime start(QDate(2031, 5, 6), QTime(14, 30), Qt::UTC);
        const QUuid id = kind.make(store(), start, now().addMSecs(300), true);
        ASSERT_TRUE(store().save().ok());
        kind.arm(manager(), store(), id);
        const auto request = pending(kind.prefix + uuidText(id));
        ASSERT_TRUE(request);
        EXPECT_EQ(request->content.title, kind.title);
        EXPECT_EQ(request->content.categoryIdentifier, kind.category);
        EXPECT_TRUE(request->content.sound);
        const QString quoted = QStringLiteral("\"Tom & <b>Jerry</b>\"");
        const QString expectedBody = *kind.bodyAfterTitle
            ? quoted + kind.bodyAfterTitle + NotificationManager::dateText(start, defaults)
            : quoted;
        EXPECT_EQ(request->content.body, expectedBody);
        ASSERT_TRUE(stack.waitShown(int(stack.service.shown().size()) + 1));
        EXPECT_TRUE(stack.service.shown().back().body.contains("&amp; &lt;b&gt;Jerry&lt;/b&gt;"))
            << "escaped for a server that reads markup";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.shown.isEmpty(); }, 3000));
        EXPECT_EQ(toasts.shown.back().first.itemId, id);
        toasts.shown.clear();
    }
}

TEST_F(NotificationManagerTest, TimedRemindersAreWithdrawnWhenOffPastOrDeleted)
{
    for (const TimedKind& kind : timedKinds) {
        for (int i = 0; i < 3; ++i)
            kind.make(store(), now().addDays(2), now().addSecs(3600), false);
    }
    ASSERT_TRUE(store().save().ok());
    manager().rearmFromStore();
    const QStringList prefixes { "event_reminder_", "appointment_reminder_", "reminder_" };
    int armed = 0;
    for (const NotificationRequest& r : stack.dispatcher.pendingRequests())
        armed += std::any_of(
            prefixes.begin(), prefixes.end(), [&](const QString& p) { return r.identifier.startsWith(p); });
    EXPECT_EQ(armed, 9) << "re-armed from the store at start";

    auto events = store().fetch<LocalEventNotification>();
    auto appointments = store().fetch<LocalAppointmentNotification>();
    auto reminders = store().fetch<LocalReminderNotification>();
    ASSERT_TRUE(events && appointments && reminders);
    const auto withdrawThree = [&](auto& settings, auto deleteItem) {
        settings[0]->setIsEnabled(false);
        settings[1]->setFireAt(now().addSecs(-3600));
        deleteItem(settings[2]);
    };
    withdrawThree(
        *events, [&](LocalEventNotification* s) { removeTimed<LocalEvent>(store(), s->eventId()); });
    withdrawThree(*appointments,
        [&](LocalAppointmentNotification* s) { removeTimed<LocalAppointment>(store(), s->appointmentId()); });
    withdrawThree(*reminders,
        [&](LocalReminderNotification* s) { removeTimed<LocalReminder>(store(), s->reminderId()); });
    ASSERT_TRUE(store().save().ok());
    manager().rearmFromStore();
    // The one moved to a time already past is neither shown late nor armed again.
    EXPECT_EQ(stack.shownBeforeMarker(), 0);
    for (const NotificationRequest& r : stack.dispatcher.pendingRequests())
        for (const QString& p : prefixes)
            EXPECT_FALSE(r.identifier.startsWith(p)) << r.identifier.toStdString();
}

TEST_F(NotificationManagerTest, EveryKindIsArmedFromItsRecordAndWithdrawnByItsItem)
{
    const QDateTime ahead = now().addSecs(3600);
    struct Case
    {
        ItemKind kind;
        const char* prefix;
        QUuid itemId;
        QUuid recordId;
    };
    const auto made = [](auto pair) { return std::pair(pair.first->localId(), pair.second->localId()); };
    const auto timed = [&]<typename Setting>(const TimedKind& kind) {
        const QUuid itemId = kind.make(store(), ahead, ahead, false);
        auto settings = store().fetch<Setting>();
        return std::pair(itemId, settings->last()->localId());
    };
    QList<Case> cases;
    const auto add = [&](ItemKind kind, const char* prefix, std::pair<QUuid, QUuid> ids) {
        cases.append({ kind, prefix, ids.first, ids.second });
    };
    add(ItemKind::goal, "goal_reminder_", made(goal(ahead)));
    add(ItemKind::task, "task_reminder_", made(task(ahead)));
    add(ItemKind::habit, "habit_reminder_", made(habit(ahead)));
    add(ItemKind::event, "event_reminder_", timed.operator()<LocalEventNotification>(timedKinds[0]));
    add(ItemKind::appointment, "appointment_reminder_",
        timed.operator()<LocalAppointmentNotification>(timedKinds[1]));
    add(ItemKind::reminder, "reminder_", timed.operator()<LocalReminderNotification>(timedKinds[2]));
    ASSERT_TRUE(store().save().ok());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const QString identifier = c.prefix + uuidText(c.itemId);
        manager().armReminder(c.kind, c.recordId);
        ASSERT_TRUE(pending(identifier));
        manager().armReminder(c.kind, QUuid::createUuid());
        EXPECT_TRUE(pending(identifier)) << "an unknown record arms and withdraws nothing";
        manager().withdrawReminder(c.kind, c.itemId);
        EXPECT_FALSE(pending(identifier));
        EXPECT_FALSE(manager().hasMirroredToast(identifier));
    }
    manager().withdrawReminder(ItemKind::odyssey, QUuid::createUuid());
    EXPECT_TRUE(stack.dispatcher.pendingRequests().isEmpty());
}

// Whatever made the write (Quick Entry, a sheet, a screen, a pull), the save
// arms, moves or withdraws the reminders of what it wrote, with no other call.
TEST_F(NotificationManagerTest, ASaveArmsMovesAndWithdrawsTheRemindersItWrote)
{
    manager();
    const QDateTime ahead = now().addSecs(3600);
    auto* bank = store().create<LocalReminder>(
        QUuid::createUuid(), QStringLiteral("Call the bank"), ahead, std::nullopt, std::nullopt);
    auto [g, goalSetting] = goal(ahead);
    auto [h, habitSetting] = habit(ahead);
    ASSERT_TRUE(store().save().ok());
    const QString bankId = "reminder_" + uuidText(bank->localId());
    const QString goalId = "goal_reminder_" + uuidText(g->localId());
    const QString habitId = "habit_reminder_" + uuidText(h->localId());
    std::optional<NotificationRequest> request = pending(bankId);
    ASSERT_TRUE(request) << "a reminder made without a setting reminds at its time";
    EXPECT_EQ(request->fireAt, ahead);
    EXPECT_EQ(request->content.body, "\"Call the bank\"");
    EXPECT_EQ(request->content.categoryIdentifier, "REMINDER");
    EXPECT_TRUE(manager().hasMirroredToast(bankId));
    ASSERT_TRUE(pending(goalId));
    ASSERT_TRUE(pending(habitId));

    bank->setTargetDate(ahead.addSecs(600));
    bank->setTitle(QStringLiteral("Call the bank about the loan"));
    goalSetting->setFireAt(ahead.addSecs(60));
    ASSERT_TRUE(store().save().ok());
    request = pending(bankId);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->fireAt, ahead.addSecs(600)) << "moved with its date";
    EXPECT_EQ(request->content.body, "\"Call the bank about the loan\"");
    ASSERT_TRUE(pending(goalId));
    EXPECT_EQ(pending(goalId)->fireAt, ahead.addSecs(60)) << "moved with its setting";

    // A setting of its own speaks for the reminder from then on: turned off, it is withdrawn.
    auto* off = store().create<LocalReminderNotification>(
        QUuid::createUuid(), bank->localId(), QUuid::createUuid(), false, NotificationTiming::atTime, true);
    off->setFireAt(ahead);
    g->setDeletedAt(now());
    store().remove(habitSetting);
    ASSERT_TRUE(store().save().ok());
    EXPECT_FALSE(pending(bankId)) << "turned off";
    EXPECT_FALSE(manager().hasMirroredToast(bankId));
    EXPECT_FALSE(pending(goalId)) << "its goal deleted";
    EXPECT_FALSE(pending(habitId)) << "its setting removed";

    off->setIsEnabled(true);
    ASSERT_TRUE(store().save().ok());
    EXPECT_TRUE(pending(bankId)) << "turned on again";
    store().remove(bank);
    ASSERT_TRUE(store().save().ok());
    EXPECT_FALSE(pending(bankId)) << "the reminder removed";
}

// Every kind's setting, saved with its item, is armed by the save alone.
TEST_F(NotificationManagerTest, EveryKindsReminderIsArmedByTheSaveThatWroteIt)
{
    manager();
    const QDateTime ahead = now().addSecs(3600);
    QStringList identifiers { "goal_reminder_" + uuidText(goal(ahead).first->localId()),
        "task_reminder_" + uuidText(task(ahead).first->localId()),
        "habit_reminder_" + uuidText(habit(ahead).first->localId()) };
    for (const TimedKind& kind : timedKinds)
        identifiers.append(kind.prefix + uuidText(kind.make(store(), ahead, ahead, true)));
    ASSERT_TRUE(store().save().ok());
    for (const QString& identifier : std::as_const(identifiers))
        EXPECT_TRUE(pending(identifier)) << identifier.toStdString();
}

// A save that wrote more than the store keeps track of, one by one (a pull of
// thousands of rows), arms every reminder of the kinds it wrote.
TEST_F(NotificationManagerTest, ASaveOfThousandsOfRowsArmsEveryReminderOfTheirKinds)
{
    manager();
    const QDateTime ahead = now().addSecs(3600);
    QList<LocalReminder*> reminders;
    for (int i = 0; i < 5000; ++i)
        reminders.append(store().create<LocalReminder>(
            QUuid::createUuid(), QStringLiteral("Reminder %1").arg(i), ahead, std::nullopt, std::nullopt));
    ASSERT_TRUE(store().save().ok());
    EXPECT_EQ(stack.dispatcher.pendingRequests().size(), 5000);
    for (LocalReminder* reminder : std::as_const(reminders))
        reminder->setTargetDate(ahead.addSecs(60));
    ASSERT_TRUE(store().save().ok());
    const QList<NotificationRequest> requests = stack.dispatcher.pendingRequests();
    ASSERT_EQ(requests.size(), 5000);
    EXPECT_TRUE(std::all_of(requests.cbegin(), requests.cend(),
        [&](const NotificationRequest& r) { return r.fireAt == ahead.addSecs(60); }));
}

// A reminder armed by a save is shown when the clock reaches it, on the
// desktop and in the window; a save after that leaves it on screen.
TEST_F(NotificationManagerTest, AReminderArmedByASaveIsShownAtItsTimeAndStaysShown)
{
    const QDateTime pinned = now();
    Clock::setNow(pinned);
    manager();
    auto* bank = store().create<LocalReminder>(QUuid::createUuid(), QStringLiteral("Call the bank"),
        pinned.addSecs(120), std::nullopt, std::nullopt);
    ASSERT_TRUE(store().save().ok());
    Clock::advance(119 * 1000);
    EXPECT_EQ(stack.shownBeforeMarker(), 0) << "nothing before its time";
    Clock::advance(1000);
    ASSERT_TRUE(stack.waitShown(2));
    EXPECT_EQ(stack.service.shown().last().summary, "Reminder");
    EXPECT_TRUE(stack.service.shown().last().body.contains("Call the bank"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.shown.size() == 1; }, 3000));
    EXPECT_EQ(toasts.shown.front().first.itemId, bank->localId());

    Clock::advance(60 * 1000);
    bank->setPending(false);
    ASSERT_TRUE(store().save().ok());
    EXPECT_EQ(stack.shownBeforeMarker(), 2) << "neither shown again nor withdrawn";
    EXPECT_TRUE(stack.service.closed().isEmpty());
}

TEST_F(NotificationManagerTest, ViewOpensTheReminderAndAClickOpensTheEvent)
{
    const TimedKind& reminder = timedKinds[2];
    const QUuid reminderId = reminder.make(store(), now().addDays(1), now().addMSecs(200), false);
    ASSERT_TRUE(store().save().ok());
    reminder.arm(manager(), store(), reminderId);
    ASSERT_TRUE(stack.waitShown(1));
    EXPECT_EQ(
        stack.service.shown().front().actions, (QStringList { "default", "Open", "VIEW_REMINDER", "View" }));
    stack.service.click(stack.service.shown().front().id, QStringLiteral("VIEW_REMINDER"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return posted.size() == 1; }, 3000));
    EXPECT_EQ(posted.front(), (Opened { { ItemKind::reminder, reminderId }, std::nullopt }));

    const TimedKind& event = timedKinds[0];
    const QUuid eventId = event.make(store(), now().addDays(1), now().addMSecs(200), false);
    ASSERT_TRUE(store().save().ok());
    event.arm(manager(), store(), eventId);
    ASSERT_TRUE(stack.waitShown(2));
    stack.service.click(stack.service.shown().back().id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return posted.size() == 2; }, 3000));
    EXPECT_EQ(posted.back(), (Opened { { ItemKind::event, eventId }, ItemSection::details }));
}

TEST(NotificationsPreferencesStateTest, DefaultsDurationAndColours)
{
    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    NotificationsPreferencesState tab(defaults);
    EXPECT_EQ(tab.values(), NotificationPreferences {});
    EXPECT_EQ(tab.durationLabel(), "Duration: 5 sec");
    EXPECT_TRUE(tab.showsDuration());
    tab.setToastPersistent(true);
    EXPECT_FALSE(tab.showsDuration());

    for (int i = 0; i < 10; ++i)
        tab.stepDuration(-1);
    EXPECT_EQ(tab.durationLabel(), "Duration: 1 sec");
    for (int i = 0; i < 40; ++i)
        tab.stepDuration(1);
    EXPECT_EQ(tab.durationLabel(), "Duration: 30 sec");
    defaults.set(NotificationPreferences::ToastDurationKey, 45.7);
    EXPECT_EQ(tab.durationLabel(), "Duration: 45 sec") << "a stored value is shown as stored";
    defaults.set(NotificationPreferences::ToastDurationKey, QStringLiteral("soon"));
    EXPECT_EQ(tab.durationLabel(), "Duration: 5 sec");

    tab.setBackgroundColor(QColor(18, 52, 86, 40));
    EXPECT_EQ(defaults.string(NotificationPreferences::ToastBackgroundColorKey), "#123456");
    EXPECT_EQ(tab.backgroundColor(), QColor(18, 52, 86));
    // The tab reads a stored colour as the toast does.
    const struct
    {
        const char* stored;
        QColor shown;
    } colours[] = {
        { "#12345678", Qt::white },
        { "#FFF", Qt::white },
        { "red", Qt::white },
        { "FF8000", QColor(255, 128, 0) },
        { " #ff8000\n", QColor(255, 128, 0) },
        { "##FF8000", Qt::white },
    };
    for (const auto& colour : colours) {
        defaults.set(NotificationPreferences::ToastTextColorKey, QString::fromLatin1(colour.stored));
        EXPECT_EQ(tab.textColor(), colour.shown) << colour.stored;
    }

    tab.setPosition(QStringLiteral("bottomRight"));
    tab.setPosition(QStringLiteral("middle"));
    EXPECT_EQ(tab.values().toastPosition, "bottomRight");
    tab.setToastSize(QStringLiteral("small"));
    tab.setTextSize(QStringLiteral("large"));
    EXPECT_EQ(tab.values().toastSize, "small");
    EXPECT_EQ(tab.values().toastTextSize, "large");
}
