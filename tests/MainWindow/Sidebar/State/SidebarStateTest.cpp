#include "SidebarFixture.h"

#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarTap.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalTaskNote.h"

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

// The row the list's keyboard cursor stands on: the first row whose item is
// its kind's selection, as the rows themselves show it.
namespace {

enum class Chosen { nothing, theGoal, theTask, anItemNotListed, theGoalAsATask };

struct SelectedRowCase
{
    const char* name;
    Chosen chosen;
};

class SelectedRowTest : public SidebarFixture, public testing::WithParamInterface<SelectedRowCase>
{ };

} // namespace

TEST_P(SelectedRowTest, IsTheFirstRowShowingItsKindsSelection)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    LocalTask* task = make<LocalTask>(QStringLiteral("Task"));
    make<LocalGoal>(QStringLiteral("Another goal"));
    save();
    SidebarListModel model(lists, [this](ItemKind kind) { return state.selection(kind); });
    model.refresh();
    const auto rowOf = [&model](const QUuid& id) {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.rowType(row) == SidebarListModel::RowType::item && model.rowKey(row).id == id)
                return row;
        }
        return -1;
    };

    int expected = -1;
    switch (GetParam().chosen) {
    case Chosen::nothing:
        break;
    case Chosen::theGoal:
        state.select(ItemKind::goal, goal->localId());
        expected = rowOf(goal->localId());
        ASSERT_GE(expected, 0) << "the goal is listed";
        break;
    case Chosen::theTask:
        state.select(ItemKind::task, task->localId());
        expected = rowOf(task->localId());
        ASSERT_GE(expected, 0) << "the task is listed";
        break;
    case Chosen::anItemNotListed:
        state.select(ItemKind::goal, QUuid::createUuid());
        break;
    case Chosen::theGoalAsATask:
        state.select(ItemKind::task, goal->localId());
        break;
    }
    EXPECT_EQ(model.selectedRow(), expected);
    int shown = -1;
    for (int row = 0; row < model.rowCount() && shown < 0; ++row) {
        if (model.index(row).data(SidebarListModel::SelectedRole).toBool())
            shown = row;
    }
    EXPECT_EQ(model.selectedRow(), shown) << "the row that shows itself selected";
}

INSTANTIATE_TEST_SUITE_P(Selections, SelectedRowTest,
    testing::Values(SelectedRowCase { "NothingSelected", Chosen::nothing },
        SelectedRowCase { "AGoal", Chosen::theGoal }, SelectedRowCase { "ATask", Chosen::theTask },
        SelectedRowCase { "AnItemNotListed", Chosen::anItemNotListed },
        SelectedRowCase { "AGoalsIdAsTheTaskSelection", Chosen::theGoalAsATask }),
    [](const testing::TestParamInfo<SelectedRowCase>& info) { return std::string(info.param.name); });

// The unread notes, which the store finds through the notes without reading every item:
// others' notes never seen, on items not deleted; the own, the seen, the deleted and the
// authorless ones left out.
TEST_F(SidebarFixture, TheUnreadNotesAreOthersUnseenNotesOnLiveItems)
{
    const QUuid someone = QUuid::createUuid();
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    LocalGoal* removedGoal = make<LocalGoal>(QStringLiteral("Removed goal"));
    LocalTask* task = make<LocalTask>(QStringLiteral("Task"));
    LocalEvent* event = make<LocalEvent>(QStringLiteral("Event"));
    make<LocalGoal>(QStringLiteral("Goal without notes"));
    removedGoal->setDeletedAt(now());
    const auto goalNote = [&](const char* text, const QUuid& on, const std::optional<QUuid>& author) {
        return context().create<LocalNote>(QUuid::createUuid(), QString::fromLatin1(text), on, author,
            std::nullopt, std::nullopt, std::nullopt);
    };
    LocalNote* unread = goalNote("unread", goal->localId(), someone);
    goalNote("mine", goal->localId(), me);
    goalNote("no author", goal->localId(), std::nullopt);
    goalNote("seen", goal->localId(), someone)->setLastSeenAt(now());
    goalNote("deleted", goal->localId(), someone)->setDeletedAt(now());
    goalNote("on a removed goal", removedGoal->localId(), someone);
    context().create<LocalTaskNote>(QUuid::createUuid(), QStringLiteral("task note"), task->localId(),
        someone, std::nullopt, std::nullopt, std::nullopt);
    context().create<LocalEventNote>(QUuid::createUuid(), QStringLiteral("event note"), false,
        event->localId(), someone, std::nullopt, std::nullopt, std::nullopt);
    save();

    QStringList shown;
    for (const UnreadNoteItem& note : lists.unreadNotes())
        shown.append(note.itemTitle() + QStringLiteral(": ") + note.text());
    shown.sort();
    EXPECT_EQ(shown,
        QStringList({ QStringLiteral("Event: event note"), QStringLiteral("Goal: unread"),
            QStringLiteral("Task: task note") }));
    EXPECT_EQ(lists.unreadNoteCount(), 3);

    // The count is kept until the notes may differ.
    unread->setLastSeenAt(now());
    save();
    Ui::settle();
    EXPECT_EQ(lists.unreadNoteCount(), 2);
    task->setDeletedAt(now());
    save();
    Ui::settle();
    EXPECT_EQ(lists.unreadNoteCount(), 1);
}
