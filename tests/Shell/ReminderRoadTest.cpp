#include "ShellInstallation.h"

#include "NotificationStack.h"

#include "Support/UiTest.h"
#include "Support/WidgetDriver.h"
#include "Support/XDisplay.h"

#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/DetailColumn.h"
#include "Veyrune/MainWindow/Sheets/CreationSheet.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickEntry/NaturalLanguageInputPanel.h"
#include "Veyrune/Shell/ToastPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

// A reminder reaches the person at its time, on the desktop (a notification
// server on the session bus) and in the window (its toast), whichever road
// made or moved it, with no sync to arm it: the program signed in without a
// backend, on an X display, its clock moved by the test instead of waited on.
namespace {

const QTimeZone berlin("Europe/Berlin");

class ReminderRoadTest : public testing::Test
{
protected:
    ReminderRoadTest() { installation.signInOffline(QUuid::createUuid()); }

    static QDateTime noon() { return QDateTime(QDate(2026, 3, 2), QTime(12, 0), berlin); }

    ContentView* start()
    {
        VeyruneApp& program = installation.start();
        if (!QTest::qWaitFor([&] { return program.contentView() != nullptr; }, 10'000))
            return nullptr;
        program.contentView()->window()->resize(1366, 768);
        Ui::settle();
        return program.contentView();
    }

    // The notifications the desktop was asked to show that name `title`.
    qsizetype shownNaming(const QString& title) const
    {
        qsizetype count = 0;
        for (const FakeNotificationService::Shown& shown : stack.service.shown())
            count += shown.body.contains(title) ? 1 : 0;
        return count;
    }

    // Nothing of `title` a second before `due`; at `due` its notification
    // reaches the desktop and its toast shows in the window.
    void expectRemindedAt(const QDateTime& due, const QString& title)
    {
        const qsizetype before = shownNaming(title);
        Clock::setNow(due.addSecs(-1));
        ASSERT_GE(stack.shownBeforeMarker(), 0);
        EXPECT_EQ(shownNaming(title), before) << "shown before its time";
        Clock::setNow(due);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownNaming(title) > before; }, 10'000))
            << "no notification of \"" << title.toStdString() << "\" at its time";
        ToastPanel& toasts = installation.program().toasts();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return toasts.isShown() && toasts.toast().message.contains(title); }, 10'000))
            << "no toast in the window";
    }

    // The one reminder stored, none while there is not exactly one.
    LocalReminder* storedReminder()
    {
        const QList<LocalReminder*> reminders = installation.context().fetch<LocalReminder>().value();
        return reminders.size() == 1 ? reminders.front() : nullptr;
    }

    void makeWithQuickEntry(ContentView& content, const QString& sentence)
    {
        QTest::mouseClick(Ui::find<QPushButton>(content, QStringLiteral("quickEntryButton")), Qt::LeftButton);
        Ui::settle();
        auto* panel = content.findChild<NaturalLanguageInputPanel*>();
        ASSERT_TRUE(panel && panel->isVisible());
        QTest::keyClicks(panel->field(), sentence);
        QTest::mouseClick(
            Ui::find<QPushButton>(*panel, QStringLiteral("createFromSentence")), Qt::LeftButton);
        Ui::settle();
    }

