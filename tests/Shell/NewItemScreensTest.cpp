#include "ShellInstallation.h"

#include "Support/UiTest.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/Calendar/State/CalendarItemBuilder.h"
#include "Veyrune/Detail/Sections/DateSection.h"
#include "Veyrune/Detail/Sections/DateTimeSection.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/DetailColumn.h"
#include "Veyrune/MainWindow/Lists/SidebarViewType.h"
#include "Veyrune/MainWindow/Sheets/CreationSheet.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Notes/State/QuickLogNote.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/State/DueDateLabels.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// An item as the + sheet makes it, seen where a person looks for it: its
// row in the sidebar, its own screen, the calendar.
namespace {

using Dates = QList<std::optional<QDateTime>>;

template <typename Item>
Item* storedWithId(ModelContext& context, const QUuid& id)
{
    for (Item* item : context.fetch<Item>().value())
        if (item->localId() == id)
            return item;
    return nullptr;
}

// The first node under `node` whose role is `role` and whose name starts with `title`.
QAccessibleInterface* nodeNamed(
    QAccessibleInterface* node, QAccessible::Role role, const QString& title, int depth = 0)
{
    if (!node || !node->isValid() || depth > 60)
        return nullptr;
    if (node->role() == role && node->text(QAccessible::Name).startsWith(title))
        return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* found = nodeNamed(node->child(i), role, title, depth + 1))
            return found;
    return nullptr;
}

// What the screen's date chips read, in the page's order.
QStringList dateChips(const QWidget& screen)
{
    QStringList chips;
    for (const MenuChip* chip : screen.findChildren<MenuChip*>()) {
        const QWidget* section = chip->parentWidget();
        while (section && !qobject_cast<const DateSection*>(section)
            && !qobject_cast<const DateTimeSection*>(section))
            section = section->parentWidget();
        if (section && chip->isVisibleTo(&screen))
            chips.append(chip->text());
    }
    return chips;
}

// Whether the calendar shows the item anywhere in the month around now.
bool inCalendar(ModelContext& context, const QUuid& id)
{
    const CalendarSources sources = CalendarSources::fetch(context);
    const CalendarItemBuilder builder(sources, CalendarColors::read(sources.categories, context), {});
    const VisibleRange month = visibleRange(CalendarViewMode::month, Clock::now(), weekStart());
    const QList<CalendarEventItem> items = builder.build(month, CalendarFilterSelection::everything());
    return std::any_of(items.cbegin(), items.cend(),
        [&id](const CalendarEventItem& item) { return item.originalId() == id; });
}

QAccessibleInterface* rowOf(ContentView& content, const QString& title)
{
    return nodeNamed(QAccessible::queryAccessibleInterface(content.window()), QAccessible::ListItem, title);
}

class NewItemScreensTest : public testing::Test
{
protected:
    NewItemScreensTest() { installation.signInOffline(QUuid::createUuid()); }

    ContentView& start()
    {
        VeyruneApp& program = installation.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.contentView() != nullptr; }, 3000));
        program.contentView()->window()->resize(1366, 768);
        Ui::settle();
        return *program.contentView();
    }

    QUuid create(ContentView& content, ItemKind kind, const QString& title)
    {
        content.state().creation().presentSheet(kind);
        CreationSheet* sheet = content.sheet();
        EXPECT_TRUE(sheet);
        if (!sheet)
            return {};
        Ui::typeInto(*sheet, QStringLiteral("newTitle"), title);
        Ui::click(*sheet, QStringLiteral("createButton"));
        Ui::settle();
        return content.state().selection(kind).value_or(QUuid());
    }

    PinnedClock clock { UiTest::now() };
    ShellInstallation installation { {}, std::make_shared<MemorySessionStore>() };
};

