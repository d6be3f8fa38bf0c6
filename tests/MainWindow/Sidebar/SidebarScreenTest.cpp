#include "Support/NoSpecialDays.h"
#include "Support/SampleData.h"
#include "Support/ScreenChecks.h"
#include "Support/UiTest.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/SpecialDays.h"
#include "Veyrune/App/TimerState.h"
#include "Veyrune/Calendar/State/CalendarFilters.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/DetailColumn.h"
#include "Veyrune/MainWindow/Lists/ItemStatus.h"
#include "Veyrune/MainWindow/Sheets/CreationSheet.h"
#include "Veyrune/MainWindow/Sidebar/CardDelegate.h"
#include "Veyrune/MainWindow/Sidebar/FilterPopover.h"
#include "Veyrune/MainWindow/Sidebar/SectionHeaderWithSort.h"
#include "Veyrune/MainWindow/Sidebar/SelectedItemToolbar.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/Sidebar/SidebarListView.h"
#include "Veyrune/MainWindow/Sidebar/SidebarMenus.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"
#include "Veyrune/MainWindow/Sidebar/UnreadNotesPopover.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/BadgeButton.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/PanelBackgroundView.h"
#include "Veyrune/Theme/State/LevelColor.h"
#include "Veyrune/Theme/State/PanelLayers.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWidgetAction>

#include <functional>

// The sidebar in its main window, driven like a user: clicks on rows,
// headers, popovers, the toolbar and the creation sheets, judged by what it
// shows and what the store holds.
namespace {

QCoro::Task<BackendResult<int>> twoInvitations()
{
    co_return 2;
}

class SidebarScreenTest : public UiTest
{
protected:
    SidebarScreenTest()
    {
        items = SampleData::fillEveryKind(ui.context());
        const SidebarFactory withSidebar
            = [this](MainWindowState& state, QWidget* parent) { return new Sidebar(state, admin, parent); };
        view = std::make_unique<ContentView>(ui.env(), days, QList<InvitationSource> { twoInvitations },
            ContentView::Parts { withSidebar, nullptr }, [] {});
        view->resize(1100, 900);
        Ui::show(*view);
    }

    Sidebar& sidebar() { return static_cast<Sidebar&>(view->sidebar()); }
    MainWindowState& state() { return view->state(); }
    SidebarListView& list() { return sidebar().listView(); }
    SidebarListModel& model() { return sidebar().listModel(); }

    QStringList shownTitles()
    {
        Ui::settle();
        QStringList titles;
        for (int row = 0; row < model().rowCount(); ++row) {
            if (model().rowType(row) == SidebarListModel::RowType::item)
                titles.append(model().index(row).data().toString());
        }
        return titles;
    }

    int rowOf(const QString& title)
    {
        for (int row = 0; row < model().rowCount(); ++row) {
            if (model().rowType(row) == SidebarListModel::RowType::item
                && model().index(row).data().toString() == title)
                return row;
        }
        ADD_FAILURE() << "no row " << title.toStdString();
        return -1;
    }

    // Clicks the row's card as a user would, scrolling it into view first.
    void clickRow(const QString& title)
    {
        const QModelIndex index = model().index(rowOf(title));
        list().scrollTo(index);
        Ui::settle();
        Ui::click(*list().viewport(), list().visualRect(index).center());
        Ui::settle();
    }

    void switchTo(SidebarViewType view)
    {
        state().setCurrentSidebarView(view);
        Ui::settle();
    }

    template <typename Item>
    QList<Item*> stored(const Predicate& predicate)
    {
        FetchDescriptor<Item> descriptor;
        descriptor.predicate = predicate;
        return ui.context().fetch(descriptor).value();
    }

    SampleData::Items items;
    NoSpecialDays days;
    AdminModeManager admin { ui.backend(), ui.defaults() };
    std::unique_ptr<ContentView> view;
};

} // namespace

TEST_F(SidebarScreenTest, ClickingARowOfEachKindSelectsItAlone)
{
    const struct
    {
        QString title;
        ItemKind kind;
    } rows[] { { QStringLiteral("Learn Spanish"), ItemKind::goal },
        { QStringLiteral("Renew passport"), ItemKind::task }, { QStringLiteral("Meditate"), ItemKind::habit },
        { QStringLiteral("Product launch party"), ItemKind::event },
        { QStringLiteral("Dentist check-up"), ItemKind::appointment },
        { QStringLiteral("Move to Lisbon"), ItemKind::odyssey },
        { QStringLiteral("Water the plants"), ItemKind::reminder } };
    for (const auto& row : rows) {
        const QString shown
            = row.kind == ItemKind::odyssey ? QStringLiteral("Apply for the residence permit") : row.title;
        clickRow(shown);
        for (ItemKind kind : ItemKinds::allCases())
            EXPECT_EQ(state().selection(kind).has_value(), kind == row.kind) << row.title.toStdString();
        EXPECT_TRUE(model().index(rowOf(shown)).data(SidebarListModel::SelectedRole).toBool());
    }
}

// The cursor starts where the selection is, whichever way the item came to
// be selected, so the keys move on from the selected row, not the clicked one.
TEST_F(SidebarScreenTest, TheKeyboardCursorFollowsTheSelection)
{
    switchTo(SidebarViewType::goals);
    const QStringList titles = shownTitles();
    // Two rows one above the other, below a third that is clicked first.
    qsizetype pair = 1;
    while (pair + 1 < titles.size() && rowOf(titles[pair + 1]) != rowOf(titles[pair]) + 1)
        ++pair;
    ASSERT_LT(pair + 1, titles.size());
    clickRow(titles[0]);
    ASSERT_EQ(list().currentIndex().row(), rowOf(titles[0]));

    const int chosen = rowOf(titles[pair]);
    const std::optional<CombinedItem> item = model().itemAt(chosen);
    ASSERT_TRUE(item);
    state().select(item->kind(), item->id());
    Ui::settle();
    EXPECT_EQ(list().currentIndex().row(), chosen) << "a selection made elsewhere moves the cursor";

    model().refresh();
    Ui::settle();
    EXPECT_EQ(list().currentIndex().row(), chosen) << "a refreshed list keeps the cursor on the selection";

    list().setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Ui::waitUntil([&] { return list().hasFocus(); }));
    EXPECT_EQ(list().currentIndex().row(), chosen) << "Tab lands on the selected row";
    QTest::keyClick(&list(), Qt::Key_Down);
    QTest::keyClick(&list(), Qt::Key_Return);
    Ui::settle();
    const std::optional<CombinedItem> next = model().itemAt(chosen + 1);
    ASSERT_TRUE(next);
    EXPECT_EQ(state().selection(next->kind()), next->id()) << "Down moved on from the selected row";
    EXPECT_EQ(list().currentIndex().row(), chosen + 1);
}

// A task due early tomorrow is a day away on its row, whatever the hour now.
TEST_F(SidebarScreenTest, ADueTomorrowReadsOneDay)
{
    auto* task = ui.context().create<LocalTask>(
        QUuid::createUuid(), QStringLiteral("Water the roses"), std::nullopt);
    task->setTargetDate(QDateTime(now().date().addDays(1), QTime(8, 0), now().timeZone()));
    ASSERT_TRUE(ui.context().save().ok());
    switchTo(SidebarViewType::tasks);
    const QModelIndex row = model().index(rowOf(QStringLiteral("Water the roses")));
    EXPECT_EQ(row.data(SidebarListModel::CardRole).value<CardContent>().dateLabel, u"1 day");
}

