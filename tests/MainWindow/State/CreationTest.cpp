#include "MainWindowStateFixture.h"

#include "Veyrune/MainWindow/State/CreationMenu.h"
#include "Veyrune/MainWindow/State/EntryText.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalTaskCategory.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/DateDescription.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"

#include "Support/StoreFile.h"

#include <QSignalSpy>

// The creation button, its menu and what the creation sheets make.
namespace {

class CreationTest : public MainWindowStateTest
{
protected:
    template <typename Item>
    QList<Item*> stored()
    {
        return ui.context().fetch<Item>().value();
    }

    void saveSheet(ItemKind kind, const QString& title, const QString& desc = {})
    {
        state().creation().presentSheet(kind);
        state().creation().entry().title = title;
        state().creation().entry().desc = desc;
        ASSERT_TRUE(state().creation().saveSheet().ok());
    }

    QStringList menuTitles()
    {
        QStringList titles;
        for (const CreationMenu::Entry& entry : CreationMenu::entries(state().settings()))
            titles.append(entry.title);
        return titles;
    }
};

} // namespace

TEST_F(CreationTest, TheButtonNeedsManualEntryAndGoalsOrTasks)
{
    EXPECT_TRUE(state().creation().buttonVisible());
    ui.defaults().set(QStringLiteral("profile.showGoals"), false);
    EXPECT_TRUE(state().creation().buttonVisible());
    EXPECT_EQ(menuTitles().first(), "Task");
    ui.defaults().set(QStringLiteral("profile.showTasks"), false);
    EXPECT_FALSE(state().creation().buttonVisible());
    ui.defaults().set(QStringLiteral("profile.showTasks"), true);
    ui.defaults().set(QStringLiteral("profile.enableManualInput"), false);
    EXPECT_FALSE(state().creation().buttonVisible());
}

TEST_F(CreationTest, NotesHideTheButtonButKeepTheMenuState)
{
    LocalGoal* g = goal("Goal");
    LocalTask* t = task("Task");
    state().creation().toggleMenu();
    QSignalSpy changed(&state().creation(), &Creation::menuChanged);
    state().notes().open(ItemKind::goal, g->localId());
    EXPECT_FALSE(state().creation().buttonVisible());
    EXPECT_TRUE(state().creation().isMenuOpen());
    // Told once that the button hides, not again while other notes open.
    state().notes().open(ItemKind::task, t->localId());
    EXPECT_EQ(changed.count(), 1);
    state().notes().closeAll();
    EXPECT_TRUE(state().creation().buttonVisible());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(CreationTest, TheMenuListsTheOfferedKindsAndAlwaysTheOdyssey)
{
    EXPECT_EQ(menuTitles(),
        (QStringList { "Goal", "Task", "Habit", "Event", "Appointment", "Reminder", "Odyssey" }));
    ui.defaults().set(QStringLiteral("profile.showOdysseys"), false);
    ui.defaults().set(QStringLiteral("profile.showHabits"), false);
    EXPECT_EQ(menuTitles(), (QStringList { "Goal", "Task", "Event", "Appointment", "Reminder", "Odyssey" }));
}

TEST_F(CreationTest, ChoosingAnEntryClosesTheMenuAndOpensItsSheet)
{
    state().creation().toggleMenu();
    state().creation().chooseEntry(ItemKind::event);
    EXPECT_FALSE(state().creation().isMenuOpen());
    EXPECT_EQ(state().creation().presentedSheet(), ItemKind::event);
    state().creation().cancelSheet();
    EXPECT_FALSE(state().creation().presentedSheet());
    EXPECT_FALSE(state().creation().isMenuOpen());
}

TEST_F(CreationTest, ATitleOfSpacesCreatesNothing)
{
    for (ItemKind kind : { ItemKind::task, ItemKind::habit, ItemKind::event, ItemKind::appointment,
             ItemKind::reminder, ItemKind::goal, ItemKind::odyssey }) {
        saveSheet(kind, QStringLiteral(" \t\u00A0 "));
        EXPECT_FALSE(state().creation().presentedSheet());
    }
    EXPECT_TRUE(stored<LocalGoal>().isEmpty());
    EXPECT_TRUE(stored<LocalTask>().isEmpty());
    EXPECT_TRUE(stored<LocalReminder>().isEmpty());
    EXPECT_TRUE(stored<LocalOdyssey>().isEmpty());
}

TEST_F(CreationTest, ASavedItemIsTrimmedStoredPendingAndSelected)
{
    saveSheet(ItemKind::task, QStringLiteral("  Pay rent\t"), QStringLiteral(" due Friday\n"));
    const QList<LocalTask*> tasks = stored<LocalTask>();
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0]->title(), "Pay rent");
    // Only spaces and tabs go; a line break stays.
    EXPECT_EQ(tasks[0]->desc(), "due Friday\n");
    EXPECT_TRUE(tasks[0]->pending());
    EXPECT_EQ(tasks[0]->updatedAt(), now());
    EXPECT_EQ(state().selection(ItemKind::task), tasks[0]->localId());
    EXPECT_TRUE(state().creation().entry().title.isEmpty());
    EXPECT_FALSE(ui.context().hasChanges());
}

