#include "SidebarFixture.h"

#include "Veyrune/MainWindow/Lists/ItemStatus.h"

#include "Veyrune/MainWindow/Lists/UnreadNotes.h"
#include "Veyrune/MainWindow/Sidebar/State/MenuEntries.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarActions.h"
#include "Veyrune/Models/LocalGoalCategory.h"

// What the sidebar writes: new items ranked at the end of their list, notes
// marked seen, completed goals reopened.
namespace {

class SidebarActionsTest : public SidebarFixture
{
protected:
    template <typename Item>
    Item* created(ItemKind kind, const QString& title, const QString& desc = {})
    {
        draft.title = title;
        draft.desc = desc;
        const QUuid id = actions.create(kind, draft);
        return id.isNull() ? nullptr : context().fetchUnique<Item>(id).value();
    }

    NewItemDraft draft;
    int syncs = 0;
    SidebarActions actions { context(), state, lists, [this] { ++syncs; } };
};

} // namespace

TEST_F(SidebarActionsTest, ANewGoalTakesTheNextManualRankAfterRanksOneAndFour)
{
    LocalGoal* first = created<LocalGoal>(ItemKind::goal, QStringLiteral("First"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->manualRank(), 1);
    first->setManualRank(4);
    make<LocalGoal>(QStringLiteral("Ranked one"))->setManualRank(1);
    make<LocalGoal>(QStringLiteral("Unranked"));
    save();
    LocalGoal* next = created<LocalGoal>(ItemKind::goal, QStringLiteral("Next"));
    EXPECT_EQ(next->manualRank(), 5);
    EXPECT_FALSE(next->priorityRank());
    EXPECT_TRUE(next->pending());
    EXPECT_EQ(state.selected(ItemKind::goal), next->localId());
    EXPECT_TRUE(draft.title.isEmpty());
    EXPECT_EQ(syncs, 2);
}

TEST_F(SidebarActionsTest, OnlyTheGoalsTheFilterLetsThroughCount)
{
    const QUuid category = QUuid::createUuid();
    make<LocalGoal>(QStringLiteral("Hidden by the filter"))->setManualRank(9);
    LocalGoal* shown = make<LocalGoal>(QStringLiteral("Shown"));
    shown->setManualRank(2);
    context().create<LocalGoalCategory>(shown->localId(), category, std::nullopt);
    save();
    state.setCategoryFilter(category);
    EXPECT_EQ(created<LocalGoal>(ItemKind::goal, QStringLiteral("New"))->manualRank(), 3);
}

TEST_F(SidebarActionsTest, TheRankFollowsTheKindsOwnSortMode)
{
    state.setGoalsSortMode(GoalSortMode::alphabetical);
    LocalGoal* goal = created<LocalGoal>(ItemKind::goal, QStringLiteral("Alphabetical"));
    EXPECT_FALSE(goal->manualRank() || goal->priorityRank() || goal->dueDateRank());

    state.setGoalsSortMode(GoalSortMode::dueDate);
    LocalHabit* habit = created<LocalHabit>(ItemKind::habit, QStringLiteral("Due-date habit"));
    EXPECT_EQ(habit->priorityRank(), 1);
    EXPECT_FALSE(habit->manualRank());

    state.setOwnSortMode(ItemKind::task, GoalSortMode::priority);
    EXPECT_EQ(created<LocalTask>(ItemKind::task, QStringLiteral("Task"))->priorityRank(), 1);
}

TEST_F(SidebarActionsTest, TitlesAndDescriptionsLoseSpacesAndTabsOnly)
{
    LocalTask* task
        = created<LocalTask>(ItemKind::task, QStringLiteral(" \tCall mum\t "), QStringLiteral(" note\n"));
    EXPECT_EQ(task->title(), QStringLiteral("Call mum"));
    EXPECT_EQ(task->desc(), QStringLiteral("note\n"));
    EXPECT_EQ(created<LocalTask>(ItemKind::task, QStringLiteral(" \t ")), nullptr);
    EXPECT_EQ(context().fetchCount<LocalTask>().value(), 1);
}

TEST_F(SidebarActionsTest, AnAppointmentTakesThePendingStartAndEndAndKeepsTheEnd)
{
    draft.startDate = now().addDays(1);
    draft.endDate = now().addDays(1).addSecs(3600);
    LocalAppointment* appointment
        = created<LocalAppointment>(ItemKind::appointment, QStringLiteral("Dentist"));
    EXPECT_EQ(appointment->startDate(), now().addDays(1));
    EXPECT_EQ(appointment->originalStartDate(), now().addDays(1));
    EXPECT_EQ(appointment->targetDate(), now().addDays(1).addSecs(3600));
    EXPECT_FALSE(draft.startDate);
    EXPECT_TRUE(draft.endDate);
    EXPECT_EQ(created<LocalEvent>(ItemKind::event, QStringLiteral("Party"))->startDate(), now());
}

TEST_F(SidebarActionsTest, OpeningAnUnreadNoteMarksItSeenAndShowsItsItemsNotes)
{
    LocalTask* task = make<LocalTask>(QStringLiteral("Task"));
    auto* note = context().create<LocalTaskNote>(QUuid::createUuid(), QStringLiteral("Hi"), task->localId(),
        QUuid::createUuid(), std::nullopt, std::nullopt, std::nullopt);
    save();
    const QUuid reminder = QUuid::createUuid();
    state.select(ItemKind::reminder, reminder);
    state.select(ItemKind::goal, QUuid::createUuid());
    ASSERT_EQ(lists.unreadNotes().size(), 1);
    actions.openUnreadNote(lists.unreadNotes().first());
    EXPECT_EQ(note->lastSeenAt(), now());
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(state.selected(ItemKind::task), task->localId());
    EXPECT_EQ(state.notesShown(ItemKind::task), task->localId());
    EXPECT_FALSE(state.selected(ItemKind::goal));
    EXPECT_EQ(state.selected(ItemKind::reminder), reminder);
    EXPECT_TRUE(lists.unreadNotes().isEmpty());
    EXPECT_EQ(syncs, 1);
}

TEST_F(SidebarActionsTest, RestoringACompletedGoalListsItAgain)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Done"));
    goal->setStatus(QStringLiteral("done"));
    save();
    state.setHiddenCompleted(ItemKind::goal, { goal->localId() });
    actions.restoreCompletedGoal(*goal);
    EXPECT_EQ(goal->status(), QStringLiteral("todo"));
    EXPECT_TRUE(goal->pending());
    EXPECT_TRUE(state.hiddenCompletedGoals().isEmpty());
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(SidebarActionsTest, APastEventIsCompletedOnALaterTurnOnce)
{
    LocalEvent* event = make<LocalEvent>(QStringLiteral("Past"));
    event->setTargetDate(now().addSecs(-60));
    save();
    int completions = 0;
    QObject::connect(&actions, &SidebarActions::completedOverdue, [&] { ++completions; });
    actions.completeIfOverdue(ItemKind::event, event->localId());
    actions.completeIfOverdue(ItemKind::event, event->localId());
    EXPECT_FALSE(ItemStatus::isDone(event->status()));
    Ui::settle();
    EXPECT_TRUE(ItemStatus::isDone(event->status()));
    EXPECT_EQ(completions, 1);
}

TEST(MenuEntriesTest, TheCreateMenuOffersShownKindsAndAlwaysTheOdyssey)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("settings.json")));
    SidebarSettings settings(defaults);
    const auto titles = [&settings] {
        QStringList found;
        for (const MenuEntry& entry : MenuEntries::createMenu(settings))
            found.append(entry.title);
        return found;
    };
    EXPECT_EQ(
        titles(), (QStringList { "Goal", "Task", "Habit", "Event", "Appointment", "Reminder", "Odyssey" }));
    defaults.set(SidebarSettings::showKey(ItemKind::habit), false);
    EXPECT_EQ(titles(), (QStringList { "Goal", "Task", "Event", "Appointment", "Reminder", "Odyssey" }));
    for (ItemKind kind : ItemKinds::allCases())
        defaults.set(SidebarSettings::showKey(kind), false);
    EXPECT_EQ(titles(), QStringList { "Odyssey" });
}

