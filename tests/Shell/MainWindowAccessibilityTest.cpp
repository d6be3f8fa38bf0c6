#include "ShellInstallation.h"

#include "Support/SampleData.h"
#include "Support/ScreenChecks.h"
#include "Support/UiTest.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/Calendar/ItemDetail/CalendarItemDetail.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/Lists/GoalSortMode.h"
#include "Veyrune/MainWindow/Lists/SidebarViewType.h"
#include "Veyrune/MainWindow/Sidebar/FilterPopover.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/ApplicationAccessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

// The program's window as a screen reader walks it, from the window down:
// every control there has a name, and the controls that live inside a list's
// rows or are painted (the sidebar's section headers, the calendar's
// all-day items) are reached, showing, and act as a click does.
namespace {

struct Found
{
    QAccessibleInterface* face = nullptr;
    QString owner; // the object name of the nearest widget above it
};

// Every node of the tree under `node` that is not invisible, as the walk finds them.
void walk(QAccessibleInterface* node, const QString& owner, QList<Found>& found, int depth = 0)
{
    if (!node || !node->isValid() || node->state().invisible || depth > 60)
        return;
    const QString here
        = node->object() && !node->object()->objectName().isEmpty() ? node->object()->objectName() : owner;
    found.append({ node, owner });
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), here, found, depth + 1);
}

QList<Found> treeOf(QWidget& window)
{
    QList<Found> found;
    walk(QAccessible::queryAccessibleInterface(&window), QString(), found);
    return found;
}

QList<QAccessibleInterface*> named(const QList<Found>& tree, const QString& objectName)
{
    QList<QAccessibleInterface*> faces;
    for (const Found& node : tree)
        if (node.face->object() && node.face->object()->objectName() == objectName)
            faces.append(node.face);
    return faces;
}

bool showing(const QAccessibleInterface& face)
{
    return !face.state().invisible && !face.state().offscreen;
}

// The node of `popup` as a screen reader finds it: walking down from the application.
QAccessibleInterface* reachedFromTheApplication(const QWidget& popup)
{
    QList<Found> found;
    walk(QAccessible::queryAccessibleInterface(qApp), QString(), found);
    const auto node = std::find_if(
        found.cbegin(), found.cend(), [&](const Found& each) { return each.face->object() == &popup; });
    return node == found.cend() ? nullptr : node->face;
}

struct MenuEntry
{
    QString name;
    QAccessible::Role role;
    bool checkable;
    bool checked;
};

QList<MenuEntry> entriesOf(QAccessibleInterface& menu)
{
    QList<MenuEntry> entries;
    for (int i = 0; i < menu.childCount(); ++i) {
        QAccessibleInterface* entry = menu.child(i);
        if (entry && entry->role() != QAccessible::Separator)
            entries.append({ entry->text(QAccessible::Name), entry->role(), bool(entry->state().checkable),
                bool(entry->state().checked) });
    }
    return entries;
}

// Runs `inside` on the popup `open` shows, from within the popup's own event
// loop where it runs one (a tool button's menu), and closes what it leaves open.
void withPopup(const std::function<void()>& open, const std::function<void(QWidget&)>& inside)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (ran || !popup || !popup->isVisible())
            return;
        ran = true;
        poll.stop();
        inside(*popup);
        if (popup->isVisible())
            popup->close();
    });
    poll.start();
    open();
    EXPECT_TRUE(Ui::waitUntil([&] { return ran; })) << "no popup opened";
}

// Walks the menu's entries with Down to the one named `name` and takes it with Return.
void chooseByKeyboard(QWidget& popup, const QString& name)
{
    auto* menu = qobject_cast<QMenu*>(&popup);
    ASSERT_TRUE(menu);
    for (qsizetype step = 0; step <= menu->actions().size(); ++step) {
        QTest::keyClick(menu, Qt::Key_Down);
        if (menu->activeAction() && menu->activeAction()->text() == name) {
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    }
    ADD_FAILURE() << "Down never reaches " << name.toStdString();
}

QToolButton& shownButton(QWidget& window, const QString& objectName)
{
    for (QToolButton* button : window.findChildren<QToolButton*>(objectName))
        if (button->isVisible())
            return *button;
    throw std::runtime_error("no shown " + objectName.toStdString());
}

void openByKeyboard(QWidget& button)
{
    button.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&button, Qt::Key_Space);
}

class MainWindowAccessibilityTest : public testing::Test
{
protected:
    MainWindowAccessibilityTest()
    {
        ApplicationAccessible::install();
        installation.signInOffline(QUuid::createUuid());
    }