TEST_F(CreationTest, CancellingKeepsTheTypedTextExceptForTheAppointment)
{
    state().creation().presentSheet(ItemKind::task);
    state().creation().entry().title = QStringLiteral("Half typed");
    state().creation().cancelSheet();
    state().creation().presentSheet(ItemKind::event);
    EXPECT_EQ(state().creation().entry().title, "Half typed");
    state().creation().cancelSheet();
    state().creation().presentSheet(ItemKind::appointment);
    state().creation().entry().startDate = now();
    state().creation().cancelSheet();
    EXPECT_TRUE(state().creation().entry().title.isEmpty());
    EXPECT_FALSE(state().creation().entry().startDate);
}

TEST_F(CreationTest, AnAppointmentKeepsItsStartAndEndAndTheNextStartsAfresh)
{
    state().creation().presentSheet(ItemKind::appointment);
    state().creation().entry().title = QStringLiteral("Dentist");
    state().creation().entry().startDate = now().addDays(1);
    state().creation().entry().endDate = now().addDays(1).addSecs(3600);
    ASSERT_TRUE(state().creation().saveSheet().ok());
    const QList<LocalAppointment*> appointments = stored<LocalAppointment>();
    ASSERT_EQ(appointments.size(), 1);
    EXPECT_EQ(appointments[0]->startDate(), now().addDays(1));
    EXPECT_EQ(appointments[0]->originalStartDate(), now().addDays(1));
    EXPECT_EQ(appointments[0]->targetDate(), now().addDays(1).addSecs(3600));
    EXPECT_FALSE(state().creation().entry().startDate);
    EXPECT_FALSE(state().creation().entry().endDate);
}

// Untouched dates are stored as the sheet shows them: the minute it opened,
// and an hour later.
TEST_F(CreationTest, AnAppointmentWithUntouchedDatesStoresWhatItsSheetShowed)
{
    Clock::setNow(now().addSecs(42));
    state().creation().presentSheet(ItemKind::appointment);
    state().creation().entry().title = QStringLiteral("Dentist");
    Clock::setNow(now().addSecs(300));
    ASSERT_TRUE(state().creation().saveSheet().ok());
    const QList<LocalAppointment*> appointments = stored<LocalAppointment>();
    ASSERT_EQ(appointments.size(), 1);
    EXPECT_EQ(appointments[0]->startDate(), now());
    EXPECT_EQ(appointments[0]->originalStartDate(), now());
    EXPECT_EQ(appointments[0]->targetDate(), now().addSecs(3600));
}

