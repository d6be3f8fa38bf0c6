#include "Support/UiTest.h"

#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Calendar/MemoryCalendarStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/CalendarSyncPreferencesView.h"
#include "Veyrune/Preferences/State/CalendarPermissionManager.h"
#include "Veyrune/Preferences/State/CalendarSyncService.h"
#include "Veyrune/Preferences/State/CalendarTabState.h"
#include "Veyrune/Theme/AccordionSection.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QTimer>
#include <QToolTip>

// The Calendar tab driven like a user over calendars in memory: access, the
// sync switches and actions with their messages, the saved defaults and the
// holiday choices.

namespace {

class CalendarTabTest : public UiTest
{
protected:
    CalendarSyncPreferencesView& open()
    {
        auto store = std::make_unique<MemoryCalendarStore>();
        store->access = access;
        store->grantOnRequest = grant;
        store->calendarList = { { QStringLiteral("home"), QStringLiteral("Veyrune") },
            { QStringLiteral("work"), QStringLiteral("Work") } };
        store->defaultOne = store->calendarList.first();
        memory = store.get();
        permissions = std::make_unique<CalendarPermissionManager>(std::move(store));
        view = std::make_unique<CalendarSyncPreferencesView>(ui.env(), holidays, *permissions);
        Ui::show(*view);
        Ui::settle();
        return *view;
    }

    // Lets a sync action started by a click run to its message.
    void finishRun()
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return !view->state().service().isSyncing(); }));
        Ui::settle();
    }

    bool shows(const char* name) { return Ui::findWidget(*view, QString::fromLatin1(name))->isVisible(); }
    QString text(const char* name) { return Ui::find<QLabel>(*view, QString::fromLatin1(name))->text(); }
    ToggleSwitch* toggle(const QString& key) { return Ui::find<ToggleSwitch>(*view, key); }

    bool access = true;
    bool grant = true;
    HolidayPreferencesManager holidays { ui.defaults() };
    MemoryCalendarStore* memory = nullptr;
    std::unique_ptr<CalendarPermissionManager> permissions;
    std::unique_ptr<CalendarSyncPreferencesView> view;
};

TEST_F(CalendarTabTest, AFreshTabShowsTheDefaultsAndTheSyncDetailsOnlyOnceSwitchedOn)
{
    open();
    EXPECT_EQ(text("calendarAccessStatus"), u"Calendar access granted");
    EXPECT_FALSE(shows("requestCalendarAccess"));
    EXPECT_FALSE(shows("exportToCalendar")) << "sync is off";
    EXPECT_TRUE(shows("windowControlStatus"));
    Ui::click(*view, QStringLiteral("timeline.autoResize"));
    EXPECT_FALSE(ui.defaults().boolean(QStringLiteral("timeline.autoResize"), true));
    EXPECT_FALSE(shows("windowControlStatus")) << "the overlap note stands in its place";
    Ui::click(*view, CalendarSyncService::EnabledKey);
    EXPECT_TRUE(ui.defaults().boolean(CalendarSyncService::EnabledKey, false));
    EXPECT_TRUE(shows("exportToCalendar"));
    EXPECT_FALSE(shows("twoWaySync")) << "only with two-way sync on";

    auto* target = Ui::find<QComboBox>(*view, "targetCalendar");
    ASSERT_EQ(target->count(), 3);
    EXPECT_EQ(target->itemText(0), u"Default Calendar");
    target->setCurrentIndex(2);
    Q_EMIT target->activated(2);
    EXPECT_EQ(ui.defaults().string(CalendarSyncService::TargetCalendarKey, QString()), u"work");
    target->setCurrentIndex(0);
    Q_EMIT target->activated(0);
    EXPECT_EQ(ui.defaults().string(CalendarSyncService::TargetCalendarKey, QStringLiteral("x")), u"");
}

TEST_F(CalendarTabTest, WithoutAccessSyncCannotBeSwitchedOnAndARefusedRequestSaysWhere)
{
    access = false;
    grant = false;
    open();
    EXPECT_EQ(text("calendarAccessStatus"), u"Calendar access not requested");
    EXPECT_TRUE(shows("requestCalendarAccess"));
    EXPECT_FALSE(toggle(CalendarSyncService::EnabledKey)->isEnabled());
    ui.prompter.answerChoice(1);
    QStringList lines;
    Log::setSink([&lines](const QString& line) { lines.append(line); });
    Ui::click(*view, QStringLiteral("requestCalendarAccess"));
    Ui::settle();
    ASSERT_EQ(ui.prompter.askedTitles(), QStringList { "Calendar Access Required" });
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(u"Failed to request calendar access: "))
        << lines.first().toStdString();

    memory->grantOnRequest = true;
    Ui::click(*view, QStringLiteral("requestCalendarAccess"));
    Ui::settle();
    Log::setSink({});
    EXPECT_EQ(lines.size(), 1) << "a granted request logs nothing";
    EXPECT_EQ(text("calendarAccessStatus"), u"Calendar access granted");
    EXPECT_TRUE(toggle(CalendarSyncService::EnabledKey)->isEnabled());
    EXPECT_EQ(ui.prompter.askedTitles().size(), 1) << "a granted request asks nothing";
}

