#include "SidebarFixture.h"

#include "Veyrune/MainWindow/Sidebar/State/SidebarTap.h"

// What a row's tap writes into the window's state, by where the row stands.
namespace {

struct TapCase
{
    const char* rows;
    ItemKind kind;
    SidebarTap tap;
    bool reminderKept;
    bool notesKept;
};

class SidebarTapTest : public SidebarFixture, public testing::WithParamInterface<TapCase>
{ };

} // namespace

TEST_P(SidebarTapTest, WritesItsSelectionAndClearsWhatItsRowsClear)
{
    const TapCase& c = GetParam();
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Open goal"));
    save();
    const QUuid reminder = QUuid::createUuid();
    state.select(ItemKind::goal, goal->localId());
    state.select(ItemKind::reminder, reminder);
    state.notes().open(ItemKind::goal, goal->localId());

    const QUuid tapped = QUuid::createUuid();
    c.tap.applyTo(state, c.kind, tapped);
    EXPECT_EQ(state.selection(c.kind), tapped) << c.rows;
    if (c.kind != ItemKind::goal && c.kind != ItemKind::reminder) {
        EXPECT_FALSE(state.selection(ItemKind::goal)) << c.rows;
    }
    if (c.kind != ItemKind::reminder) {
        EXPECT_EQ(state.selection(ItemKind::reminder).has_value(), c.reminderKept) << c.rows;
    }
    EXPECT_EQ(state.notes().anyOpen(), c.notesKept) << c.rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, SidebarTapTest,
    testing::Values(
        TapCase { "All view: a reminder", ItemKind::reminder, SidebarTap::exclusive(), false, false },
        TapCase { "All view: a task", ItemKind::task, SidebarTap::exclusive(), false, false },
        TapCase { "My Tasks", ItemKind::task, SidebarTap::closingNotes(), true, false },
        TapCase { "My Habits", ItemKind::habit, SidebarTap::closingNotes(), true, false },
        TapCase { "My Events", ItemKind::event, SidebarTap::clearingOthers(), true, true },
        TapCase { "My Odysseys", ItemKind::odyssey, SidebarTap::clearingOthers(), true, true },
        TapCase { "a goal group", ItemKind::goal, SidebarTap::selectOnly(), true, true },
        TapCase { "Reminders", ItemKind::reminder, SidebarTap::selectOnly(), true, true }));

TEST_F(SidebarFixture, APressedCompletionButtonLastsUntilTheGoalSelectionMoves)
{
    const QUuid goal = QUuid::createUuid();
    state.select(ItemKind::goal, goal);
    state.pressedCompletions().press(ItemKind::goal, goal);
    EXPECT_TRUE(state.pressedCompletions().isPressed(ItemKind::goal, goal));
    state.select(ItemKind::goal, QUuid::createUuid());
    EXPECT_FALSE(state.pressedCompletions().isPressed(ItemKind::goal, goal));
}

// The unread count follows the notes: a save of items says nothing new while
// every note was seen, and an item whose note is unseen going away is told.
TEST_F(SidebarFixture, TheUnreadNotesAreToldOfItemChangesOnlyWhileANoteIsUnseen)
{
    LocalTask* task = make<LocalTask>(QStringLiteral("Task"));
    save();
    ASSERT_TRUE(lists.unreadNotes().isEmpty());
    int told = 0;
    QObject::connect(&lists, &SidebarLists::unreadNotesChanged, [&told] { ++told; });
    task->setTitle(QStringLiteral("Task, renamed"));
    save();
    Ui::settle();
    EXPECT_EQ(told, 0);

    context().create<LocalTaskNote>(QUuid::createUuid(), QStringLiteral("Hi"), task->localId(),
        QUuid::createUuid(), std::nullopt, std::nullopt, std::nullopt);
    save();
    Ui::settle();
    EXPECT_GT(told, 0);
    ASSERT_EQ(lists.unreadNotes().size(), 1);
    told = 0;
    task->setDeletedAt(now());
    save();
    Ui::settle();
    EXPECT_GT(told, 0);
    EXPECT_TRUE(lists.unreadNotes().isEmpty());
}