TEST_F(CreationTest, ANewGoalGoesToTheEndOfTheCurrentOrder)
{
    saveSheet(ItemKind::goal, QStringLiteral("First"));
    ASSERT_EQ(stored<LocalGoal>().size(), 1);
    EXPECT_EQ(stored<LocalGoal>()[0]->manualRank(), 1);

    goal("Ranked four")->setManualRank(4);
    goal("Unranked");
    save();
    saveSheet(ItemKind::goal, QStringLiteral("Next"));
    LocalGoal* next = static_cast<LocalGoal*>(
        ui.context().fetchUnique<LocalGoal>(*state().selection(ItemKind::goal)).value());
    EXPECT_EQ(next->manualRank(), 5);

    state().lists().setOwnSortMode(ItemKind::goal, GoalSortMode::alphabetical);
    saveSheet(ItemKind::goal, QStringLiteral("Unranked by name"));
    next = static_cast<LocalGoal*>(
        ui.context().fetchUnique<LocalGoal>(*state().selection(ItemKind::goal)).value());
    EXPECT_FALSE(next->manualRank());
    EXPECT_FALSE(next->priorityRank());
    EXPECT_FALSE(next->dueDateRank());

    // Habits keep no due-date rank: the due-date mode ranks them by priority.
    state().lists().setOwnSortMode(ItemKind::goal, GoalSortMode::dueDate);
    saveSheet(ItemKind::habit, QStringLiteral("Stretch"));
    ASSERT_EQ(stored<LocalHabit>().size(), 1);
    EXPECT_EQ(stored<LocalHabit>()[0]->priorityRank(), 1);
}

TEST_F(CreationTest, OnlyTheItemsTheFilterLetsThroughSetTheNextRank)
{
    const QUuid category = QUuid::createUuid();
    goal("Hidden by the filter")->setManualRank(9);
    LocalGoal* shown = goal("Shown");
    shown->setManualRank(2);
    task("Hidden task")->setManualRank(7);
    LocalTask* shownTask = task("Shown task");
    shownTask->setPriorityRank(4);
    ui.context().insert(std::make_unique<LocalGoalCategory>(shown->localId(), category, std::nullopt));
    ui.context().insert(std::make_unique<LocalTaskCategory>(shownTask->localId(), category, std::nullopt));
    save();
    state().lists().setFilter({ category, {} });
    saveSheet(ItemKind::goal, QStringLiteral("New goal"));
    const auto newGoal = ui.context().fetchUnique<LocalGoal>(*state().selection(ItemKind::goal));
    ASSERT_TRUE(newGoal && *newGoal);
    EXPECT_EQ((*newGoal)->manualRank(), 3);
    // A task ranks by the tasks' own mode.
    state().lists().setOwnSortMode(ItemKind::task, GoalSortMode::priority);
    saveSheet(ItemKind::task, QStringLiteral("New task"));
    const auto made = ui.context().fetchUnique<LocalTask>(*state().selection(ItemKind::task));
    ASSERT_TRUE(made && *made);
    EXPECT_EQ((*made)->priorityRank(), 5);
    EXPECT_FALSE((*made)->manualRank());
}

TEST_F(CreationTest, AReminderTakesItsSheetsValues)
{
    state().creation().presentSheet(ItemKind::reminder);
    state().creation().entry().title = QStringLiteral(" Call mum ");
    state().creation().entry().reminder.location = QStringLiteral("  Home ");
    state().creation().entry().reminder.priority = 3;
    state().creation().entry().reminder.earlyNotificationEnabled = true;
    ASSERT_TRUE(state().creation().saveSheet().ok());
    const QList<LocalReminder*> reminders = stored<LocalReminder>();
    ASSERT_EQ(reminders.size(), 1);
    EXPECT_EQ(reminders[0]->title(), "Call mum");
    EXPECT_EQ(reminders[0]->location(), "Home");
    EXPECT_EQ(reminders[0]->priority(), 3);
    EXPECT_EQ(reminders[0]->earlyNotificationMinutes(), 15);
    EXPECT_EQ(reminders[0]->targetDate(), now());
}

