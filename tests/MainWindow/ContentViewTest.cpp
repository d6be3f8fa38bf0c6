#include "Support/NoSpecialDays.h"
#include "Support/SampleData.h"
#include "Support/UiTest.h"

#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/CreationButton.h"
#include "Veyrune/MainWindow/DetailColumn.h"
#include "Veyrune/MainWindow/NewItemSheet.h"
#include "Veyrune/MainWindow/ScheduleOverlay.h"
#include "Veyrune/MainWindow/State/ItemListModel.h"
#include "Veyrune/MainWindow/State/SpecialDays.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

// The main window's shell driven like a user: the creation button and its
// sheets, the sidebar's kinds and list, the detail column, the cover of the
// first sync, the confirmation before deleting.
namespace {

class ContentViewTest : public UiTest
{
protected:
    ContentView& view()
    {
        if (!m_view) {
            m_view = std::make_unique<ContentView>(
                ui.env(), days, QList<InvitationSource> {}, ContentView::Parts {}, [this] { ++signOuts; });
            m_view->resize(1100, 700);
            Ui::show(*m_view);
        }
        return *m_view;
    }
    MainWindowState& state() { return view().state(); }

    QString shownTitle()
    {
        QWidget* screen = view().detailColumn().screenWidget();
        if (!screen || screen->objectName() != u"itemOverview")
            return {};
        return Ui::find<QLabel>(*screen, "itemTitle")->text();
    }

    template <typename Item>
    QList<Item*> stored()
    {
        return ui.context().fetch<Item>().value();
    }

    NoSpecialDays days;
    int signOuts = 0;

private:
    std::unique_ptr<ContentView> m_view;
};

} // namespace

TEST_F(ContentViewTest, TheCreationButtonOpensASheetThatCreatesAndShowsTheItem)
{
    auto* button = Ui::find<CreationButton>(view(), "creationButton");
    ASSERT_TRUE(button->isVisible());
    Ui::click(*button, button->rect().center());
    ASSERT_TRUE(button->menu());
    QStringList entries;
    for (QAction* action : button->menu()->actions())
        entries.append(action->text());
    EXPECT_EQ(
        entries, (QStringList { "Goal", "Task", "Habit", "Event", "Appointment", "Reminder", "Odyssey" }));

    button->menu()->findChild<QAction*>(QStringLiteral("createEvent"))->trigger();
    button->menu()->close();
    Ui::settle();
    EXPECT_FALSE(state().creation().isMenuOpen());
    NewItemSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowTitle(), "New Event");
    auto* create = Ui::find<QPushButton>(*sheet, "createButton");
    EXPECT_FALSE(create->isEnabled());
    Ui::typeInto(*sheet, "newTitle", QStringLiteral("  Summer party "));
    ASSERT_TRUE(create->isEnabled());
    Ui::pressKey(*sheet, "newTitle", Qt::Key_Return);
    Ui::settle();

    ASSERT_EQ(stored<LocalEvent>().size(), 1);
    EXPECT_EQ(stored<LocalEvent>()[0]->title(), "Summer party");
    EXPECT_TRUE(stored<LocalEvent>()[0]->pending());
    EXPECT_FALSE(view().sheet());
    EXPECT_EQ(shownTitle(), "Summer party");
}

// The reminder sheet's rule is edited with the detail screens' repeat editor
// and stored with the reminder.
TEST_F(ContentViewTest, ARepeatingReminderIsStoredWithItsRule)
{
    state().creation().presentSheet(ItemKind::reminder);
    NewItemSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "newTitle", QStringLiteral("Water the plants"));
    QWidget* rule = Ui::find<QWidget>(*sheet, "newReminderRule");
    EXPECT_FALSE(rule->isVisible());
    Ui::find<QCheckBox>(*sheet, "newReminderRepeats")->click();
    ASSERT_TRUE(rule->isVisible());
    Ui::click(*rule, "frequencyWeekly");
    Ui::click(*rule, "weekday1");
    Ui::click(*rule, "weekday4");
    Ui::click(*sheet, "createButton");
    Ui::settle();

    const QList<LocalReminder*> reminders = stored<LocalReminder>();
    ASSERT_EQ(reminders.size(), 1);
    EXPECT_TRUE(reminders[0]->repeatsEnabled());
    EXPECT_EQ(reminders[0]->repeatsPer(), QStringLiteral("week"));
    EXPECT_EQ(reminders[0]->repeatsCount(), 1);
    EXPECT_EQ(reminders[0]->repeatsWeekdays(), QStringLiteral("1,4"));
    EXPECT_TRUE(reminders[0]->pending());
}