// The pointer over a card's sharing or pending symbol shows what it means,
// as a screen reader hears it in the row's name.
TEST_F(SidebarScreenTest, ACardsSymbolsShowTheirHelpUnderThePointer)
{
    auto* shared
        = ui.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Shared garden"), std::nullopt);
    shared->setIsShared(true);
    shared->setPartnerRole(QStringLiteral("viewer"));
    shared->setPending(true);
    ASSERT_TRUE(ui.context().save().ok());
    switchTo(SidebarViewType::goals);
    const QModelIndex index = model().index(rowOf(QStringLiteral("Shared garden")));
    list().scrollTo(index);
    Ui::settle();
    auto* delegate = qobject_cast<CardDelegate*>(list().itemDelegate());
    ASSERT_TRUE(delegate);
    const QRect row = list().visualRect(index);
    for (const auto& [mark, help] :
        { std::pair { "shared", "Shared (Viewer)" }, { "pending", "Pending sync" } }) {
        SCOPED_TRACE(mark);
        QRect place;
        for (const PaintedMark& painted : delegate->marks(row, index))
            if (painted.name == QLatin1String(mark))
                place = painted.rect;
        ASSERT_TRUE(place.isValid()) << "no " << mark << " symbol on the card";
        QHelpEvent hover(QEvent::ToolTip, place.center(), list().viewport()->mapToGlobal(place.center()));
        QApplication::sendEvent(list().viewport(), &hover);
        EXPECT_EQ(QToolTip::text(), QLatin1String(help));
        QToolTip::hideText();
    }
    QHelpEvent elsewhere(QEvent::ToolTip, row.center(), list().viewport()->mapToGlobal(row.center()));
    QApplication::sendEvent(list().viewport(), &elsewhere);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::text().isEmpty(); }, 5000))
        << "the card's words show no help";
}

// A list of thousands draws every card it shows at the card's own height,
// however far down it was scrolled: the rows there touch without overlapping,
// the screen under them takes its cards' heights once the list rests, the last
// one is shown whole when the scroll bar is pulled to its end, and a click on
// it selects it.
TEST_F(SidebarScreenTest, RowsScrolledIntoViewAreDrawnAtTheirCardsHeight)
{
    for (int i = 0; i < 3000; ++i)
        ui.context().create<LocalTask>(QUuid::createUuid(),
            QStringLiteral("Task %1, whose title is long enough to wrap onto a second line of its card")
                .arg(i),
            std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    switchTo(SidebarViewType::tasks);
    const auto expectDrawnAtTheirHeight = [this] {
        const QRect shown = list().viewport()->rect();
        int drawn = 0;
        for (QModelIndex index = list().indexAt(shown.topLeft() + QPoint(shown.width() / 2, 0));
             index.isValid() && list().visualRect(index).top() <= shown.bottom();
             index = model().index(index.row() + 1)) {
            if (model().rowType(index.row()) != SidebarListModel::RowType::item)
                continue;
            const QRect rect = list().visualRect(index);
            EXPECT_EQ(rect.height(),
                list().delegate().cardHeight(
                    index.data(SidebarListModel::CardRole).value<CardContent>(), rect.width()))
                << index.data().toString().toStdString();
            if (const QModelIndex next = model().index(index.row() + 1); next.isValid()) {
                EXPECT_EQ(list().visualRect(next).top(), rect.bottom() + 1);
            }
            ++drawn;
        }
        EXPECT_GT(drawn, 1);
    };
    expectDrawnAtTheirHeight();

    QScrollBar& bar = *list().verticalScrollBar();
    bar.setValue(bar.maximum() / 2);
    Ui::settle();
    expectDrawnAtTheirHeight();
    const auto screenBelowAtItsHeight = [this] {
        const QRect shown = list().viewport()->rect();
        int below = 0;
        for (QModelIndex index = list().indexAt(QPoint(shown.width() / 2, shown.bottom()));
             index.isValid() && below < shown.height(); index = model().index(index.row() + 1)) {
            const QRect rect = list().visualRect(index);
            if (rect.height()
                != list().delegate().cardHeight(
                    index.data(SidebarListModel::CardRole).value<CardContent>(), rect.width()))
                return false;
            below += rect.height();
        }
        return below >= shown.height();
    };
    EXPECT_TRUE(Ui::waitUntil(screenBelowAtItsHeight));

    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    Ui::settle();
    expectDrawnAtTheirHeight();
    const QModelIndex last = model().index(model().rowCount() - 1);
    EXPECT_TRUE(list().viewport()->rect().contains(list().visualRect(last)));
    Ui::click(*list().viewport(), list().visualRect(last).center());
    Ui::settle();
    EXPECT_EQ(state().selection(ItemKind::task), last.data(SidebarListModel::IdRole).value<QUuid>());
}

// The list scrolled to its end by the thumb, then another, shorter view chosen: the old
// offset lies past the new list's end. The new list shows its last rows at their cards'
// heights and measures no row far above them (the list's first rows keep a plain card's
// height), however far down the old offset was.
TEST_F(SidebarScreenTest, AViewChosenAtTheEndOfALongerListShowsItsLastRowsMeasuringOnlyThem)
{
    const QString wrapping
        = QStringLiteral(", whose title is long enough to wrap onto a second line of its card");
    for (int i = 0; i < 3000; ++i)
        ui.context().create<LocalTask>(
            QUuid::createUuid(), QStringLiteral("Task %1").arg(i) + wrapping, std::nullopt);
    for (int i = 0; i < 600; ++i)
        ui.context().create<LocalGoal>(
            QUuid::createUuid(), QStringLiteral("Goal %1").arg(i) + wrapping, QString());
    ASSERT_TRUE(ui.context().save().ok());
    switchTo(SidebarViewType::tasks);
    QScrollBar& bar = *list().verticalScrollBar();
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    Ui::settle();
    ASSERT_GT(bar.value(), 0);

    switchTo(SidebarViewType::goals);
    ASSERT_TRUE(Ui::waitUntil([this] {
        return shownTitles().contains(QStringLiteral("Goal 599")
            + QStringLiteral(", whose title is long enough to wrap onto a second line of its card"));
    }));
    ASSERT_TRUE(Ui::waitUntil(
        [this] { return !list().findChild<QTimer*>(QStringLiteral("scrollRest"))->isActive(); }));
    const QModelIndex last = model().index(model().rowCount() - 1);
    EXPECT_TRUE(list().viewport()->rect().contains(list().visualRect(last))) << "the list's end is shown";
    const QRect lastRect = list().visualRect(last);
    EXPECT_EQ(lastRect.height(),
        list().delegate().cardHeight(
            last.data(SidebarListModel::CardRole).value<CardContent>(), lastRect.width()));
    for (int row = 0; row < 40; ++row) {
        const QModelIndex index = model().index(row);
        if (model().rowType(row) != SidebarListModel::RowType::item)
            continue;
        const QRect rect = list().visualRect(index);
        ASSERT_NE(list().delegate().estimatedHeight(rect.width()),
            list().delegate().cardHeight(
                index.data(SidebarListModel::CardRole).value<CardContent>(), rect.width()))
            << "the fixture's cards are taller than a plain one";
        EXPECT_EQ(rect.height(), list().delegate().estimatedHeight(rect.width()))
            << "row " << row << ", far above the rows shown, was measured";
    }
}

// A reminder clicked in its own list opens, though a task was open before.
TEST_F(SidebarScreenTest, AReminderClickedInItsListIsShown)
{
    clickRow(QStringLiteral("Renew passport"));
    switchTo(SidebarViewType::reminders);
    clickRow(QStringLiteral("Water the plants"));
    QWidget* screen = view->detailColumn().screenWidget();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->objectName(), u"itemOverview");
    EXPECT_EQ(Ui::find<QLabel>(*screen, QStringLiteral("itemTitle"))->text(), u"Water the plants");
}

TEST_F(SidebarScreenTest, TheCategoryAndTagFiltersNarrowTheGoalsFromThePopover)
{
    LocalCategory* health = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Health"), std::nullopt, std::nullopt);
    LocalTag* weekly = ui.context().create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("weekly"), std::nullopt, std::nullopt, std::nullopt);
    ui.context().create<LocalGoalCategory>(items.goals[0]->localId(), health->localId(), std::nullopt);
    ui.context().create<LocalGoalCategory>(items.goals[1]->localId(), health->localId(), std::nullopt);
    ui.context().create<LocalGoalTag>(items.goals[1]->localId(), weekly->localId(), std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    switchTo(SidebarViewType::goals);

    SectionHeaderWithSort* header = list().header(QStringLiteral("own"));
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->filtersActive());
    Ui::click(*header, QStringLiteral("filterButton"));
    FilterPopover& popover = sidebar().filterPopover();
    ASSERT_TRUE(popover.isVisible());
    EXPECT_FALSE(Ui::findWidget(popover, QStringLiteral("clearAllButton"))->isVisible());

    Ui::click(popover, QStringLiteral("category:") + health->localId().toString(QUuid::WithoutBraces));
    EXPECT_EQ(shownTitles(), (QStringList { "Run a half marathon", "Learn Spanish" }));
    EXPECT_TRUE(list().header(QStringLiteral("own"))->filtersActive());
    EXPECT_TRUE(Ui::findWidget(popover, QStringLiteral("clearAllButton"))->isVisible());

    Ui::click(popover, QStringLiteral("tag:") + weekly->localId().toString(QUuid::WithoutBraces));
    EXPECT_EQ(shownTitles(), QStringList { "Learn Spanish" });

    // Choosing the chosen category again lets every goal with the tag through.
    Ui::click(popover, QStringLiteral("category:") + health->localId().toString(QUuid::WithoutBraces));
    EXPECT_EQ(shownTitles(), QStringList { "Learn Spanish" });
    Ui::click(popover, QStringLiteral("clearAllButton"));
    EXPECT_FALSE(state().lists().filter().isActive());
    EXPECT_EQ(shownTitles().size(), 5);
}