    ContentView& start()
    {
        VeyruneApp& program = installation.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.contentView() != nullptr; }, 3000));
        window().resize(1200, 800);
        Ui::settle();
        return *program.contentView();
    }

    QWidget& window() { return *installation.program().mainWindow(); }

    PinnedClock clock { UiTest::now() };
    ShellInstallation installation { {}, std::make_shared<MemorySessionStore>() };
};

TEST_F(MainWindowAccessibilityTest, TheSidebarsFilterAndSortButtonsAreOnTheBusByName)
{
    SampleData::fill(installation.context());
    ContentView& content = start();
    content.state().setCurrentSidebarView(SidebarViewType::goals);
    Ui::settle();

    const QList<Found> tree = treeOf(window());
    const QList<QAccessibleInterface*> filters = named(tree, QStringLiteral("filterButton"));
    const QList<QAccessibleInterface*> sorts = named(tree, QStringLiteral("sortButton"));
    ASSERT_FALSE(filters.isEmpty()) << "no filter button on the bus";
    ASSERT_FALSE(sorts.isEmpty()) << "no sort button on the bus";
    QAccessibleInterface* filter = filters.first();
    QAccessibleInterface* sort = sorts.first();
    EXPECT_EQ(filter->text(QAccessible::Name), "Filter");
    EXPECT_EQ(sort->text(QAccessible::Name), "Sort");
    for (QAccessibleInterface* button : { filter, sort }) {
        EXPECT_TRUE(showing(*button)) << button->text(QAccessible::Name).toStdString();
        EXPECT_TRUE(button->state().focusable) << button->text(QAccessible::Name).toStdString();
    }
    ASSERT_TRUE(sort->actionInterface());
    EXPECT_TRUE(
        sort->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    // The header is a row of the list, as it is on screen.
    EXPECT_EQ(filter->parent()->parent()->role(), QAccessible::ListItem);

    ASSERT_TRUE(filter->actionInterface());
    filter->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    FilterPopover* popover = nullptr;
    EXPECT_TRUE(Ui::waitUntil([&] {
        popover = window().findChild<FilterPopover*>();
        return popover && popover->isVisible();
    })) << "pressing Filter on the bus opens the filter, as a click does";
    if (popover)
        popover->close();

    // The item rows beside the headers: named by their cards, pressed as a click selects.
    const auto row = std::find_if(tree.cbegin(), tree.cend(), [](const Found& node) {
        return node.face->role() == QAccessible::ListItem
            && node.face->text(QAccessible::Name).startsWith(u"Run a half marathon");
    });
    ASSERT_NE(row, tree.cend());
    EXPECT_TRUE(showing(*row->face));
    row->face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(Ui::waitUntil([&] { return content.state().selection(ItemKind::goal).has_value(); }));

    EXPECT_EQ(ScreenChecks::unnamedControls(window()), QStringList());
}

TEST_F(MainWindowAccessibilityTest, TheCalendarsAllDayItemsAreShowingNamedControls)
{
    const QTimeZone berlin("Europe/Berlin");
    auto* rent = installation.context().create<LocalTask>(
        QUuid::createUuid(), QStringLiteral("Pay the rent"), std::nullopt);
    rent->setStartDate(LocalCalendar::at(QDate(2026, 3, 3), QTime(0, 0), berlin));
    auto* walkHabit = installation.context().create<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Walk"), std::nullopt, HabitType::positive);
    walkHabit->setStartDate(LocalCalendar::at(QDate(2026, 3, 1), QTime(18, 0), berlin));
    walkHabit->setTargetValue(1);
    walkHabit->setTargetPer(QStringLiteral("day"));
    ASSERT_TRUE(installation.context().save().ok());
    ContentView& content = start();
    content.state().calendarFilters().setViewMode(CalendarViewMode::week);
    content.state().setCurrentSidebarView(SidebarViewType::calendar);
    Ui::settle();

    const QList<Found> tree = treeOf(window());
    QStringList allDay;
    QAccessibleInterface* rentChip = nullptr;
    for (const Found& node : tree) {
        if (node.owner != u"calendarAllDayRow" || node.face->role() != QAccessible::Button)
            continue;
        const QString name = node.face->text(QAccessible::Name);
        allDay.append(name);
        EXPECT_TRUE(showing(*node.face)) << name.toStdString();
        ASSERT_TRUE(node.face->actionInterface()) << name.toStdString();
        EXPECT_TRUE(
            node.face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << name.toStdString();
        if (name.startsWith(u"Pay the rent"))
            rentChip = node.face;
    }
    EXPECT_TRUE(allDay.contains(QStringLiteral("Pay the rent, Tuesday, 3 March 2026")))
        << allDay.join(u" | ").toStdString();
    EXPECT_TRUE(allDay.contains(QStringLiteral("Walk (1x/day), Monday, 2 March 2026")))
        << allDay.join(u" | ").toStdString();

    ASSERT_TRUE(rentChip);
    rentChip->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    CalendarItemDetail* detail = nullptr;
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(detail = window().findChild<CalendarItemDetail*>()); }));
    EXPECT_EQ(detail->item().title(), "Pay the rent");
    detail->close();
    Ui::settle();

    EXPECT_EQ(ScreenChecks::unnamedControls(window()), QStringList());
}