// The goal and task sheets name their fields, and Return in the title creates nothing.
TEST_F(ContentViewTest, TheGoalSheetKeepsReturnFromCreating)
{
    state().creation().presentSheet(ItemKind::goal);
    NewItemSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(Ui::find<QLabel>(*sheet, "sheetHeading")->text(), "New Goal");
    EXPECT_EQ(Ui::find<QLineEdit>(*sheet, "newTitle")->placeholderText(), "Goal title");
    Ui::typeInto(*sheet, "newTitle", QStringLiteral("Learn to sail"));
    Ui::pressKey(*sheet, "newTitle", Qt::Key_Return);
    Ui::settle();
    ASSERT_TRUE(view().sheet());
    EXPECT_TRUE(stored<LocalGoal>().isEmpty());
    Ui::click(*sheet, "createButton");
    Ui::settle();
    ASSERT_EQ(stored<LocalGoal>().size(), 1);
    EXPECT_EQ(stored<LocalGoal>()[0]->title(), "Learn to sail");
}

TEST_F(ContentViewTest, EscapeClosesASheetAndItsTextWaitsForTheNextOne)
{
    state().creation().presentSheet(ItemKind::task);
    NewItemSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "newTitle", QStringLiteral("Half typed"));
    Ui::pressKey(*sheet, "newTitle", Qt::Key_Escape);
    Ui::settle();
    EXPECT_FALSE(view().sheet());
    EXPECT_FALSE(state().creation().presentedSheet());
    EXPECT_TRUE(stored<LocalTask>().isEmpty());
    state().creation().presentSheet(ItemKind::goal);
    ASSERT_TRUE(view().sheet());
    EXPECT_EQ(Ui::find<QLineEdit>(*view().sheet(), "newTitle")->text(), "Half typed");
}

TEST_F(ContentViewTest, ChoosingAnItemInTheSidebarShowsItInTheDetailColumn)
{
    const SampleData::Items items = SampleData::fill(ui.context());
    auto* list = Ui::find<QListView>(view().sidebar(), "itemList");
    ItemListModel* model = static_cast<ItemListModel*>(list->model());
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int row = model->rowOf(ItemKind::task, items.tasks[0]->localId());
    ASSERT_GE(row, 0);
    Ui::click(*list->viewport(), list->visualRect(model->index(row)).center());
    EXPECT_EQ(state().selection(ItemKind::task), items.tasks[0]->localId());
    EXPECT_EQ(shownTitle(), items.tasks[0]->title());

    // The kind switcher narrows the list to one kind.
    auto* kinds = Ui::find<QComboBox>(view().sidebar(), "sidebarKind");
    kinds->setCurrentIndex(kinds->findText(QStringLiteral("Goals")));
    Q_EMIT kinds->activated(kinds->currentIndex());
    Ui::settle();
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::goals);
    EXPECT_LT(model->rowOf(ItemKind::task, items.tasks[0]->localId()), 0);
    EXPECT_GE(model->rowOf(ItemKind::goal, items.goals[0]->localId()), 0);
}

TEST_F(ContentViewTest, WithTheSidebarHiddenTheDetailColumnShowsTheList)
{
    SampleData::fill(ui.context());
    auto* split = Ui::find<QSplitter>(view(), "splitView");
    split->setSizes({ 0, 1100 });
    Q_EMIT split->splitterMoved(0, 1);
    EXPECT_EQ(state().columnVisibility(), MainWindowState::ColumnVisibility::detailOnly);
    EXPECT_EQ(view().detailColumn().shown().type, DetailScreen::Type::itemList);
    EXPECT_EQ(view().detailColumn().screenWidget()->objectName(), "itemList");
    EXPECT_EQ(view().detailColumn().minimumWidth(), 310);
}

TEST_F(ContentViewTest, TheFirstSyncCoversTheWindowUntilItCompletes)
{
    ScheduleOverlay& overlay = view().overlay();
    EXPECT_FALSE(overlay.isVisible());
    ui.notifications().post(AppNotification::UserDidLogin);
    ASSERT_TRUE(overlay.isVisible());
    EXPECT_EQ(overlay.geometry(), view().rect());
    EXPECT_EQ(overlay.countdown(), "Estimated time: 20 seconds");
    Q_EMIT ui.sync().isInitialSyncCompleteChanged(true);
    EXPECT_FALSE(overlay.isVisible());
}

TEST_F(ContentViewTest, DeletingAsksFirstAndKeepsTheItemWhenCancelled)
{
    const SampleData::Items items = SampleData::fill(ui.context());
    LocalTask* task = items.tasks[0];
    ui.prompter.answerConfirm(false);
    state().deletions().requestDelete(ItemKind::task, task->localId());
    Ui::settle();
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList { "Delete task?" });
    EXPECT_FALSE(task->deletedAt());

    ui.prompter.answerConfirm(true);
    state().deletions().requestDelete(ItemKind::task, task->localId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return task->deletedAt().has_value(); }, 10'000));
    EXPECT_TRUE(ui.prompter.allAnswersUsed());
}

TEST_F(ContentViewTest, NotesHideTheCreationButton)
{
    const SampleData::Items items = SampleData::fill(ui.context());
    auto* button = Ui::find<CreationButton>(view(), "creationButton");
    EXPECT_TRUE(button->isVisible());
    ui.notifications().post(AppNotification::OpenGoalNotes, QVariant::fromValue(items.goals[0]->localId()));
    EXPECT_EQ(view().detailColumn().shown().type, DetailScreen::Type::notes);
    EXPECT_FALSE(button->isVisible());
}