TEST_F(SidebarScreenTest, ANewGoalTypedInTheWindowsSheetLandsRankedAndSelectedInTheList)
{
    switchTo(SidebarViewType::goals);
    items.goals[0]->setManualRank(3);
    ASSERT_TRUE(ui.context().save().ok());
    state().creation().presentSheet(ItemKind::goal);
    CreationSheet* sheet = view->sheet();
    ASSERT_NE(sheet, nullptr);
    Ui::typeInto(*sheet, QStringLiteral("newTitle"), QStringLiteral("Learn to sail  "));
    Ui::typeInto(*sheet, QStringLiteral("newDesc"), QStringLiteral("Dinghy course in May"));
    Ui::click(*sheet, QStringLiteral("createButton"));
    Ui::settle();

    const QList<LocalGoal*> made
        = stored<LocalGoal>(Predicate::equal(QStringLiteral("title"), QStringLiteral("Learn to sail")));
    ASSERT_EQ(made.size(), 1);
    LocalGoal* goal = made.first();
    EXPECT_TRUE(goal->pending());
    EXPECT_EQ(goal->manualRank(), 4);
    EXPECT_EQ(state().selection(ItemKind::goal), goal->localId());
    const int row = model().rowOf(QStringLiteral("own"), goal->localId());
    ASSERT_GE(row, 0);
    EXPECT_TRUE(model().index(row).data(SidebarListModel::SelectedRole).toBool());
}

TEST_F(SidebarScreenTest, TheSortMenuMarksTheModeAndReordersTheList)
{
    switchTo(SidebarViewType::tasks);
    SectionHeaderWithSort* header = list().header(QStringLiteral("own"));
    ASSERT_NE(header, nullptr);
    QAction* alphabetical = header->sortMenu()->actions().at(1);
    EXPECT_EQ(alphabetical->text(), QStringLiteral("Alphabetical"));
    alphabetical->trigger();
    Ui::settle();
    EXPECT_EQ(state().lists().sortModes().tasks, GoalSortMode::alphabetical);
    EXPECT_EQ(state().lists().sortModes().goals, GoalSortMode::manual);
    EXPECT_EQ(shownTitles(),
        (QStringList { "Book summer holiday", "Call the plumber about the kitchen tap", "Renew passport",
            "Send the quarterly report" }));
}

// The past events a screen shows are completed together, in one save, once the list rests.
TEST_F(SidebarScreenTest, ThePastEventsRowCompletesItAndRollsTheSeriesOn)
{
    LocalEvent* standup = items.events[1];
    standup->setTargetDate(UiTest::now().addSecs(-60));
    LocalEvent* party = items.events[0];
    party->setTargetDate(UiTest::now().addSecs(-120));
    ASSERT_TRUE(ui.context().save().ok());
    int saves = 0;
    QObject::connect(&ui.context(), &ModelContext::didSave, [&] { ++saves; });
    switchTo(SidebarViewType::events);
    list().viewport()->repaint();
    ASSERT_TRUE(Ui::waitUntil([&] { return ItemStatus::isDone(standup->status()); }));
    EXPECT_TRUE(ItemStatus::isDone(party->status()));
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(standup->seriesId());
    const auto successors
        = stored<LocalEvent>(Predicate::equal(QStringLiteral("seriesId"), *standup->seriesId())
            && Predicate::equal(QStringLiteral("occurrenceIndex"), 1));
    ASSERT_EQ(successors.size(), 1);
    EXPECT_TRUE(successors.first()->pending());
    // The finished occurrence leaves the open list; the next one is in it.
    Ui::settle();
    EXPECT_EQ(shownTitles().count(QStringLiteral("Team standup")), 1);
}

TEST_F(SidebarScreenTest, TheCalendarToggleEntersLeavesAndClearsSelections)
{
    auto* toggle = Ui::find<QToolButton>(sidebar(), QStringLiteral("calendarToggle"));
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Show Calendar"));
    state().select(ItemKind::goal, items.goals[0]->localId());
    Ui::click(sidebar(), QStringLiteral("calendarToggle"));
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::calendar);
    EXPECT_FALSE(state().selection(ItemKind::goal));
    EXPECT_TRUE(Ui::findWidget(sidebar(), QStringLiteral("calendarFilterPanel"))->isVisible());
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Exit Calendar"));
    state().select(ItemKind::task, items.tasks[0]->localId());
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Back to Calendar"));
    Ui::click(sidebar(), QStringLiteral("calendarToggle"));
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::calendar);
    EXPECT_FALSE(state().selection(ItemKind::task));
    Ui::click(sidebar(), QStringLiteral("calendarToggle"));
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::all);
    EXPECT_EQ(sidebar().title(), QStringLiteral("All"));
}

// The column is the calendar's left panel while the calendar shows: it wears
// the colours and picture chosen for that panel, follows them as they change,
// and gives the sidebar its own back on leaving.
TEST_F(SidebarScreenTest, TheCalendarsFilterPanelWearsTheBackgroundChosenForIt)
{
    using Write = ThemeManager::Write;
    using Panel = BackgroundImagePanel;
    ThemeManager& theme = ui.theme();
    theme.setPanelBackgroundColors(
        Panel::Sidebar, { { QStringLiteral("#802040"), 1.0 } }, Write::PublishOnly);
    theme.setPanelBackgroundColors(
        Panel::CalendarLeftPanel, { { QStringLiteral("#204080"), 1.0 } }, Write::PublishOnly);
    theme.setPanelBackgroundImageURL(Panel::CalendarLeftPanel, QStringLiteral("user/calendar_left.jpg"));
    QImage red(120, 80, QImage::Format_RGB32);
    red.fill(Qt::red);
    ui.images().serve(
        PanelLayers(theme, ui.backend().storage(), Panel::CalendarLeftPanel).pictureAddress(), red);
    const QPoint corner(3, 3);
    EXPECT_EQ(Ui::pixel(sidebar(), corner), QColor(0x80, 0x20, 0x40)) << "the sidebar's own";
    EXPECT_TRUE(ui.images().downloads().isEmpty()) << "no picture fetched for a panel not shown";

    Ui::click(sidebar(), QStringLiteral("calendarToggle"));
    QWidget* panel = Ui::findWidget(sidebar(), QStringLiteral("calendarFilterPanel"));
    const QPoint foot = panel->mapTo(&sidebar(), QPoint(3, panel->height() - 3));
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::pixel(sidebar(), foot).green() < 0x40; }));
    for (const QPoint& spot : { corner, foot }) {
        const QColor blended = Ui::pixel(sidebar(), spot);
        EXPECT_NEAR(blended.red(), (0xFF + 0x20) / 2, 2) << "red at half opacity over the panel's colour";
        EXPECT_NEAR(blended.blue(), 0x80 / 2, 2);
    }

    theme.setPanelBackgroundImageURL(Panel::CalendarLeftPanel, std::nullopt);
    EXPECT_EQ(Ui::pixel(sidebar(), foot), QColor(0x20, 0x40, 0x80));
    theme.setPanelBackgroundColors(Panel::CalendarLeftPanel,
        { { QStringLiteral("#FF0000"), 1.0 }, { QStringLiteral("#0000FF"), 1.0 } }, Write::PublishOnly);
    EXPECT_GT(Ui::pixel(sidebar(), corner).red(), 240) << "a gradient from the top";
    EXPECT_GT(Ui::pixel(sidebar(), foot).blue(), 200) << "to the foot";

    Ui::click(sidebar(), QStringLiteral("calendarToggle"));
    EXPECT_EQ(Ui::pixel(sidebar(), foot), QColor(0x80, 0x20, 0x40));
}