    NotificationStack stack;
    PinnedClock clock { noon() };
    ShellInstallation installation { {}, std::make_shared<MemorySessionStore>(), &stack.server };
};

#define REQUIRE_DESKTOP()                                                                                    \
    REQUIRE_SESSION_BUS(stack);                                                                              \
    if (!XDisplay::missing().isEmpty())                                                                      \
    GTEST_SKIP() << "The reminders are followed on an X display; " << XDisplay::missing().toStdString()

TEST_F(ReminderRoadTest, AReminderMadeWithQuickEntryRemindsAtItsTime)
{
    REQUIRE_DESKTOP();
    ContentView* content = start();
    ASSERT_TRUE(content);
    makeWithQuickEntry(*content, QStringLiteral("Call the bank reminder today at 12:02pm"));
    const LocalReminder* reminder = storedReminder();
    ASSERT_TRUE(reminder);
    ASSERT_TRUE(reminder->title().startsWith(u"Call the bank")) << reminder->title().toStdString();
    ASSERT_EQ(reminder->targetDate(), QDateTime(noon().date(), QTime(12, 2), berlin));
    expectRemindedAt(reminder->targetDate(), QStringLiteral("Call the bank"));
}

// Made with the + sheet at the hour after the sheet opened, then moved to
// tomorrow on its own screen: it reminds then, not at the hour.
TEST_F(ReminderRoadTest, AReminderMadeWithThePlusSheetAndMovedOnItsScreenRemindsAtItsNewTime)
{
    REQUIRE_DESKTOP();
    ContentView* content = start();
    ASSERT_TRUE(content);
    Ui::click(*content, QStringLiteral("creationButton"));
    Ui::settle();
    Ui::click(*content->window(), QStringLiteral("createReminder"));
    Ui::settle();
    CreationSheet* sheet = content->sheet();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, QStringLiteral("newTitle"), QStringLiteral("Water the plants"));
    Ui::click(*sheet, QStringLiteral("newReminderDate"));
    Ui::settle();
    auto* time = Ui::find<QTimeEdit>(*sheet, QStringLiteral("dateTime"));
    ASSERT_TRUE(time->isVisible());
    time->setFocus(Qt::TabFocusReason);
    QTest::keyClick(time, Qt::Key_Up);
    QTest::keyClick(time, Qt::Key_Escape);
    Ui::settle();
    Ui::click(*sheet, QStringLiteral("createButton"));
    Ui::settle();
    LocalReminder* reminder = storedReminder();
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->title(), u"Water the plants");
    ASSERT_EQ(reminder->targetDate(), noon().addSecs(3600));

    QWidget* screen = content->detailColumn().screenWidget();
    ASSERT_TRUE(screen);
    Ui::click(*screen, QStringLiteral("dateTimeButton"));
    Ui::click(*screen, QStringLiteral("dateTimeTomorrow"));
    QTest::keyClick(Ui::findWidget(*screen, QStringLiteral("dateTimeToday")), Qt::Key_Escape);
    Ui::settle();
    const QDateTime tomorrow(noon().date().addDays(1), QTime(0, 0), berlin);
    ASSERT_EQ(reminder->targetDate(), tomorrow);

    Clock::setNow(noon().addSecs(3601));
    ASSERT_GE(stack.shownBeforeMarker(), 0);
    EXPECT_EQ(shownNaming(QStringLiteral("Water the plants")), 0) << "still reminded at the hour";
    expectRemindedAt(tomorrow, QStringLiteral("Water the plants"));
}

// Made before a restart and due after it: the program started again arms it
// from the store.
TEST_F(ReminderRoadTest, AReminderMadeBeforeARestartRemindsAfterIt)
{
    REQUIRE_DESKTOP();
    ContentView* content = start();
    ASSERT_TRUE(content);
    makeWithQuickEntry(*content, QStringLiteral("Call the bank reminder today at 12:30pm"));
    ASSERT_TRUE(storedReminder());
    installation.stop();
    Clock::setNow(noon().addSecs(600));
    ASSERT_TRUE(start());
    expectRemindedAt(QDateTime(noon().date(), QTime(12, 30), berlin), QStringLiteral("Call the bank"));
}

// A goal's reminder snoozed from its toast comes back five minutes on.
TEST_F(ReminderRoadTest, ASnoozedGoalReminderComesBackFiveMinutesOn)
{
    REQUIRE_DESKTOP();
    ContentView* content = start();
    ASSERT_TRUE(content);
    ModelContext& store = installation.context();
    auto* goal
        = store.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Write the report"), std::nullopt);
    auto* setting = store.create<LocalGoalNotification>(
        QUuid::createUuid(), goal->localId(), QUuid::createUuid(), true, NotificationTiming::atTime, true);
    setting->setFireAt(noon().addSecs(60));
    ASSERT_TRUE(store.save().ok());
    expectRemindedAt(noon().addSecs(60), QStringLiteral("Write the report"));

    Ui::click(*installation.program().toasts().panel(), QStringLiteral("toastSnooze"));
    Ui::settle();
    expectRemindedAt(noon().addSecs(60 + 300), QStringLiteral("Write the report"));
}

} // namespace