// Each kind's row, screen and calendar show the dates it stores, and where it
// stores none they say so alike: no screen shows today for a date never set.
TEST_F(NewItemScreensTest, EachKindsRowScreenAndCalendarShowWhatItStores)
{
    struct Case
    {
        ItemKind kind;
        SidebarViewType list;
        // The stored dates, in the order the screen shows them.
        std::function<Dates(ModelContext&, const QUuid&)> dates;
        // The row tells a date (a habit's row tells its streak instead).
        bool rowTellsDate = true;
    };
    const auto scheduled = [](auto* item) {
        return item ? Dates { item->startDate(), item->targetDate() } : Dates {};
    };
    const Case cases[] {
        { ItemKind::goal, SidebarViewType::goals,
            [&](ModelContext& c, const QUuid& id) { return scheduled(storedWithId<LocalGoal>(c, id)); } },
        { ItemKind::task, SidebarViewType::tasks,
            [&](ModelContext& c, const QUuid& id) { return scheduled(storedWithId<LocalTask>(c, id)); } },
        { ItemKind::habit, SidebarViewType::habits,
            [&](ModelContext& c, const QUuid& id) {
                const LocalHabit* habit = storedWithId<LocalHabit>(c, id);
                return habit ? Dates { habit->startDate() } : Dates {};
            },
            false },
        { ItemKind::event, SidebarViewType::events,
            [&](ModelContext& c, const QUuid& id) { return scheduled(storedWithId<LocalEvent>(c, id)); } },
        { ItemKind::appointment, SidebarViewType::appointments,
            [&](ModelContext& c, const QUuid& id) {
                return scheduled(storedWithId<LocalAppointment>(c, id));
            } },
        { ItemKind::reminder, SidebarViewType::reminders,
            [&](ModelContext& c, const QUuid& id) {
                const LocalReminder* reminder = storedWithId<LocalReminder>(c, id);
                return reminder ? Dates { reminder->targetDate() } : Dates {};
            } },
        { ItemKind::odyssey, SidebarViewType::odysseys,
            [&](ModelContext& c, const QUuid& id) {
                const LocalOdyssey* odyssey = storedWithId<LocalOdyssey>(c, id);
                return odyssey ? Dates { odyssey->startDate(), odyssey->dueDate() } : Dates {};
            } },
    };
    ContentView& content = start();
    for (const Case& c : cases) {
        const QString title = QStringLiteral("New ") + ItemKinds::title(c.kind);
        SCOPED_TRACE(title.toStdString());
        content.state().setCurrentSidebarView(c.list);
        Ui::settle();
        const QUuid id = create(content, c.kind, title);
        ASSERT_FALSE(id.isNull());
        const Dates stored = c.dates(installation.context(), id);

        QWidget* screen = content.detailColumn().screenWidget();
        ASSERT_TRUE(screen);
        const QStringList chips = dateChips(*screen);
        ASSERT_EQ(chips.size(), stored.size()) << chips.join(u" | ").toStdString();
        for (qsizetype i = 0; i < chips.size(); ++i) {
            if (stored[i]) {
                EXPECT_TRUE(chips[i].startsWith(DateSection::dateText(stored[i]->toLocalTime().date())))
                    << chips[i].toStdString();
            } else {
                EXPECT_EQ(chips[i], noDateLabel()) << "chip " << i << " shows a date that is not stored";
            }
        }

        QAccessibleInterface* row = rowOf(content, title);
        ASSERT_TRUE(row) << "no row for the new item";
        const bool anyStored
            = std::any_of(stored.cbegin(), stored.cend(), [](const auto& date) { return date.has_value(); });
        if (c.rowTellsDate) {
            EXPECT_EQ(!row->text(QAccessible::Name).contains(noDateLabel()), anyStored)
                << row->text(QAccessible::Name).toStdString();
        }
        EXPECT_EQ(inCalendar(installation.context(), id), anyStored) << "the calendar and the store disagree";
    }
}

// A habit made from the + sheet stores no target and its screen shows once a
// day: the first "Did It" starts its streak there, on its row and in the store.
TEST_F(NewItemScreensTest, AFirstDidItOfANewHabitCounts)
{
    ContentView& content = start();
    content.state().setCurrentSidebarView(SidebarViewType::habits);
    Ui::settle();
    const QUuid id = create(content, ItemKind::habit, QStringLiteral("Stretch"));
    ASSERT_FALSE(id.isNull());
    const LocalHabit* habit = storedWithId<LocalHabit>(installation.context(), id);
    ASSERT_TRUE(habit);
    ASSERT_FALSE(habit->targetValue().has_value()) << "the sheet now stores a target: this test is moot";
    QWidget* screen = content.detailColumn().screenWidget();
    ASSERT_TRUE(screen);

    // A minute on, as a person logs it: the row redraws for a later edit.
    Clock::advance(60 * 1000);
    Ui::click(*screen, QStringLiteral("outcome_") + QuickLogNote::keyword(QuickLogNote::Action::DidIt));
    Ui::click(*screen, QStringLiteral("logIt"));
    Ui::settle();

    EXPECT_EQ(habit->currentStreak(), 1);
    EXPECT_EQ(habit->longestStreak(), 1);
    EXPECT_EQ(habit->totalCompletions(), 1);
    const auto rowReads = [&content] {
        QAccessibleInterface* row = rowOf(content, QStringLiteral("Stretch"));
        return row ? row->text(QAccessible::Name) : QString();
    };
    EXPECT_TRUE(Ui::waitUntil([&] { return rowReads().contains(QStringLiteral("1 day streak")); }))
        << rowReads().toStdString();
}

} // namespace