TEST_F(CalendarTabTest, TheActionsEndWithTheirMessagesAndTheTwoWaySyncImportsEvenAfterAFailedExport)
{
    ui.defaults().set(CalendarSyncService::EnabledKey, true);
    ui.defaults().set(CalendarSyncService::TwoWayKey, true);
    auto* goal = ui.context().insert(
        std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Read"), std::nullopt));
    goal->setStartDate(UiTest::now().addDays(1));
    auto* gone = ui.context().insert(
        std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Gone"), std::nullopt));
    gone->setStartDate(UiTest::now().addDays(1));
    gone->setDeletedAt(UiTest::now());
    open();
    ui.prompter.answerChoice(0);
    Ui::click(*view, QStringLiteral("exportToCalendar"));
    finishRun();
    ASSERT_FALSE(ui.prompter.askedQuestions().isEmpty());
    EXPECT_EQ(ui.prompter.askedQuestions().last().title, u"Sync Complete");
    EXPECT_EQ(ui.prompter.askedQuestions().last().text, u"Successfully exported 1 item(s) to the calendar");
    EXPECT_EQ(memory->stored.size(), 1);
    EXPECT_TRUE(shows("lastSynced"));
    const QString justNow = text("lastSynced");
    Clock::advance(5 * 60'000);
    auto* times = view->findChild<QTimer*>(QStringLiteral("lastSyncedTimes"));
    ASSERT_TRUE(times && times->isActive());
    times->start(0);
    ASSERT_TRUE(Ui::waitUntil([&] { return text("lastSynced") != justNow; }))
        << "the time since the sync moves on while the tab is shown";
    EXPECT_EQ(text("lastSynced"), u"Last synced: 5 minutes ago");

    CalendarEvent outside;
    outside.uid = QStringLiteral("dentist@elsewhere");
    outside.title = QStringLiteral("Dentist");
    outside.start = UiTest::now().addDays(3);
    outside.end = outside.start.addSecs(1800);
    memory->stored.append({ QStringLiteral("work"), outside });
    memory->calendarList.removeFirst();
    memory->defaultOne.reset();
    ui.defaults().set(CalendarSyncService::TargetCalendarKey, QString());
    ui.prompter.answerChoice(0);
    Ui::click(*view, QStringLiteral("twoWaySync"));
    finishRun();
    EXPECT_EQ(ui.prompter.askedQuestions().last().text, u"Sync failed: No calendar available");
    auto events = ui.context().fetch<LocalEvent>();
    ASSERT_TRUE(events.ok());
    ASSERT_EQ(events->size(), 1) << "the import ran";
    EXPECT_EQ(events->first()->title(), u"Dentist");
    EXPECT_TRUE(ui.prompter.allAnswersUsed());
}

// The import reads on a worker while the tab shows how far it is; Cancel
// ends it with nothing stored.
TEST_F(CalendarTabTest, AnImportShowsItsProgressAndCancelEndsItWithNothingStored)
{
    ui.defaults().set(CalendarSyncService::EnabledKey, true);
    open();
    for (int i = 0; i < 3; ++i) {
        CalendarEvent outside;
        outside.uid = QStringLiteral("lesson-%1@school").arg(i);
        outside.title = QStringLiteral("Lesson %1").arg(i);
        outside.start = UiTest::now().addDays(i + 1);
        outside.end = outside.start.addSecs(3600);
        memory->stored.append({ QStringLiteral("work"), outside });
    }
    QSemaphore reached;
    QSemaphore proceed;
    memory->beforeRead = [&] {
        reached.release();
        proceed.acquire();
    };
    auto* bar = Ui::find<QProgressBar>(*view, "calendarSyncProgress");
    EXPECT_FALSE(shows("cancelCalendarSync")) << "nothing runs";
    ui.prompter.answerChoice(0);
    Ui::click(*view, QStringLiteral("importFromCalendar"));
    ASSERT_TRUE(Ui::waitUntil([&] { return reached.available() == 1; }));
    Ui::settle();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(shows("cancelCalendarSync"));
    EXPECT_FALSE(Ui::find<QPushButton>(*view, "exportToCalendar")->isEnabled()) << "one run at a time";

    proceed.release();
    ASSERT_TRUE(Ui::waitUntil([&] { return bar->maximum() == 3 && bar->value() == 1; }))
        << "the window answers while the worker reads";
    Ui::click(*view, QStringLiteral("cancelCalendarSync"));
    proceed.release(3);
    finishRun();
    EXPECT_EQ(ui.prompter.askedQuestions().last().text, u"Import cancelled");
    EXPECT_TRUE(ui.context().fetch<LocalEvent>()->isEmpty()) << "a cancelled import stores nothing";
    EXPECT_FALSE(shows("cancelCalendarSync"));
    EXPECT_FALSE(bar->isVisible());

    memory->beforeRead = {};
    ui.prompter.answerChoice(0);
    Ui::click(*view, QStringLiteral("importFromCalendar"));
    finishRun();
    EXPECT_EQ(
        ui.prompter.askedQuestions().last().text, u"Successfully imported 3 event(s) from the calendar");
    EXPECT_EQ(ui.context().fetch<LocalEvent>()->size(), 3);
}

TEST_F(CalendarTabTest, ADefaultIsStoredAtOnceAndSignedOutItsSaveIsLogged)
{
    open();
    QStringList lines;
    Log::setSink([&lines](const QString& line) { lines.append(line); });
    Ui::click(*view, QStringLiteral("calendar"));
    Ui::settle();
    Log::setSink({});
    EXPECT_EQ(ui.defaults().string(CalendarTabState::DashboardKey, QString()), u"calendar");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(),
        u"[CalendarSyncPreferencesView] Failed to sync default dashboard preference: No authenticated user");
}

TEST_F(CalendarTabTest, TheHolidayChoicesGoToTheSharedPreferences)
{
    open();
    auto* countries = Ui::find<AccordionSection>(*view, "holidayCountries");
    auto* header = countries->findChild<QAbstractButton*>(QStringLiteral("accordionHeader"));
    EXPECT_EQ(header->text(), u"Select Countries (2 selected)") << "the special days and the US";
    Ui::click(*countries, QStringLiteral("accordionHeader"));
    Ui::settle();
    Ui::pressKey(*view, QStringLiteral("country_GR"), Qt::Key_Space);
    EXPECT_TRUE(holidays.preferences().enabledCountries.contains(QStringLiteral("GR")));
    EXPECT_EQ(header->text(), u"Select Countries (3 selected)");
    Ui::pressKey(*view, QStringLiteral("country_GR"), Qt::Key_Space);
    EXPECT_FALSE(holidays.preferences().enabledCountries.contains(QStringLiteral("GR")));

    EXPECT_FALSE(shows("Jewish")) << "faiths show with religious holidays";
    Ui::pressKey(*view, QStringLiteral("Religious Holidays"), Qt::Key_Space);
    EXPECT_TRUE(holidays.preferences().showReligiousHolidays);
    EXPECT_TRUE(shows("Jewish"));
}

// The pointer reaches a switch's words before the switch: both show its help.
TEST_F(CalendarTabTest, ASwitchsHelpShowsOverItsWordsAndOverTheSwitch)
{
    open();
    struct Case
    {
        const char* words;
        const char* help;
    };
    for (const Case& each :
        { Case { "Auto-Start on Launch", "Automatically show timeline when app launches" },
            Case { "Transparent Background",
                "Make timeline background 100% transparent to blend with wallpaper" },
            Case {
                "National Holidays", "Show national public holidays like Independence Day, Christmas, etc." },
            Case { "Observances", "Show special observances like Valentine's Day, Halloween, etc." } }) {
        SCOPED_TRACE(each.words);
        QLabel* words = nullptr;
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->text() == QLatin1String(each.words)
                && label->parentWidget()->findChild<ToggleSwitch*>())
                words = label;
        ASSERT_NE(words, nullptr);
        for (QWidget* place : { static_cast<QWidget*>(words),
                 static_cast<QWidget*>(words->parentWidget()->findChild<ToggleSwitch*>()) }) {
            ASSERT_NE(place, nullptr);
            const QPoint centre = place->rect().center();
            QHelpEvent hover(QEvent::ToolTip, centre, place->mapToGlobal(centre));
            QApplication::sendEvent(place, &hover);
            EXPECT_EQ(QToolTip::text(), QLatin1String(each.help)) << place->metaObject()->className();
            QToolTip::hideText();
            ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::text().isEmpty(); }, 5000));
        }
    }
}

} // namespace