// A reminder made with its rule switched on stores the rule; one with the
// rule off stores only the flag, whatever the editor was left showing.
TEST_F(CreationTest, AReminderStoresItsRepeatRuleOnlyWhenItRepeats)
{
    struct Case
    {
        const char* name;
        bool repeats;
        std::optional<QString> per;
        std::optional<qint64> count;
        std::optional<QString> weekdays;
    };
    const Case cases[] {
        { "every two weeks on Monday and Friday", true, QStringLiteral("weekly"), 2, QStringLiteral("1,5") },
        { "rule left off", false, std::nullopt, std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        state().creation().presentSheet(ItemKind::reminder);
        state().creation().entry().title = QString::fromUtf8(c.name);
        RepeatRule rule = state().creation().entry().reminder.repeat;
        rule.chooseFrequency(RecurrenceFrequency::weekly);
        rule.stepInterval(1);
        rule.toggleWeekday(1);
        rule.toggleWeekday(5);
        state().creation().entry().reminder.repeat.takeEdit(rule);
        state().creation().entry().reminder.repeat.enabled = c.repeats;
        ASSERT_TRUE(state().creation().saveSheet().ok());
        const auto made = ui.context().fetchUnique<LocalReminder>(*state().selection(ItemKind::reminder));
        ASSERT_TRUE(made.ok() && *made) << c.name;
        const LocalReminder& stored = **made;
        EXPECT_EQ(stored.repeatsEnabled(), c.repeats) << c.name;
        EXPECT_EQ(stored.repeatsPer(), c.per) << c.name;
        EXPECT_EQ(stored.repeatsCount(), c.count) << c.name;
        EXPECT_EQ(stored.repeatsWeekdays(), c.weekdays) << c.name;
    }
}

TEST(EntryText, TrimsSpacesAndTabsButNotLineBreaks)
{
    EXPECT_EQ(EntryText::trimmed(QStringLiteral("\t a b \u2003")), "a b");
    EXPECT_EQ(EntryText::trimmed(QStringLiteral("\nline\n")), "\nline\n");
    EXPECT_EQ(EntryText::trimmed(QStringLiteral("   ")), "");
}

TEST(EntryText, BlankTitlesByRule)
{
    using EntryText::BlankRule;
    EXPECT_TRUE(EntryText::isBlank(QStringLiteral(" \u00A0\u3000\t")));
    EXPECT_FALSE(EntryText::isBlank(QStringLiteral("\n")));
    EXPECT_TRUE(EntryText::isBlank(QStringLiteral(" \n\t"), BlankRule::AnyWhitespace));
    EXPECT_FALSE(EntryText::isBlank(QStringLiteral(" a "), BlankRule::AnyWhitespace));
}

// The appointment's end follows a start picked past it (an empty end takes
// an hour after the start) and stays when the start moves earlier or onto it.
TEST_F(CreationTest, TheEndFollowsAStartPickedPastIt)
{
    const QDateTime ten = now().addSecs(1800);
    struct Case
    {
        const char* name;
        std::optional<QDateTime> end;
        std::optional<QDateTime> start;
        std::optional<QDateTime> expectedEnd;
    };
    const Case cases[] {
        { "an empty end", std::nullopt, ten, ten.addSecs(3600) },
        { "a start past the end", ten.addSecs(-600), ten, ten.addSecs(3600) },
        { "a start before the end", ten.addSecs(7200), ten, ten.addSecs(7200) },
        { "a start onto the end", ten, ten, ten },
        { "a start left empty counts as now", std::nullopt, std::nullopt, now().addSecs(3600) },
    };
    for (const Case& c : cases) {
        state().creation().presentSheet(ItemKind::appointment);
        state().creation().entry().endDate = c.end;
        state().creation().chooseStart(c.start);
        EXPECT_EQ(state().creation().entry().endDate, c.expectedEnd) << c.name;
        state().creation().cancelSheet();
    }
}

TEST_F(CreationTest, AnEndBeforeTheStartKeepsTheAppointmentFromSaving)
{
    state().creation().presentSheet(ItemKind::appointment);
    state().creation().entry().title = QStringLiteral("Dentist");
    EXPECT_EQ(state().creation().shownStart(), now());
    EXPECT_EQ(state().creation().shownEnd(), now().addSecs(3600));
    EXPECT_TRUE(state().creation().canSave());
    // An end kept from an earlier sheet, before this sheet's moment.
    state().creation().chooseEnd(now().addSecs(-60));
    EXPECT_TRUE(state().creation().endsBeforeStart());
    EXPECT_FALSE(state().creation().canSave());
    EXPECT_FALSE(state().creation().saveSheet().ok());
    EXPECT_EQ(state().creation().presentedSheet(), ItemKind::appointment);
    EXPECT_TRUE(stored<LocalAppointment>().isEmpty());
}

TEST_F(CreationTest, AnOdysseyIsRankedTrimmedAndKeepsABlankDescription)
{
    odyssey("Ranked")->setManualRank(5);
    save();
    saveSheet(ItemKind::odyssey, QStringLiteral("  Walk the coast "), QStringLiteral("  "));
    const auto made = ui.context().fetchUnique<LocalOdyssey>(*state().selection(ItemKind::odyssey));
    ASSERT_TRUE(made.ok() && *made);
    EXPECT_EQ((*made)->title(), "Walk the coast");
    EXPECT_EQ((*made)->desc(), QString());
    EXPECT_EQ((*made)->manualRank(), 6);
    EXPECT_TRUE((*made)->pending());
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::odysseys);
}