TEST_F(SidebarScreenTest, LeavingTheCalendarBringsBackTheItemOpenInTheList)
{
    clickRow(QStringLiteral("Learn Spanish"));
    const std::optional<QUuid> opened = state().selection(ItemKind::goal);
    ASSERT_TRUE(opened);
    Ui::click(sidebar(), QStringLiteral("calendarToggle"));
    Ui::settle();
    EXPECT_EQ(state().detailScreen().type, DetailScreen::Type::calendar);
    // An item opened from the calendar and closed again is the calendar's, not the list's.
    state().select(ItemKind::task, items.tasks[0]->localId());
    Ui::click(sidebar(), QStringLiteral("calendarToggle"));
    Ui::click(sidebar(), QStringLiteral("calendarToggle"));
    Ui::settle();
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::all);
    EXPECT_EQ(state().selection(ItemKind::goal), opened);
    EXPECT_FALSE(state().selection(ItemKind::task));
    EXPECT_EQ(state().detailScreen().type, DetailScreen::Type::detail);
    EXPECT_TRUE(
        model().index(rowOf(QStringLiteral("Learn Spanish"))).data(SidebarListModel::SelectedRole).toBool());
}

TEST_F(SidebarScreenTest, HidingTheShownKindMovesTheSidebarToAll)
{
    switchTo(SidebarViewType::habits);
    ui.defaults().set(MainWindowSettings::showKey(ItemKind::habit), false);
    Ui::settle();
    Ui::settle();
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::all);
    QStringList offered;
    for (QAction* action :
        Ui::find<QToolButton>(sidebar(), QStringLiteral("viewSwitcher"))->menu()->actions())
        offered.append(action->text());
    EXPECT_EQ(offered,
        (QStringList { "All", "Goals", "Tasks", "Events", "Appointments", "Reminders", "Odysseys" }));
}