// The week's timed blocks are painted too: each is a named button the
// keyboard reaches, showing while it is in the grid's view and not showing
// once the grid scrolls it away, as a screen reader must tell.
TEST_F(MainWindowAccessibilityTest, TheCalendarsTimedBlocksShowWhileInViewAndTakeTheKeyboard)
{
    const QTimeZone berlin("Europe/Berlin");
    const struct
    {
        const char* title;
        int hour;
    } blocks[] { { "Stand-up", 9 }, { "Late call", 22 } };
    for (const auto& block : blocks) {
        auto* event = installation.context().create<LocalEvent>(
            QUuid::createUuid(), QString::fromLatin1(block.title), std::nullopt, std::nullopt, std::nullopt);
        event->setStartDate(LocalCalendar::at(QDate(2026, 3, 3), QTime(block.hour, 0), berlin));
        event->setTargetDate(LocalCalendar::at(QDate(2026, 3, 3), QTime(block.hour, 30), berlin));
    }
    ASSERT_TRUE(installation.context().save().ok());
    ContentView& content = start();
    content.state().calendarFilters().setViewMode(CalendarViewMode::week);
    content.state().setCurrentSidebarView(SidebarViewType::calendar);
    Ui::settle();
    auto* scroll = window().findChild<QScrollArea*>(QStringLiteral("calendarTimeGridScroll"));
    ASSERT_TRUE(scroll);

    const auto blockNamed = [this](const char* title) -> QAccessibleInterface* {
        for (const Found& node : treeOf(window())) {
            if (node.owner == u"calendarTimeGrid" && node.face->role() == QAccessible::Button
                && node.face->text(QAccessible::Name).startsWith(QString::fromLatin1(title)))
                return node.face;
        }
        return nullptr;
    };
    for (const bool atEnd : { false, true }) {
        SCOPED_TRACE(atEnd ? "scrolled to the evening" : "scrolled to the morning");
        QScrollBar& bar = *scroll->verticalScrollBar();
        // As the bar's thumb is dragged, however soon after the calendar shows.
        bar.setSliderPosition(atEnd ? bar.maximum() : 8 * bar.maximum() / 24);
        Ui::settle();
        QAccessibleInterface* morning = blockNamed("Stand-up");
        QAccessibleInterface* evening = blockNamed("Late call");
        ASSERT_TRUE(morning && evening) << "both blocks are on the bus, shown or not";
        EXPECT_EQ(showing(*morning), !atEnd);
        EXPECT_EQ(showing(*evening), atEnd);
        for (QAccessibleInterface* face : { morning, evening }) {
            EXPECT_TRUE(face->state().focusable) << face->text(QAccessible::Name).toStdString();
            ASSERT_TRUE(face->actionInterface());
            EXPECT_TRUE(
                face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
    }
    EXPECT_EQ(ScreenChecks::unnamedControls(window()), QStringList());
}

// A screen reader walks from the application down: the menus no menu bar holds
// (the view switcher's, a section's sort, a calendar block's) and the popovers
// are there while open, each entry a named menu item with the check of the
// choice in force, and the keyboard takes an entry as a click does.
TEST_F(MainWindowAccessibilityTest, EveryMenuAndPopoverIsReachedFromTheApplication)
{
    SampleData::fill(installation.context());
    auto* review = installation.context().create<LocalTask>(
        QUuid::createUuid(), QStringLiteral("Review"), std::nullopt);
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime reviewStart = LocalCalendar::at(QDate(2026, 3, 3), QTime(10, 0), berlin);
    review->setStartDate(reviewStart);
    review->setTargetDate(reviewStart.addSecs(3600));
    ASSERT_TRUE(installation.context().save().ok());
    ContentView& content = start();
    content.state().setCurrentSidebarView(SidebarViewType::goals);
    Ui::settle();

    withPopup([&] { openByKeyboard(shownButton(window(), QStringLiteral("viewSwitcher"))); },
        [&](QWidget& popup) {
            QAccessibleInterface* menu = reachedFromTheApplication(popup);
            ASSERT_TRUE(menu) << "the view menu is not in the tree";
            EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
            const QList<MenuEntry> entries = entriesOf(*menu);
            ASSERT_GE(entries.size(), 2);
            EXPECT_EQ(entries.first().name, "All");
            EXPECT_EQ(entries.last().name, "Odysseys");
            for (const MenuEntry& entry : entries) {
                EXPECT_EQ(entry.role, QAccessible::MenuItem) << entry.name.toStdString();
                EXPECT_TRUE(entry.checkable) << entry.name.toStdString();
                EXPECT_EQ(entry.checked, entry.name == u"Goals") << entry.name.toStdString();
            }
            chooseByKeyboard(popup, QStringLiteral("Tasks"));
        });
    EXPECT_EQ(content.state().currentSidebarView(), SidebarViewType::tasks);

    content.state().setCurrentSidebarView(SidebarViewType::goals);
    Ui::settle();
    const QString current = GoalSortModes::rawValue(content.state().lists().sortModes().goals);
    QString other;
    withPopup([&] { openByKeyboard(shownButton(window(), QStringLiteral("sortButton"))); },
        [&](QWidget& popup) {
            QAccessibleInterface* menu = reachedFromTheApplication(popup);
            ASSERT_TRUE(menu) << "the sort menu is not in the tree";
            const QList<MenuEntry> entries = entriesOf(*menu);
            ASSERT_EQ(entries.size(), GoalSortModes::allCases().size());
            for (const MenuEntry& entry : entries) {
                EXPECT_EQ(entry.role, QAccessible::MenuItem) << entry.name.toStdString();
                EXPECT_EQ(entry.checked, entry.name == current) << entry.name.toStdString();
                if (entry.name != current)
                    other = entry.name;
            }
            chooseByKeyboard(popup, other);
        });
    EXPECT_EQ(GoalSortModes::rawValue(content.state().lists().sortModes().goals), other);

    content.state().calendarFilters().setViewMode(CalendarViewMode::week);
    content.state().setCurrentSidebarView(SidebarViewType::calendar);
    Ui::settle();
    auto* grid = window().findChild<QWidget*>(QStringLiteral("calendarTimeGrid"));
    ASSERT_TRUE(grid);
    QRect block;
    for (const Found& node : treeOf(window()))
        if (node.owner == u"calendarTimeGrid" && node.face->text(QAccessible::Name).startsWith(u"Review"))
            block = node.face->rect();
    ASSERT_TRUE(block.isValid()) << "the block is not on the bus";
    withPopup(
        [&] {
            QContextMenuEvent click(
                QContextMenuEvent::Mouse, grid->mapFromGlobal(block.center()), block.center());
            QApplication::sendEvent(grid, &click);
        },
        [&](QWidget& popup) {
            QAccessibleInterface* menu = reachedFromTheApplication(popup);
            ASSERT_TRUE(menu) << "the block's menu is not in the tree";
            QStringList names;
            for (const MenuEntry& entry : entriesOf(*menu)) {
                EXPECT_EQ(entry.role, QAccessible::MenuItem) << entry.name.toStdString();
                names.append(entry.name);
            }
            for (const char* expected : { "Move to Previous Week", "Move to Next Week", "Delete" })
                EXPECT_TRUE(names.contains(QString::fromLatin1(expected)))
                    << names.join(u" | ").toStdString();
            chooseByKeyboard(popup, QStringLiteral("Move to Next Week"));
        });
    EXPECT_TRUE(Ui::waitUntil([&] { return review->startDate() == reviewStart.addDays(7); }))
        << "Return on Move to Next Week moves the block";

    content.state().setCurrentSidebarView(SidebarViewType::goals);
    Ui::settle();
    withPopup([&] { shownButton(window(), QStringLiteral("filterButton")).click(); },
        [&](QWidget& popup) {
            EXPECT_TRUE(qobject_cast<FilterPopover*>(&popup));
            QAccessibleInterface* popover = reachedFromTheApplication(popup);
            ASSERT_TRUE(popover) << "the filter popover is not in the tree";
            EXPECT_FALSE(popover->text(QAccessible::Name).isEmpty());
            EXPECT_GT(popover->childCount(), 0);
            QTest::keyClick(&popup, Qt::Key_Escape);
            EXPECT_TRUE(Ui::waitUntil([&] { return !popup.isVisible(); })) << "Escape closes the popover";
        });
}

} // namespace