// An odyssey that cannot be saved says so in its own line, keeps the sheet
// open with what was typed, and leaves nothing behind.
TEST_F(CreationTest, AnOdysseyThatCannotBeSavedIsLoggedAndKeepsItsSheet)
{
    StoreFile::execute(ui.container().path(),
        "CREATE TRIGGER refuse BEFORE INSERT ON \""
            + ModelContainer::tableName(LocalOdyssey::entityDescription())
            + "\" BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    QStringList lines;
    Log::setSink([&lines](const QString& line) { lines.append(line); });
    state().creation().presentSheet(ItemKind::odyssey);
    state().creation().entry().title = QStringLiteral("Walk the coast");
    EXPECT_FALSE(state().creation().saveSheet().ok());
    Log::setSink({});
    const QStringList said = lines.filter(QStringLiteral("Error saving odyssey: "));
    ASSERT_EQ(said.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("❌ Error saving odyssey: "))) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("disk full"))) << said[0].toStdString();
    EXPECT_EQ(state().creation().presentedSheet(), ItemKind::odyssey);
    EXPECT_EQ(state().creation().entry().title, QStringLiteral("Walk the coast"));
    EXPECT_TRUE(stored<LocalOdyssey>().isEmpty());
    EXPECT_FALSE(state().selection(ItemKind::odyssey));
}

// After a reminder the next sheet starts afresh: every value back to its first.
TEST_F(CreationTest, AReminderResetsItsSheetsValues)
{
    state().creation().presentSheet(ItemKind::reminder);
    Creation::ReminderEntry& values = state().creation().entry().reminder;
    state().creation().entry().title = QStringLiteral("Call mum");
    state().creation().chooseReminderDate(now().addDays(2));
    values.priority = 9;
    values.repeat.enabled = true;
    values.earlyNotificationEnabled = true;
    values.earlyNotificationMinutes = 30;
    ASSERT_TRUE(state().creation().saveSheet().ok());
    const Creation::ReminderEntry& next = state().creation().entry().reminder;
    EXPECT_EQ(next.priority, 5);
    EXPECT_FALSE(next.repeat.enabled);
    EXPECT_FALSE(next.earlyNotificationEnabled);
    EXPECT_EQ(next.earlyNotificationMinutes, 15);
    EXPECT_FALSE(next.dateChosen);
    EXPECT_EQ(next.date, now());
}