TEST(MenuEntriesTest, TheSettingsMenuShowsTheSwitchesAdminEntryAndSignOutState)
{
    const auto describe = [](const MenuEntries::SettingsMenuState& s) {
        QStringList found;
        for (const MenuEntry& entry : MenuEntries::settingsMenu(s))
            found.append(entry.action == MenuEntry::Action::separator
                    ? QStringLiteral("-")
                    : entry.title + u':' + entry.symbol + entry.note);
        return found;
    };
    EXPECT_EQ(describe({}),
        (QStringList { "Settings:gear", "Glow Visuals:sparkles", "Liquid Glass:drop.fill", "-",
            "List View:list.bullet", "Timeline View:timeline.selection", "-",
            "Sign Out:rectangle.portrait.and.arrow.right" }));
    const QStringList admin = describe({ false, false, true, false, true });
    EXPECT_EQ(admin.mid(1, 2), (QStringList { "Glow Visuals:sparkles.slash", "Liquid Glass:drop" }));
    EXPECT_EQ(admin.mid(6),
        (QStringList {
            "-", "Admin Settings:crown(Off)", "-", "Signing Out...:rectangle.portrait.and.arrow.right" }));
    EXPECT_FALSE(MenuEntries::settingsMenu({ true, true, false, true, true }).last().enabled);
}