TEST_F(SidebarScreenTest, AnEditRedrawsOnlyItsRowAndAMoveMovesOnlyItsRow)
{
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    switchTo(SidebarViewType::goals);
    QSignalSpy inserted(&model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
    items.goals[2]->setTitle(QStringLiteral("Read eleven books"));
    items.goals[2]->setUpdatedAt(UiTest::now().addSecs(60));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(reset.count(), 0);
    // Newest change first: the edited goal moves to the top, alone.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(shownTitles().first(), QStringLiteral("Read eleven books"));
    for (const QList<QVariant>& change : changed) {
        const QModelIndex from = change.at(0).value<QModelIndex>();
        EXPECT_EQ(from, change.at(1).value<QModelIndex>());
    }
}

// A save of one item reaches the list as that item's row alone: redrawn where
// it stays, inserted where a new one sorts, removed where a deleted one stood.
TEST_F(SidebarScreenTest, ASaveChangesOnlyTheRowOfTheItemItTouched)
{
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    switchTo(SidebarViewType::goals);
    state().lists().setOwnSortMode(ItemKind::goal, GoalSortMode::alphabetical);
    Ui::settle();
    enum class Expect { redrawn, inserted, removed };
    const struct
    {
        const char* what;
        QString title;
        Expect expect;
        std::function<void()> change;
    } cases[] = {
        { "an edit that keeps its place", QStringLiteral("Run a half marathon"), Expect::redrawn,
            [this] {
                items.goals[0]->setDesc(QStringLiteral("Four runs a week now."));
                items.goals[0]->setUpdatedAt(UiTest::now().addSecs(60));
            } },
        { "a new item", QStringLiteral("Knit a scarf"), Expect::inserted,
            [this] {
                ui.context().create<LocalGoal>(
                    QUuid::createUuid(), QStringLiteral("Knit a scarf"), std::optional<QString>());
            } },
        { "a deleted item", QStringLiteral("Finish the garden shed"), Expect::removed,
            [this] { ui.context().remove(items.goals[3]); } },
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        const int before = step.expect == Expect::inserted ? -1 : rowOf(step.title);
        QSignalSpy inserted(&model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&model(), &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(&model(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
        step.change();
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(moved.count(), 0);
        EXPECT_EQ(inserted.count(), step.expect == Expect::inserted ? 1 : 0);
        EXPECT_EQ(removed.count(), step.expect == Expect::removed ? 1 : 0);
        const int row = step.expect == Expect::inserted ? rowOf(step.title) : before;
        for (const QSignalSpy* spy : { &inserted, &removed }) {
            for (const QList<QVariant>& rows : *spy) {
                EXPECT_EQ(rows.at(1).toInt(), row);
                EXPECT_EQ(rows.at(2).toInt(), row);
            }
        }
        // Header and group title rows are read again on every save (their counts may move);
        // of the item rows only the touched one is.
        QList<int> redrawnItems;
        for (const QList<QVariant>& change : changed) {
            for (int at = change.at(0).value<QModelIndex>().row();
                 at <= change.at(1).value<QModelIndex>().row(); ++at) {
                if (model().rowType(at) == SidebarListModel::RowType::item)
                    redrawnItems.append(at);
            }
        }
        EXPECT_EQ(redrawnItems, step.expect == Expect::redrawn ? QList<int> { row } : QList<int> {});
        EXPECT_EQ(shownTitles().contains(step.title), step.expect != Expect::removed);
    }
}

// A save that places many rows apart (a pull's batch) reaches the list as one reset, so the
// view lays the list out once instead of once a row.
TEST_F(SidebarScreenTest, ASaveOfManyScatteredRowsIsOneUpdateOfTheList)
{
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    switchTo(SidebarViewType::goals);
    state().lists().setOwnSortMode(ItemKind::goal, GoalSortMode::alphabetical);
    const auto makeGoals = [this](int first) {
        for (int i = first; i < 60; i += 2)
            ui.context().create<LocalGoal>(QUuid::createUuid(),
                QStringLiteral("Zz goal %1").arg(i, 2, 10, QLatin1Char('0')), std::nullopt);
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
    };
    makeGoals(0);
    QSignalSpy inserted(&model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model(), &QAbstractItemModel::modelReset);
    makeGoals(1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(reset.count(), 1);
    QStringList added;
    for (const QString& title : shownTitles()) {
        if (title.startsWith(u"Zz goal"))
            added.append(title);
    }
    ASSERT_EQ(added.size(), 60);
    EXPECT_TRUE(std::is_sorted(added.cbegin(), added.cend()));
    EXPECT_TRUE(list().header(QStringLiteral("own"))) << "the header's widget is made again";
}

TEST_F(SidebarScreenTest, UndoCompletionAsksAndReopensTheGoal)
{
    items.goals[3]->setStatus(QStringLiteral("done"));
    ASSERT_TRUE(ui.context().save().ok());
    switchTo(SidebarViewType::goals);
    state().lists().setOwnSortMode(ItemKind::goal, GoalSortMode::completed);
    Ui::settle();
    QMenu* menu = list().contextMenuFor(rowOf(QStringLiteral("Finish the garden shed")));
    ASSERT_NE(menu, nullptr);
    ui.prompter.answerConfirm(true);
    menu->actions().first()->trigger();
    Ui::settle();
    EXPECT_EQ(ui.prompter.askedTitles().size(), 1);
    EXPECT_EQ(items.goals[3]->status(), QStringLiteral("todo"));
    EXPECT_TRUE(items.goals[3]->pending());
}

// A right click selects the row's item and offers what the toolbar does to
// it from there: its timer, a recorded completion, deletion after asking.
TEST_F(SidebarScreenTest, ARowsMenuActsOnItsItemAsTheToolbarDoes)
{
    LocalGoal* books = items.goals[2];
    books->setTargetDurationUnit(QStringLiteral("books"));
    books->setTargetDurationValue(12);
    LocalTask* report = items.tasks[2];
    report->setTargetDurationUnit(QStringLiteral("minutes"));
    report->setTargetDurationValue(30);
    ASSERT_TRUE(ui.context().save().ok());
    const auto entries = [](const QMenu& menu) {
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts.append(action->text());
        return texts;
    };
    const auto choose = [](QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text)
                return action->trigger();
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    };

    switchTo(SidebarViewType::goals);
    QObject listener;
    QList<ItemRef> recorded;
    QObject::connect(&ui.notifications(), &AppNotices::unitCompleted, &listener,
        [&](const ItemRef& item) { recorded.append(item); });
    QMenu* menu = list().contextMenuFor(rowOf(books->title()));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(state().selection(ItemKind::goal), books->localId());
    EXPECT_EQ(entries(*menu), (QStringList { "Record completion", "Delete Goal" }));
    choose(*menu, QStringLiteral("Record completion"));
    EXPECT_EQ(recorded, (QList<ItemRef> { { ItemKind::goal, books->localId() } }));
    delete menu;

    menu = list().contextMenuFor(rowOf(books->title()));
    ASSERT_NE(menu, nullptr);
    ui.prompter.answerConfirm(true);
    choose(*menu, QStringLiteral("Delete Goal"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return books->deletedAt().has_value(); }, 10'000));
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList { "Delete goal?" });
    delete menu;

    switchTo(SidebarViewType::tasks);
    menu = list().contextMenuFor(rowOf(report->title()));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(state().selection(ItemKind::task), report->localId());
    EXPECT_EQ(entries(*menu), (QStringList { "Start Timer", "Delete Task" }));
    choose(*menu, QStringLiteral("Start Timer"));
    ASSERT_EQ(ui.timers.starts().size(), 1);
    EXPECT_EQ(ui.timers.starts().first().targetDurationSeconds, 1800);
    delete menu;
}

TEST_F(SidebarScreenTest, DraggingAGoalInsideItsDayRanksThatDay)
{
    for (LocalGoal* goal : { items.goals[0], items.goals[1] })
        goal->setTargetDate(items.goals[2]->targetDate());
    ASSERT_TRUE(ui.context().save().ok());
    switchTo(SidebarViewType::goals);
    state().lists().setOwnSortMode(ItemKind::goal, GoalSortMode::dueDate);
    Ui::settle();
    // The garden shed's day, then today's three goals.
    const QStringList day = shownTitles().mid(1, 3);
    ASSERT_TRUE(list().moveWithinSection(rowOf(day.at(2)), rowOf(day.at(0))));
    Ui::settle();
    EXPECT_EQ(shownTitles().mid(1, 3), (QStringList { day.at(2), day.at(0), day.at(1) }));
    EXPECT_EQ(items.goals[0]->dueDateRank().has_value(), true);
    // Another day's row is no drop target.
    EXPECT_FALSE(list().moveWithinSection(rowOf(day.at(0)), rowOf(QStringLiteral("Finish the garden shed"))));
}

TEST_F(SidebarScreenTest, TheToolbarAboveTheColumnsFollowsTheSelectionAndNotes)
{
    auto* toolbar = view->findChild<SelectedItemToolbar*>(QStringLiteral("selectedItemToolbar"));
    ASSERT_NE(toolbar, nullptr);
    clickRow(QStringLiteral("Renew passport"));
    // The task's unread note counts on a disc a little larger than the header's,
    // standing further out from the symbol's centre, and wholly inside the button.
    auto* notes = Ui::find<BadgeButton>(*toolbar, SelectedItemToolbar::nameOf(ToolbarAction::Kind::notes));
    EXPECT_EQ(notes->count(), 1);
    const QRectF disc = notes->badgeRect();
    EXPECT_GE(disc.height(), 16);
    EXPECT_GE(disc.width(), 16);
    EXPECT_EQ(disc.center() - QRectF(notes->rect()).center(), QPointF(8, -8));
    EXPECT_TRUE(QRectF(notes->rect()).contains(disc));
    EXPECT_EQ(Ui::find<BadgeButton>(sidebar(), QStringLiteral("unreadNotesButton"))->badgeSide(), 14);
    Ui::click(*toolbar, SelectedItemToolbar::nameOf(ToolbarAction::Kind::notes));
    Ui::settle();
    EXPECT_EQ(state().notes().of(ItemKind::task), items.tasks[0]->localId());
    QAction* close = toolbar->findChild<QAction*>(QStringLiteral("closeNotesAction"));
    ASSERT_NE(close, nullptr);
    close->trigger();
    Ui::settle();
    EXPECT_FALSE(state().notes().anyOpen());
    EXPECT_NE(toolbar->findChild<QToolButton*>(QStringLiteral("settingsMenuButton")), nullptr);
}

// An event's Cancel speaks in red, its words as well as its symbol, and still reads on the toolbar.
TEST_F(SidebarScreenTest, TheToolbarsCancelEventReadsRed)
{
    auto* toolbar = view->findChild<SelectedItemToolbar*>(QStringLiteral("selectedItemToolbar"));
    ASSERT_NE(toolbar, nullptr);
    switchTo(SidebarViewType::events);
    clickRow(items.events[0]->title());
    auto* cancel = Ui::find<QToolButton>(*toolbar, SelectedItemToolbar::nameOf(ToolbarAction::Kind::cancel));
    EXPECT_EQ(cancel->text(), "Cancel Event");
    const QColor words = cancel->palette().color(QPalette::ButtonText);
    EXPECT_GT(words.red(), 2 * std::max(words.green(), words.blue())) << words.name().toStdString();
    EXPECT_GE(ReadableColor::contrast(words, toolbar->palette().color(QPalette::Window)), 4.5);
}

// While the calendar shows, its view-mode picker stands in the middle of the
// toolbar row and chooses the mode kept in the window's state.
TEST_F(SidebarScreenTest, TheToolbarsRunningTimerShowsItsTimeSmallBesideTheStopSymbol)
{
    auto* toolbar = view->findChild<SelectedItemToolbar*>(QStringLiteral("selectedItemToolbar"));
    ASSERT_NE(toolbar, nullptr);
    LocalGoal* goal = items.goals[0];
    goal->setTargetDurationUnit(QStringLiteral("hours"));
    goal->setTargetDurationValue(2);
    ASSERT_TRUE(ui.context().save().ok());
    clickRow(goal->title());
    const QString name = SelectedItemToolbar::nameOf(ToolbarAction::Kind::timer);
    EXPECT_EQ(Ui::find<QToolButton>(*toolbar, name)->toolButtonStyle(), Qt::ToolButtonIconOnly);
    Ui::click(*toolbar, name);
    ui.timers.setRunning(TimerState::Working, 65);
    Ui::settle();
    auto* timer = Ui::find<QToolButton>(*toolbar, name);
    EXPECT_EQ(timer->text(), "1:05");
    EXPECT_EQ(timer->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(timer->accessibleName(), "Stop Timer");
    EXPECT_EQ(ScreenChecks::untoldValues(*toolbar), QStringList())
        << "the running time is read with the name";
    EXPECT_LT(timer->font().pointSizeF(), toolbar->font().pointSizeF()) << "in the caption's size";
}

TEST_F(SidebarScreenTest, TheToolbarCarriesTheCalendarsPickerWhileTheCalendarShows)
{
    auto* toolbar = view->findChild<SelectedItemToolbar*>(QStringLiteral("selectedItemToolbar"));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(toolbar->findChild<QWidget*>(QStringLiteral("calendarViewModePicker")));
    Ui::click(sidebar(), QStringLiteral("calendarToggle"));
    Ui::settle();
    // Until the calendar has a width of its own it counts as narrow.
    EXPECT_TRUE(toolbar->findChild<QToolButton*>(QStringLiteral("calendarViewModeMenu")));
    state().calendarFilters().setScreenWidth(760);
    Ui::settle();
    auto* picker = toolbar->findChild<QWidget*>(QStringLiteral("calendarViewModePicker"));
    ASSERT_TRUE(picker && picker->isVisible());
    const int middle = picker->mapTo(toolbar, picker->rect().center()).x();
    EXPECT_GT(middle, toolbar->width() / 3);
    EXPECT_LT(middle, toolbar->width() * 2 / 3);
    Ui::click(*toolbar, QStringLiteral("viewMode:Month"));
    EXPECT_EQ(state().calendarFilters().viewMode(), CalendarViewMode::month);
    state().calendarFilters().setViewMode(CalendarViewMode::year);
    EXPECT_TRUE(Ui::find<QAbstractButton>(*toolbar, QStringLiteral("viewMode:Year"))->isChecked());

    // A calendar 550 wide or narrower folds the choice into a menu, the chosen mode ticked.
    state().calendarFilters().setScreenWidth(550);
    Ui::settle();
    EXPECT_FALSE(toolbar->findChild<QWidget*>(QStringLiteral("calendarViewModePicker")));
    auto* folded = Ui::find<QToolButton>(*toolbar, QStringLiteral("calendarViewModeMenu"));
    ASSERT_TRUE(folded->menu());
    folded->menu()->popup(folded->mapToGlobal(QPoint(0, folded->height())));
    QAction* day = folded->menu()->findChild<QAction*>(QStringLiteral("viewModeItem:Day"));
    QAction* year = folded->menu()->findChild<QAction*>(QStringLiteral("viewModeItem:Year"));
    ASSERT_TRUE(day && year);
    EXPECT_TRUE(year->isChecked());
    EXPECT_FALSE(day->isChecked());
    day->trigger();
    folded->menu()->close();
    EXPECT_EQ(state().calendarFilters().viewMode(), CalendarViewMode::day);
    state().calendarFilters().setScreenWidth(551);
    Ui::settle();
    EXPECT_TRUE(toolbar->findChild<QWidget*>(QStringLiteral("calendarViewModePicker")));

    Ui::click(sidebar(), QStringLiteral("calendarToggle"));
    Ui::settle();
    EXPECT_NE(state().currentSidebarView(), SidebarViewType::calendar);
    EXPECT_FALSE(toolbar->findChild<QWidget*>(QStringLiteral("calendarViewModePicker")));
}

// The view modes stand as words 8 apart, each padded 10 at the sides and 8
// above and below, the chosen one on a blue capsule.
TEST_F(SidebarScreenTest, TheCalendarsPickerShowsTheChosenModeOnABlueCapsule)
{
    auto* toolbar = view->findChild<SelectedItemToolbar*>(QStringLiteral("selectedItemToolbar"));
    ASSERT_NE(toolbar, nullptr);
    Ui::click(sidebar(), QStringLiteral("calendarToggle"));
    state().calendarFilters().setScreenWidth(760);
    state().calendarFilters().setViewMode(CalendarViewMode::week);
    Ui::settle();
    auto* week = Ui::find<QAbstractButton>(*toolbar, QStringLiteral("viewMode:Week"));
    auto* month = Ui::find<QAbstractButton>(*toolbar, QStringLiteral("viewMode:Month"));
    const QFont words = TextStyle::font(TextStyle::Size::Subheadline);
    EXPECT_EQ(week->font().pointSizeF(), words.pointSizeF());
    EXPECT_EQ(week->height(), QFontMetrics(week->font()).height() + 16);
    EXPECT_EQ(month->geometry().left() - week->geometry().right() - 1, 8);

    const auto middleLeft = [](QAbstractButton* segment) {
        const QImage picture = segment->grab().toImage();
        return picture.pixelColor(QPoint(4, picture.height() / 2) * picture.devicePixelRatio());
    };
    const QColor chosen = middleLeft(week);
    EXPECT_GT(chosen.blue(), chosen.red() + 60) << "the chosen mode sits on blue";
    EXPECT_GE(ReadableColor::contrast(Qt::white, chosen), 4.4) << "its white words read";
    const QColor other = middleLeft(month);
    EXPECT_LT(other.blue() - other.red(), 30) << "the other modes have no capsule";
}

TEST_F(SidebarScreenTest, TheGearMenuOpensUnderItsButtonInsideTheScreen)
{
    const QRect screen = view->screen()->availableGeometry();
    view->move(screen.topLeft());
    view->resize(std::min(view->minimumSizeHint().width() + 40, screen.width()), 560);
    Ui::settle();
    auto* gear = view->findChild<QToolButton*>(QStringLiteral("settingsMenuButton"));
    ASSERT_NE(gear, nullptr);
    Ui::click(*gear, gear->rect().center());
    auto* menu = view->findChild<QMenu*>(QStringLiteral("settingsMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Ui::waitUntil([&] { return menu->isVisible(); }));
    const QRect button(gear->mapToGlobal(QPoint(0, 0)), gear->size());
    EXPECT_TRUE(screen.contains(menu->geometry())) << "the menu stays on the screen";
    EXPECT_EQ(menu->geometry().top(), button.bottom() + 1) << "it opens under its button";
    menu->close();
}

TEST_F(SidebarScreenTest, WithTheSidebarHiddenTheDetailColumnShowsTheSameList)
{
    switchTo(SidebarViewType::tasks);
    state().setColumnVisibility(MainWindowState::ColumnVisibility::detailOnly);
    Ui::settle();
    QWidget* screen = view->detailColumn().screenWidget();
    ASSERT_NE(screen, nullptr);
    auto* background = qobject_cast<PanelBackgroundView*>(screen);
    ASSERT_NE(background, nullptr) << "the list lies on the sidebar's own background";
    EXPECT_EQ(background->panel(), BackgroundImagePanel::Sidebar);
    auto* body = screen->findChild<SidebarListView*>();
    ASSERT_NE(body, nullptr);
    auto* rows = static_cast<SidebarListModel*>(body->model());
    // Scrolled to its end, the last row stops clear room above the column's foot.
    view->resize(view->width(), 420);
    Ui::settle();
    QScrollBar* bar = body->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the list is longer than the column";
    bar->setValue(bar->maximum());
    Ui::settle();
    EXPECT_EQ(body->viewport()->height() - 1 - body->visualRect(rows->index(rows->rowCount() - 1)).bottom(),
        Sidebar::DetailListTrailingSpace);
    bar->setValue(0);
    Ui::settle();
    const int row = rows->rowOf(QStringLiteral("own"), items.tasks[0]->localId());
    ASSERT_GE(row, 0);
    Ui::click(*body->viewport(), body->visualRect(rows->index(row)).center());
    Ui::settle();
    EXPECT_EQ(state().selection(ItemKind::task), items.tasks[0]->localId());
    // A selection brings the sidebar back.
    EXPECT_EQ(state().columnVisibility(), MainWindowState::ColumnVisibility::all);
}

TEST_F(SidebarScreenTest, TheGearMenusLookSwitchesShowTheirStateAndChooseTheOther)
{
    SettingsMenu& menu = sidebar().settingsMenu();
    const auto entry = [&menu](const QString& title) -> QAction* {
        menu.rebuild();
        for (QAction* action : menu.actions())
            if (action->text() == title)
                return action;
        return nullptr;
    };
    for (const QString& title : { QStringLiteral("Glow Visuals"), QStringLiteral("Liquid Glass") }) {
        SCOPED_TRACE(title.toStdString());
        ASSERT_TRUE(entry(title));
        EXPECT_TRUE(entry(title)->isCheckable());
        EXPECT_TRUE(entry(title)->isChecked()) << "on at first";
        entry(title)->trigger();
        EXPECT_FALSE(entry(title)->isChecked());
    }
    EXPECT_FALSE(ui.theme().inFocusEnabled());
    EXPECT_FALSE(ui.defaults().boolean(QStringLiteral("ui.inFocusEnabled"), true));
    EXPECT_FALSE(ui.defaults().boolean(QStringLiteral("liquidGlassEnabled"), true));
    EXPECT_FALSE(entry(QStringLiteral("List View"))->isCheckable()) << "an entry that only acts";
}

TEST_F(SidebarScreenTest, WhileSigningOutTheGearMenusLastEntryRunsASmallRingBeforeItsWordsAndCannotBeChosen)
{
    SettingsMenu& menu = sidebar().settingsMenu();
    QSignalSpy signOuts(&ui.notifications(), &AppNotices::signOutRequested);
    ui.defaults().set(QStringLiteral("isSigningOut"), true);
    menu.rebuild();
    QAction* last = menu.actions().last();
    EXPECT_EQ(last->text(), "Signing Out...");
    EXPECT_FALSE(last->isEnabled());
    auto* entry = qobject_cast<QWidgetAction*>(last);
    ASSERT_NE(entry, nullptr);
    QWidget* shown = entry->defaultWidget();
    auto* bar = qobject_cast<BusyRing*>(shown->findChild<QProgressBar*>());
    ASSERT_NE(bar, nullptr) << "a small ring, not a bar";
    EXPECT_EQ(bar->size(), QSize(BusyRing::SmallSide, BusyRing::SmallSide));
    EXPECT_EQ(bar->maximum(), 0) << "it runs without end";
    const QList<QLabel*> labels = shown->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2) << "the symbol, then the words";
    EXPECT_EQ(labels.last()->text(), "Signing Out...");
    EXPECT_LT(shown->layout()->indexOf(bar), shown->layout()->indexOf(labels.first()));
    last->trigger();
    EXPECT_EQ(signOuts.size(), 0);

    ui.defaults().set(QStringLiteral("isSigningOut"), false);
    menu.rebuild();
    last = menu.actions().last();
    EXPECT_EQ(last->text(), "Sign Out");
    EXPECT_TRUE(last->isEnabled());
    EXPECT_EQ(qobject_cast<QWidgetAction*>(last), nullptr) << "a plain entry again, without the ring";
}

TEST_F(SidebarScreenTest, TheGearMenusListViewShowsTheCalendarByDayWithTheSidebarHidden)
{
    state().select(ItemKind::goal, items.goals[0]->localId());
    SettingsMenu& menu = sidebar().settingsMenu();
    menu.rebuild();
    QAction* listView = nullptr;
    for (QAction* action : menu.actions()) {
        if (action->text() == u"List View")
            listView = action;
    }
    ASSERT_NE(listView, nullptr);
    listView->trigger();
    Ui::settle();
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::calendar);
    EXPECT_FALSE(state().selection(ItemKind::goal));
    EXPECT_EQ(state().calendarFilters().viewMode(), CalendarViewMode::day);
    EXPECT_EQ(state().columnVisibility(), MainWindowState::ColumnVisibility::detailOnly);
    // The narrow window of the detail column alone beside the divider it is dragged out by, at the
    // same height.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return view->detailColumn().width() == SettingsMenu::ListViewWindowWidth;
    })) << view->detailColumn().width();
    EXPECT_EQ(view->window()->width(), view->window()->minimumWidth());
    EXPECT_EQ(view->window()->height(), 900);
    EXPECT_EQ(SettingsMenu::ListViewWindowWidth, 310);

    // Both columns again: the window makes room for them.
    state().setColumnVisibility(MainWindowState::ColumnVisibility::all);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->window()->width() >= view->twoColumnMinimumWidth(); }));
}