namespace {

ScheduleIntent sentence(ItemKind kind, const QString& title)
{
    ScheduleIntent intent(title, title);
    intent.entityType = kind;
    return intent;
}

} // namespace

// A goal from a sentence goes to the end of the goal list as it shows now.
TEST_F(CreationTest, AGoalFromASentenceIsRankedOverTheShownList)
{
    // What keeps the last of the ranks out of the own goals' list, if anything.
    enum class Last { listed, filteredOut, shared, inAnOdyssey, doneAndHidden };
    struct Case
    {
        const char* name;
        QList<qint64> ranks;
        GoalSortMode mode;
        Last last;
        std::optional<qint64> expected;
    };
    const Case cases[] {
        { "ranks 3 and 7", { 3, 7 }, GoalSortMode::manual, Last::listed, 8 },
        { "ranks in any order", { 7, 3 }, GoalSortMode::manual, Last::listed, 8 },
        { "no ranks", {}, GoalSortMode::manual, Last::listed, 1 },
        { "only ranks below one", { -5, 0 }, GoalSortMode::manual, Last::listed, 1 },
        { "a filter hides the highest", { 3, 7 }, GoalSortMode::manual, Last::filteredOut, 4 },
        { "the highest is shared", { 3, 7 }, GoalSortMode::manual, Last::shared, 4 },
        { "the highest is in an odyssey", { 3, 7 }, GoalSortMode::manual, Last::inAnOdyssey, 4 },
        { "the highest is done and hidden", { 3, 7 }, GoalSortMode::manual, Last::doneAndHidden, 4 },
        { "a listed goal ties the hidden highest", { 7, 3, 7 }, GoalSortMode::manual, Last::shared, 8 },
        { "nothing listed has a rank", { 7 }, GoalSortMode::manual, Last::shared, 1 },
        { "priority order", { 3, 7 }, GoalSortMode::priority, Last::listed, 8 },
        { "alphabetical", { 3 }, GoalSortMode::alphabetical, Last::listed, std::nullopt },
        { "completed", { 3 }, GoalSortMode::completed, Last::listed, std::nullopt },
    };
    for (const Case& c : cases) {
        for (LocalGoal* old : stored<LocalGoal>())
            ui.context().remove(old);
        const QUuid category = QUuid::createUuid();
        for (qsizetype i = 0; i < c.ranks.size(); ++i) {
            LocalGoal* g = goal(QStringLiteral("Ranked %1").arg(i));
            g->setManualRank(c.ranks[i]);
            g->setPriorityRank(c.ranks[i]);
            const Last keptOut = i == c.ranks.size() - 1 ? c.last : Last::listed;
            if (keptOut != Last::filteredOut)
                ui.context().insert(
                    std::make_unique<LocalGoalCategory>(g->localId(), category, std::nullopt));
            g->setIsShared(keptOut == Last::shared);
            if (keptOut == Last::inAnOdyssey)
                g->setOdysseyId(QUuid::createUuid());
            if (keptOut == Last::doneAndHidden)
                g->setStatus(QStringLiteral("done"));
        }
        save();
        state().appeared();
        state().lists().setFilter(
            c.last == Last::filteredOut ? ItemListFilter { category, {} } : ItemListFilter {});
        state().lists().setOwnSortMode(ItemKind::goal, c.mode);
        ASSERT_TRUE(state()
                        .creation()
                        .createFromIntent(sentence(ItemKind::goal, QStringLiteral(" New goal\t")))
                        .ok());
        FetchDescriptor<LocalGoal> byTitle;
        byTitle.predicate = Predicate::equal(QStringLiteral("title"), QStringLiteral("New goal"));
        const QList<LocalGoal*> made = ui.context().fetch(byTitle).value();
        ASSERT_EQ(made.size(), 1) << c.name;
        const LocalGoal& newGoal = *made[0];
        EXPECT_EQ(
            c.mode == GoalSortMode::priority ? newGoal.priorityRank() : newGoal.manualRank(), c.expected)
            << c.name;
        EXPECT_TRUE(newGoal.pending()) << c.name;
        EXPECT_FALSE(state().selection(ItemKind::goal)) << "a sentence's item is not selected";
    }
}

