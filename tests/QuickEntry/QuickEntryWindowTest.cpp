#include "Support/DesktopLocale.h"
#include "Support/NoSpecialDays.h"
#include "Support/UiTest.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/DetailColumn.h"
#include "Veyrune/MainWindow/DetailScreens.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickEntry/NaturalLanguageInputPanel.h"
#include "Veyrune/Shell/MainWindowParts.h"

#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

// Quick Entry in the program's own main window: the sidebar's button slides
// the panel up, a typed sentence is stored, and the panel goes.
namespace {

class QuickEntryWindowTest : public UiTest
{
protected:
    NoSpecialDays days;
    DetailScreens screens;
    AdminModeManager admin { ui.env().backend, ui.defaults() };
    HolidayPreferencesManager holidays { ui.defaults() };
};

TEST_F(QuickEntryWindowTest, QuickEntryCreatesTheTypedItemAndCloses)
{
    ContentView view(ui.env(), days, {}, mainWindowParts(screens, admin, holidays, {}), {});
    view.resize(1100, 700);
    Ui::show(view);
    Ui::settle();
    EXPECT_FALSE(view.findChild<NaturalLanguageInputPanel*>());
    QTest::mouseClick(Ui::find<QPushButton>(view, QStringLiteral("quickEntryButton")), Qt::LeftButton);
    Ui::settle();
    auto* panel = view.findChild<NaturalLanguageInputPanel*>();
    ASSERT_TRUE(panel && panel->isVisible());
    // It rises into place as it fades in, and is drawn plainly once there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->graphicsEffect(); }));
    EXPECT_EQ(panel->geometry().bottom(), view.rect().bottom()) << "on the window's foot";
    const auto* split = Ui::find<QSplitter>(view, QStringLiteral("splitView"));
    EXPECT_EQ(panel->geometry().left(), split->geometry().left()) << "across the sidebar too";
    EXPECT_EQ(panel->width(), split->width());
    auto* pill = Ui::find<QPushButton>(view, QStringLiteral("quickEntryButton"));
    EXPECT_FALSE(pill->isVisible()) << "the pill gives way to the open panel";
    QTest::keyClicks(panel->field(), QStringLiteral("Buy milk tomorrow"));
    QTest::mouseClick(Ui::find<QPushButton>(*panel, QStringLiteral("createFromSentence")), Qt::LeftButton);
    Ui::settle();
    auto tasks = ui.context().fetch<LocalTask>();
    ASSERT_TRUE(tasks.ok());
    ASSERT_EQ(tasks.value().size(), 1);
    EXPECT_EQ(tasks.value()[0]->title(), u"Buy milk");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.findChild<NaturalLanguageInputPanel*>(); }));
    EXPECT_FALSE(view.state().creation().showsNaturalLanguagePanel());
    EXPECT_TRUE(pill->isVisible()) << "back once the panel closed";
}

// "Call mum tomorrow at 5pm": the task is due tomorrow at 17:00, its Time
// of Day card says so, and the calendar shows it at 5 pm, not as a whole day.
TEST_F(QuickEntryWindowTest, ASentencesClockTimeIsShownOnTheCardAndInTheCalendar)
{
    // An American desktop: its 12-hour clock.
    const DesktopLocale desktop(DesktopLocale::american());
    ContentView view(ui.env(), days, {}, mainWindowParts(screens, admin, holidays, {}), {});
    view.resize(1100, 700);
    Ui::show(view);
    Ui::settle();
    QTest::mouseClick(Ui::find<QPushButton>(view, QStringLiteral("quickEntryButton")), Qt::LeftButton);
    Ui::settle();
    auto* panel = view.findChild<NaturalLanguageInputPanel*>();
    ASSERT_TRUE(panel);
    QTest::keyClicks(panel->field(), QStringLiteral("Call mum tomorrow at 5pm"));
    QTest::mouseClick(Ui::find<QPushButton>(*panel, QStringLiteral("createFromSentence")), Qt::LeftButton);
    Ui::settle();
    const QList<LocalTask*> tasks = ui.context().fetch<LocalTask>().value();
    ASSERT_EQ(tasks.size(), 1);
    const QDateTime fivePm = QDateTime(now().date().addDays(1), QTime(17, 0), now().timeZone());
    EXPECT_EQ(tasks[0]->targetDate(), fivePm);
    ASSERT_TRUE(tasks[0]->customStartTime());
    EXPECT_EQ(tasks[0]->customStartTime()->toLocalTime().time(), QTime(17, 0));
    EXPECT_EQ(tasks[0]->timeOfDayType(), u"custom");

    auto* list = Ui::find<QListView>(view, QStringLiteral("sidebarList"));
    const QModelIndexList rows
        = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Call mum"));
    ASSERT_EQ(rows.size(), 1);
    Ui::click(*list->viewport(), list->visualRect(rows[0]).center());
    Ui::settle();
    QWidget* screen = view.detailColumn().screenWidget();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Ui::find<QLabel>(*screen, QStringLiteral("timeOfDayDescription"))->text(), u"At 5:00 PM");

    CalendarScreenState calendar(ui.context(), ui.defaults());
    calendar.setSelectedDate(fivePm);
    calendar.rebuild();
    const auto shown = std::find_if(calendar.items().begin(), calendar.items().end(),
        [&](const CalendarEventItem& item) { return item.title() == u"Call mum"; });
    ASSERT_NE(shown, calendar.items().end());
    EXPECT_EQ(shown->startDate(), fivePm);
    EXPECT_FALSE(shown->isAllDay(calendar.timeZone()));
}

} // namespace