TEST_F(SidebarScreenTest, ThePendingInvitationsBadgeCountsAndOpensTheConnectionsTab)
{
    Ui::settle();
    auto* badge = Ui::find<BadgeButton>(sidebar(), QStringLiteral("pendingInvitationsButton"));
    ASSERT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->count(), 2);
    const QRectF disc = badge->badgeRect();
    EXPECT_GE(disc.height(), 14);
    EXPECT_EQ(disc.center() - QRectF(badge->rect()).center(), QPointF(6, -6));
    EXPECT_TRUE(QRectF(badge->rect()).contains(disc));
    QSignalSpy requests(&sidebar(), &Sidebar::preferencesRequested);
    Ui::click(sidebar(), QStringLiteral("pendingInvitationsButton"));
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.first().first().toString(), QStringLiteral("Connections"));
    EXPECT_EQ(
        ui.defaults().string(QStringLiteral("preferences.selectedTab"), {}), QStringLiteral("Connections"));
    EXPECT_TRUE(ui.defaults().boolean(QStringLiteral("preferences.shouldShowConnections"), false));
}

// The popovers' dividers are single quiet lines, not the style's sunken
// pair of a dark and a light line.
TEST_F(SidebarScreenTest, ThePopoversDividersAreSingleLines)
{
    sidebar().unreadNotesPopover().rebuild();
    for (QWidget* popover : { static_cast<QWidget*>(&sidebar().unreadNotesPopover()),
             static_cast<QWidget*>(&sidebar().filterPopover()) }) {
        popover->resize(360, 420);
        const QList<QFrame*> lines = popover->findChildren<QFrame*>();
        int dividers = 0;
        for (QFrame* line : lines) {
            if (line->frameShape() != QFrame::HLine)
                continue;
            ++dividers;
            line->resize(200, 3);
            const QImage drawn = line->grab().toImage();
            const QColor ground = line->palette().color(QPalette::Window);
            int inked = 0;
            for (int y = 0; y < drawn.height(); ++y)
                inked += drawn.pixelColor(drawn.width() / 2, y) != ground;
            EXPECT_EQ(inked, 1) << popover->objectName().toStdString();
        }
        EXPECT_GT(dividers, 0) << popover->objectName().toStdString();
    }
}