// The work blocks a sentence plans go onto the new item; an odyssey makes nothing.
TEST_F(CreationTest, ASentencesBlocksGoOntoItsItem)
{
    ScheduleIntent intent = sentence(ItemKind::task, QStringLiteral("Thesis"));
    const QDateTime nine(now().date(), QTime(9, 0));
    intent.blockTimes = QList<QDateTime> { nine, nine.addSecs(2 * 3600), nine.addSecs(5 * 3600) };
    intent.blockDurationMinutes = 50;
    ASSERT_TRUE(state().creation().createFromIntent(intent).ok());
    const QList<LocalTask*> tasks = stored<LocalTask>();
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0]->blockTimes().size(), 3);
    const QList<LocalTimeBlock*> blocks = tasks[0]->timeBlocks();
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[2]->startDate(), nine.addSecs(5 * 3600));
    EXPECT_EQ(blocks[2]->endDate(), nine.addSecs(5 * 3600 + 45 * 60));

    ASSERT_TRUE(
        state().creation().createFromIntent(sentence(ItemKind::odyssey, QStringLiteral("Trip"))).ok());
    EXPECT_TRUE(stored<LocalOdyssey>().isEmpty());
}

// What a goal's sentence says of its blocks in the log, and the blocks it makes:
// none for one start or no length, and none of a length that snaps to nothing.
TEST_F(CreationTest, AGoalsSentenceLogsWhatBecameOfItsBlocks)
{
    struct Case
    {
        const char* name;
        int starts;
        std::optional<qint64> minutes;
        QStringList lines;
        qsizetype blocks;
    };
    const Case cases[] {
        { "one start", 1, 30,
            { "[ContentView] createGoal - blockTimes: 1, blockDuration: 30",
                "[ContentView] Skipping block creation - blockTimes count: 1, blockDuration: 30" },
            0 },
        { "no length", 2, std::nullopt,
            { "[ContentView] createGoal - blockTimes: 2, blockDuration: 0",
                "[ContentView] Skipping block creation - blockTimes count: 2, blockDuration: -1" },
            0 },
        { "a length that snaps down", 2, 52,
            { "[ContentView] Creating 2 blocks for goal, duration per block: 52 minutes",
                "[ContentView] Snapped duration: 45 minutes" },
            2 },
        { "a length that snaps to nothing", 2, 7,
            { "[ContentView] Snapped duration: 0 minutes",
                "[ContentView] Error creating blocks: Duration is too small to split into the requested "
                "number of blocks (minimum 15 minutes per block)" },
            0 },
    };
    const QDateTime nine(now().date(), QTime(9, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleIntent intent = sentence(ItemKind::goal, QString::fromLatin1(c.name));
        intent.blockTimes = QList<QDateTime> {};
        for (int i = 0; i < c.starts; ++i)
            intent.blockTimes->append(nine.addSecs(i * 3600));
        intent.blockDurationMinutes = c.minutes;
        QStringList lines;
        Log::setSink([&lines](const QString& line) { lines.append(line); });
        ASSERT_TRUE(state().creation().createFromIntent(intent).ok());
        Log::setSink({});
        for (const QString& line : c.lines)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n"
                                              << lines.join(u'\n').toStdString();
        FetchDescriptor<LocalGoal> byTitle;
        byTitle.predicate = Predicate::equal(QStringLiteral("title"), QString::fromLatin1(c.name));
        const QList<LocalGoal*> made = ui.context().fetch(byTitle).value();
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made[0]->blockTimes().size(), c.starts);
        EXPECT_EQ(made[0]->timeBlocks().size(), c.blocks);
    }
}

