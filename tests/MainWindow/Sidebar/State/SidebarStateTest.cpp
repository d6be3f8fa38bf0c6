#include "Veyrune/MainWindow/Sidebar/State/SidebarState.h"

#include <gtest/gtest.h>

// What a row's tap writes, by where the row stands.
namespace {

struct TapCase
{
    const char* rows;
    ItemKind kind;
    SidebarTap tap;
    // Which of the other selections survive the tap.
    bool goalKept;
    bool reminderKept;
    bool notesKept;
};

class SidebarTapTest : public testing::TestWithParam<TapCase>
{ };

} // namespace

TEST_P(SidebarTapTest, WritesItsSelectionAndClearsWhatItsRowsClear)
{
    const TapCase& c = GetParam();
    SidebarState state(SidebarViewType::all);
    const QUuid goal = QUuid::createUuid();
    const QUuid reminder = QUuid::createUuid();
    state.select(ItemKind::goal, goal);
    state.select(ItemKind::reminder, reminder);
    state.showNotes(ItemKind::goal, goal);
    int toolbarRefreshes = 0;
    QObject::connect(&state, &SidebarState::toolbarRefreshRequested, [&] { ++toolbarRefreshes; });

    const QUuid tapped = QUuid::createUuid();
    state.tap(c.kind, tapped, c.tap);
    EXPECT_EQ(state.selected(c.kind), tapped) << c.rows;
    if (c.kind != ItemKind::goal) {
        EXPECT_EQ(state.selected(ItemKind::goal).has_value(), c.goalKept) << c.rows;
    }
    if (c.kind != ItemKind::reminder) {
        EXPECT_EQ(state.selected(ItemKind::reminder).has_value(), c.reminderKept) << c.rows;
    }
    EXPECT_EQ(state.notesOpen(), c.notesKept) << c.rows;
    EXPECT_EQ(toolbarRefreshes, c.tap.refreshesToolbar ? 1 : 0) << c.rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, SidebarTapTest,
    testing::Values(
        TapCase { "All view: a reminder", ItemKind::reminder, SidebarTap::exclusive(), false, false, false },
        TapCase { "All view: a task", ItemKind::task, SidebarTap::exclusive(), false, false, false },
        TapCase { "My Tasks", ItemKind::task, SidebarTap::task(), true, true, false },
        TapCase { "My Habits", ItemKind::habit, SidebarTap::closingNotes(), true, true, false },
        TapCase { "My Events", ItemKind::event, SidebarTap::clearingOthers(), false, true, true },
        TapCase { "My Odysseys", ItemKind::odyssey, SidebarTap::clearingOthers(), false, true, true },
        TapCase { "a goal group", ItemKind::goal, SidebarTap::selectOnly(), true, true, true },
        TapCase { "Reminders", ItemKind::reminder, SidebarTap::selectOnly(), true, true, true }));

TEST(SidebarStateTest, APressedCompletionButtonLastsUntilTheSelectionMoves)
{
    SidebarState state(SidebarViewType::goals);
    const QUuid goal = QUuid::createUuid();
    state.select(ItemKind::goal, goal);
    state.markRecentlyClicked(ItemKind::goal, goal);
    EXPECT_TRUE(state.recentlyClicked(ItemKind::goal, goal));
    state.select(ItemKind::task, QUuid::createUuid());
    EXPECT_TRUE(state.recentlyClicked(ItemKind::goal, goal));
    state.select(ItemKind::goal, std::nullopt);
    EXPECT_FALSE(state.recentlyClicked(ItemKind::goal, goal));
}

TEST(SidebarStateTest, FiltersAreActiveWithACategoryOrAnyTag)
{
    SidebarState state(SidebarViewType::all);
    EXPECT_FALSE(state.hasActiveFilters());
    state.setCategoryFilter(QUuid::createUuid());
    EXPECT_TRUE(state.hasActiveFilters());
    state.setTagFilters({ QUuid::createUuid() });
    state.setCategoryFilter(std::nullopt);
    EXPECT_TRUE(state.hasActiveFilters());
    state.clearFilters();
    EXPECT_FALSE(state.hasActiveFilters());
}