namespace {

// One goal card with a coloured priority.
CardContent glowingGoal()
{
    CardContent card;
    card.leadingSymbol = QStringLiteral("trophy");
    card.title = QStringLiteral("Run");
    card.status = { QStringLiteral("To Do"), Qt::gray };
    card.priority = CardContent::Level { 8, QColor(255, 149, 0), QStringLiteral("flag.fill"),
        QStringLiteral("Priority 8") };
    return card;
}

// One card drawn alone at the gallery's scale (two pixels a point) in a light or a dark scheme.
struct SchemedCard
{
    CardDelegate delegate;
    QStandardItemModel model;
    QRect rect { 0, 0, 340, 120 };
    CardLook look;

    SchemedCard(const CardContent& card, bool dark)
    {
        look.palette = QApplication::palette();
        if (dark) {
            look.palette.setColor(QPalette::Window, QColor(30, 30, 30));
            look.palette.setColor(QPalette::Base, QColor(45, 45, 45));
            look.palette.setColor(QPalette::Text, Qt::white);
            look.palette.setColor(QPalette::WindowText, Qt::white);
        }
        look.accent = look.palette.color(QPalette::Highlight);
        look.surface = look.palette.color(QPalette::Base);
        look.font = QApplication::font();
        look.glass = false;
        auto* item = new QStandardItem;
        item->setData(QVariant::fromValue(SidebarListModel::RowType::item), SidebarListModel::RowTypeRole);
        item->setData(QVariant::fromValue(card), SidebarListModel::CardRole);
        model.appendRow(item);
    }

    QImage drawn(bool glow = false)
    {
        look.glow = glow;
        delegate.setLook(look);
        QImage image(rect.size() * 2, QImage::Format_ARGB32);
        image.setDevicePixelRatio(2);
        image.fill(look.palette.color(QPalette::Window));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        delegate.paintCard(
            painter, rect, model.index(0, 0).data(SidebarListModel::CardRole).value<CardContent>(), false);
        return image;
    }

    QRect markRect(const QString& name) const
    {
        for (const PaintedMark& mark : delegate.marks(rect, model.index(0, 0)))
            if (mark.name == name)
                return mark.rect;
        return {};
    }