TEST_F(CreationTest, ASentenceWhoseSaveFailsLeavesNothingBehind)
{
    StoreFile::execute(ui.container().path(),
        "CREATE TRIGGER refuse BEFORE INSERT ON \""
            + ModelContainer::tableName(LocalEvent::entityDescription())
            + "\" BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_FALSE(
        state().creation().createFromIntent(sentence(ItemKind::event, QStringLiteral("Party"))).ok());
    EXPECT_FALSE(ui.context().hasChanges());
    EXPECT_TRUE(stored<LocalEvent>().isEmpty());
}

// The sheet's rule as stored: the unused parts of it are not.
TEST_F(CreationTest, AReminderStoresOnlyThePartsOfItsRuleInUse)
{
    struct Case
    {
        const char* name;
        std::function<void(Creation::ReminderEntry&)> edit;
        std::function<void(const LocalReminder&)> check;
    };
    const Case cases[] {
        { "an ordinal chosen while the ordinal rule is off",
            [](Creation::ReminderEntry& r) {
                RepeatRule rule = r.repeat;
                rule.chooseFrequency(RecurrenceFrequency::monthly);
                rule.ordinal = RecurrenceOrdinal::second;
                r.repeat.takeEdit(rule);
            },
            [](const LocalReminder& r) {
                EXPECT_FALSE(r.repeatsOrdinal());
                EXPECT_EQ(r.repeatsMode(), "every");
            } },
        { "ends on a date that was never picked",
            [](Creation::ReminderEntry& r) { r.repeat.endType = RecurrenceEndType::on_date; },
            [](const LocalReminder& r) {
                EXPECT_EQ(r.repeatsEndType(), "on_date");
                EXPECT_FALSE(r.repeatsEndDate());
            } },
        { "ends after its occurrences",
            [](Creation::ReminderEntry& r) {
                r.repeat.endType = RecurrenceEndType::after_occurrences;
                r.repeat.endDate = UiTest::now().addDays(9);
            },
            [](const LocalReminder& r) {
                EXPECT_EQ(r.repeatsEndOccurrences(), 10);
                EXPECT_FALSE(r.repeatsEndDate());
            } },
        { "an early notice switched off", [](Creation::ReminderEntry& r) { r.earlyNotificationMinutes = 30; },
            [](const LocalReminder& r) { EXPECT_FALSE(r.earlyNotificationMinutes()); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state().creation().presentSheet(ItemKind::reminder);
        state().creation().entry().title = QString::fromLatin1(c.name);
        state().creation().entry().reminder.repeat.enabled = true;
        c.edit(state().creation().entry().reminder);
        ASSERT_TRUE(state().creation().saveSheet().ok());
        const auto made = ui.context().fetchUnique<LocalReminder>(*state().selection(ItemKind::reminder));
        ASSERT_TRUE(made.ok() && *made);
        c.check(**made);
    }
}

// A habit without a target says so before and after, with the defaults it reads back.
TEST_F(CreationTest, AHabitFromASentenceLogsWhatItAskedAndWhatItKept)
{
    QStringList lines;
    Log::setSink([&lines](const QString& line) { lines.append(line); });
    ASSERT_TRUE(
        state().creation().createFromIntent(sentence(ItemKind::habit, QStringLiteral("Stretch"))).ok());
    Log::setSink({});
    EXPECT_TRUE(lines.contains(
        QStringLiteral("[ContentView] Creating habit - targetValue: 0, targetUnit: nil, targetPer: nil")))
        << lines.join(u'\n').toStdString();
    const QString kept = lines.filter(QStringLiteral("Created habit with")).value(0);
    EXPECT_TRUE(kept.contains(QStringLiteral("target: 0 times per day, sessionsPerDay: nil, blockTimes: 0")))
        << kept.toStdString();
    // Its start, now, in the log's own date form.
    EXPECT_TRUE(kept.contains(QStringLiteral("startDate: ") + dateDescription(now()) + QStringLiteral(",")))
        << kept.toStdString();
    ASSERT_EQ(stored<LocalHabit>().size(), 1);
    EXPECT_EQ(stored<LocalHabit>()[0]->habitTypeRaw(), "positive");
}