    int heightOf(TextStyle::Size size) const { return QFontMetrics(look.styled(size)).height(); }
};

int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace

// A habit's foot reads as its row: the flame and the streak open it, what is
// left of the target closes it at the trailing edge.
TEST(CardDelegateTest, AHabitsFootOpensWithItsStreakAndEndsWithWhatIsLeft)
{
    CardContent card;
    card.leadingSymbol = QStringLiteral("arrow.up.circle");
    card.title = QStringLiteral("Read");
    card.status = { QStringLiteral("Active"), Qt::green };
    card.dateLabel = QStringLiteral("3 day streak");
    card.dateSymbol = QStringLiteral("flame.fill");
    card.footNote = { QStringLiteral("2 pages remaining today"), QColor() };
    card.dateLeads = true;
    SchemedCard habit(card, false);
    habit.drawn();
    const QRect flame = habit.markRect(QStringLiteral("flame.fill"));
    const QRect streak = habit.markRect(QStringLiteral("3 day streak"));
    const QRect left = habit.markRect(QStringLiteral("2 pages remaining today"));
    ASSERT_FALSE(flame.isEmpty());
    ASSERT_FALSE(streak.isEmpty());
    ASSERT_FALSE(left.isEmpty());
    EXPECT_LT(flame.right(), streak.left());
    EXPECT_LT(streak.right(), left.left());
    EXPECT_GT(left.right(), habit.rect.center().x()) << "at the trailing edge";
    EXPECT_LT(flame.left(), habit.rect.center().x());
}

// A level's dot keeps its size under its glow: just outside the dot, in the
// gap to its symbol, the glow is faint, nearer the card than the dot (a ring
// of full strength there read as a bigger, smudged dot running into the symbol).
TEST(CardDelegateTest, ALevelsGlowFadesOutsideItsDot)
{
    SchemedCard card(glowingGoal(), false);
    const QImage glowing = card.drawn(true);
    const QRect dot = card.markRect(QStringLiteral("Priority 8"));
    ASSERT_FALSE(dot.isEmpty());
    const QPointF above(dot.center().x() + 0.5, dot.top() - 1);
    const QPointF beside(dot.right() + 2, dot.center().y() + 0.5);
    const auto at
        = [](const QImage& image, const QPointF& point) { return image.pixelColor((point * 2).toPoint()); };
    const QColor fill = at(card.drawn(false), above);
    const QColor dotColor = at(glowing, QPointF(dot.center()));
    for (const QPointF& outside : { above, beside }) {
        const QColor shown = at(glowing, outside);
        EXPECT_LT(distance(shown, fill), distance(shown, dotColor))
            << outside.x() << "," << outside.y() << " shows " << shown.name().toStdString();
    }
}

// A delegate that has drawn other cards draws each card as a new one does:
// what it keeps of earlier cards (their shapes, their levels' glows) follows
// the card's size, selection and level colour, and the look it is given.
TEST(CardDelegateTest, ACardDrawsAlikeAfterOtherCards)
{
    const auto lookOf = [](QPalette palette) {
        CardLook look;
        look.palette = palette;
        look.accent = palette.color(QPalette::Highlight);
        look.surface = palette.color(QPalette::Base);
        look.font = QApplication::font();
        look.glass = false;
        return look;
    };
    const auto cardOf = [](const QString& title, const QColor& level) {
        CardContent card;
        card.leadingSymbol = QStringLiteral("trophy");
        card.title = title;
        card.status = { QStringLiteral("To Do"), Qt::gray };
        card.priority
            = CardContent::Level { 3, level, QStringLiteral("flag.fill"), QStringLiteral("Priority 3") };
        card.difficulty = CardContent::Level { 2, Qt::darkGreen, QStringLiteral("gauge"),
            QStringLiteral("Difficulty 2") };
        return card;
    };
    struct Drawn
    {
        CardContent card;
        bool selected;
    };
    const std::vector<Drawn> cards { { cardOf(QStringLiteral("Run"), QColor(255, 149, 0)), false },
        { cardOf(QStringLiteral("Run"), QColor(0, 122, 255)), true },
        { cardOf(QStringLiteral("Read twelve books this year, one a month and two in the summer"),
              QColor(255, 149, 0)),
            false } };
    const auto drawnBy = [](const CardDelegate& delegate, const Drawn& drawn) {
        const int height = delegate.cardHeight(drawn.card, 300);
        QImage image(QSize(300, height) * 2, QImage::Format_ARGB32);
        image.setDevicePixelRatio(2);
        image.fill(delegate.look().palette.color(QPalette::Window));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        delegate.paintCard(painter, QRect(0, 0, 300, height), drawn.card, drawn.selected);
        return image;
    };
    const auto expectAlike = [](const QImage& kept, const QImage& fresh, std::size_t which) {
        ASSERT_EQ(kept.size(), fresh.size());
        int most = 0;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x) {
                const QColor a = kept.pixelColor(x, y);
                const QColor b = fresh.pixelColor(x, y);
                most = std::max({ most, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                    std::abs(a.blue() - b.blue()) });
            }
        EXPECT_LE(most, 2) << "card " << which;
    };

    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::Base, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, Qt::white);
    CardDelegate kept;
    for (const QPalette& palette : { QApplication::palette(), dark }) {
        kept.setLook(lookOf(palette));
        for (const Drawn& drawn : cards)
            drawnBy(kept, drawn);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            CardDelegate fresh;
            fresh.setLook(lookOf(palette));
            expectAlike(drawnBy(kept, cards[i]), drawnBy(fresh, cards[i]), i);
        }
    }
}

namespace {

CardContent leveledCard()
{
    CardContent card;
    card.leadingSymbol = QStringLiteral("trophy");
    card.title = QStringLiteral("Run");
    card.status = { QStringLiteral("To Do"), Qt::gray };
    card.priority = CardContent::Level { 1, LevelColor::of(1), QStringLiteral("flag.fill"),
        QStringLiteral("Priority 1") };
    card.difficulty = CardContent::Level { 2, LevelColor::of(2), QStringLiteral("gauge.high"),
        QStringLiteral("Difficulty 2") };
    return card;
}

} // namespace

// Level 2 is a white dot and level 1 a gray one, in the light scheme as in the dark: on the light card
// the white dot keeps its white inside a ring that stands out from the card, rather than turning gray.
TEST(CardDelegateTest, ALevelTwoDotStaysWhiteAndApartFromLevelOneInBothSchemes)
{
    for (const bool dark : { false, true }) {
        SCOPED_TRACE(dark ? "dark" : "light");
        SchemedCard card(leveledCard(), dark);
        const QImage image = card.drawn();
        const QRect one = card.markRect(QStringLiteral("Priority 1"));
        const QRect two = card.markRect(QStringLiteral("Difficulty 2"));
        ASSERT_FALSE(one.isEmpty());
        ASSERT_FALSE(two.isEmpty());
        const auto at = [&image](const QPointF& point) { return image.pixelColor((point * 2).toPoint()); };
        const QColor middleOfTwo = at(QRectF(two).center());
        EXPECT_LE(distance(middleOfTwo, LevelColor::of(2)), 6) << middleOfTwo.name().toStdString();
        EXPECT_GT(distance(middleOfTwo, at(QRectF(one).center())), 120) << "the two levels read apart";
        const QColor card_ = at(QPointF(two.left() - 3, two.center().y()));
        const QColor rim = at(QPointF(two.left() + 0.5, QRectF(two).center().y()));
        EXPECT_GE(ReadableColor::contrast(rim, card_), 2.5)
            << "the dot's edge shows on the card: " << rim.name().toStdString() << " on "
            << card_.name().toStdString();
    }
}

// The card's symbols take their rows' text sizes: the kind's symbol the title 3 size, centred in its
// column of 24; a level's symbol the caption 2 size, its column as wide as that symbol (or its dot),
// the next level 8 beside it; a reminder's pin the caption size.
TEST(CardDelegateTest, TheCardsSymbolsTakeTheSizesOfTheirTextStyles)
{
    CardContent reminder = leveledCard();
    reminder.leadingSymbol = QStringLiteral("bell.fill");
    reminder.footNote = { QStringLiteral("Market square"), QColor() };
    reminder.footSymbol = QStringLiteral("mappin.circle.fill");
    reminder.dateLabel = QStringLiteral("3 days");
    SchemedCard card(reminder, false);
    const QRect leading = card.markRect(QStringLiteral("bell.fill"));
    const QRect pin = card.markRect(QStringLiteral("mappin.circle.fill"));
    const QRect one = card.markRect(QStringLiteral("Priority 1"));
    const QRect two = card.markRect(QStringLiteral("Difficulty 2"));
    const int cardInner = 4 + 12; // beside the card, then its padding
    struct Case
    {
        const char* name;
        int shown;
        int expected;
    };
    const int title3 = card.heightOf(TextStyle::Size::Title3);
    const int caption2 = card.heightOf(TextStyle::Size::Caption2);
    for (const Case& check :
        {
            Case { "kind symbol's height", leading.height(), title3 },
            Case { "kind symbol's middle", leading.left() + leading.width() / 2, cardInner + 12 },
            Case { "pin's height", pin.height(), card.heightOf(TextStyle::Size::Caption) },
            Case { "levels' middles apart", two.center().x() - one.center().x(), 8 + std::max(10, caption2) },
        }) {
        SCOPED_TRACE(check.name);
        EXPECT_NEAR(check.shown, check.expected, 1);
    }
}
