#include "SidebarFixture.h"

#include "Veyrune/MainWindow/Sidebar/State/CardPieces.h"
#include "Veyrune/MainWindow/Sidebar/State/EventCard.h"
#include "Veyrune/MainWindow/Sidebar/State/GoalCard.h"
#include "Veyrune/MainWindow/Sidebar/State/HabitCard.h"
#include "Veyrune/MainWindow/Sidebar/State/OdysseyCard.h"
#include "Veyrune/MainWindow/Sidebar/State/ReminderCard.h"
#include "Veyrune/MainWindow/Sidebar/State/TaskCard.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Theme/State/ColorNames.h"

// What each kind's card row shows of its item.
namespace {

QColor named(const char* name)
{
    return ColorNames::colorFromName(QString::fromLatin1(name));
}

class CardContentTest : public SidebarFixture
{
protected:
    QDateTime day(int offset, int hour)
    {
        return LocalCalendar::at(now().date().addDays(offset), QTime(hour, 0));
    }

    LocalStep* goalStep(
        LocalGoal* goal, const char* title, std::optional<QDateTime> due, bool completed = false)
    {
        auto* step
            = context().create<LocalStep>(QUuid::createUuid(), goal->localId(), QString::fromUtf8(title), 0);
        step->setGoal(goal);
        step->setDueDate(due);
        step->setCompleted(completed);
        return step;
    }

    LocalTaskStep* taskStep(
        LocalTask* task, const char* title, std::optional<QDateTime> due, bool completed = false)
    {
        auto* step = context().create<LocalTaskStep>(
            QUuid::createUuid(), task->localId(), QString::fromUtf8(title), 0);
        step->setTask(task);
        step->setDueDate(due);
        step->setCompleted(completed);
        return step;
    }
};

} // namespace

TEST(CardPiecesTest, LevelColoursAndStatusBadges)
{
    const std::pair<qint64, const char*> levels[] { { 1, "gray" }, { 0, "gray" }, { 11, "gray" },
        { -3, "gray" }, { 2, "white" }, { 3, "mint" }, { 6, "indigo" }, { 10, "red" } };
    for (const auto& [level, color] : levels)
        EXPECT_EQ(CardPieces::levelColor(level), named(color)) << level;

    struct BadgeCase
    {
        std::optional<QString> status;
        const char* label;
        const char* color;
    };
    const BadgeCase badges[] { { std::nullopt, "To Do", "gray" },
        { QStringLiteral("In_Progress"), "In Progress", "blue" },
        { QStringLiteral("blocked"), "Blocked", "orange" }, { QStringLiteral("DONE"), "Done", "green" },
        { QStringLiteral("waiting on review"), "Waiting On Review", "gray" } };
    for (const BadgeCase& c : badges) {
        const CardContent::Badge badge = CardPieces::statusBadge(c.status);
        EXPECT_EQ(badge.label, QString::fromLatin1(c.label));
        EXPECT_EQ(badge.color, named(c.color));
    }
}

// The row's glyphs are painted, so its spoken name carries what they show.
TEST(CardPiecesTest, ARowSpeaksEverythingItPaints)
{
    CardContent card;
    card.title = QStringLiteral("Long run");
    card.contextLine = QStringLiteral("Goal: Marathon");
    card.status = CardPieces::statusBadge(QStringLiteral("in_progress"));
    card.priority = CardPieces::priorityLevel(3);
    card.difficulty = CardPieces::difficultyLevel(2, Qt::white);
    CardPieces::describeSteps(card, 1, 4);
    card.dateLabel = QStringLiteral("Overdue by 2 days");
    card.pending = true;
    card.pendingHelp = QStringLiteral("Pending sync");
    EXPECT_EQ(CardPieces::spokenName(card),
        u"Long run, Goal: Marathon, In Progress, Priority 3, Difficulty 2, 25% of steps done, Overdue by 2 "
        u"days, Pending sync");

    CardContent plain;
    plain.title = QStringLiteral("Renew passport");
    CardPieces::describeSteps(plain, 2, 2);
    plain.shared = true;
    EXPECT_EQ(CardPieces::spokenName(plain), u"Renew passport, All steps complete, Shared")
        << "nothing said for what the row does not show";
}

TEST_F(CardContentTest, AGoalWorkingThroughAStepShowsTheStepDueOnItsNextDay)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Marathon"));
    goal->setDesc(QStringLiteral("Train"));
    goal->setNextDueDay(day(1, 9));
    goal->setTargetDate(day(1, 18));
    goalStep(goal, "Done early", day(1, 7), true);
    goalStep(goal, "Day before", day(0, 7));
    goalStep(goal, "Undated", std::nullopt);
    goalStep(goal, "Long run", day(1, 20));

    // Due on the target's own day: the goal shows itself.
    CardContent card = GoalCard::content(*goal, nullptr);
    EXPECT_EQ(card.title, QStringLiteral("Marathon"));
    EXPECT_EQ(card.description, QStringLiteral("Train"));
    EXPECT_TRUE(card.titleSymbol.isEmpty());

    goal->setTargetDate(day(2, 18));
    card = GoalCard::content(*goal, nullptr);
    EXPECT_EQ(card.title, QStringLiteral("Long run"));
    EXPECT_EQ(card.titleSymbol, QStringLiteral("list.bullet"));
    EXPECT_EQ(card.contextLine, QStringLiteral("Goal: Marathon"));
    EXPECT_TRUE(card.description.isEmpty());
    EXPECT_DOUBLE_EQ(*card.progress, 0.25);
    EXPECT_EQ(card.stepsSymbol, QStringLiteral("list.bullet"));
}

TEST_F(CardContentTest, APartnersOwnValuesCountOnlyOnAGoalTheyHoldAsPartner)
{
    LocalGoal* goal = make<LocalGoal>(QString());
    goal->setPriority(8);
    goal->setDifficulty(2);
    goal->setIsShared(true);
    auto* mine = context().create<LocalParticipantSettings>(QUuid::createUuid(), goal->localId(), me);
    mine->setPriority(3);
    mine->setDifficulty(9);
    // The owner of a shared goal has no partner role: the goal's own values.
    CardContent card = GoalCard::content(*goal, mine);
    EXPECT_EQ(card.title, QStringLiteral("Untitled goal"));
    EXPECT_EQ(card.sharedHelp, QStringLiteral("Shared Goal"));
    EXPECT_EQ(card.priority->value, 8);
    EXPECT_EQ(card.difficulty->value, 2);

    goal->setPartnerRole(QStringLiteral("viewer"));
    card = GoalCard::content(*goal, mine);
    EXPECT_EQ(card.sharedHelp, QStringLiteral("Shared (Viewer)"));
    EXPECT_EQ(card.priority->value, 3);
    EXPECT_EQ(card.difficulty->value, 9);
    goalStep(goal, "urgent", std::nullopt)->setPriority(6);
    goalStep(goal, "done urgent", std::nullopt, true)->setPriority(10);
    EXPECT_EQ(GoalCard::content(*goal, mine).priority->value, 6);
}

// An event's or an appointment's deleted step waits in its list for a
// restore; until then its card counts the steps without it, as its screen does.
TEST_F(CardContentTest, ADeletedStepIsLeftOutOfTheCardsOfItsItemAndItsOdyssey)
{
    LocalOdyssey* odyssey = make<LocalOdyssey>(QStringLiteral("Season"));
    LocalEvent* event = make<LocalEvent>(QStringLiteral("Race"));
    event->setTargetDate(day(3, 9));
    event->setOdysseyId(odyssey->localId());
    LocalAppointment* appointment = make<LocalAppointment>(QStringLiteral("Fitting"));
    appointment->setTargetDate(day(4, 9));
    for (const bool completed : { true, false }) {
        auto* step = context().create<LocalEventStep>(
            QUuid::createUuid(), event->localId(), QStringLiteral("s"), int(completed));
        step->setEvent(event);
        step->setCompleted(completed);
        step->setDeletedAt(completed ? std::nullopt : std::optional(now()));
        auto* other = context().create<LocalAppointmentStep>(
            QUuid::createUuid(), appointment->localId(), QStringLiteral("s"), int(completed));
        other->setAppointment(appointment);
        other->setCompleted(completed);
        other->setDeletedAt(completed ? std::nullopt : std::optional(now()));
    }
    OdysseyMembers members;
    members.events = { event };
    for (const CardContent& card : { EventCard::content(*event, now()),
             EventCard::content(*appointment, now()), OdysseyCard::content(*odyssey, members, now()) }) {
        ASSERT_TRUE(card.progress) << card.title.toStdString();
        EXPECT_DOUBLE_EQ(*card.progress, 1.0) << card.title.toStdString();
        EXPECT_EQ(card.stepsSymbol, QStringLiteral("checkmark.circle")) << card.title.toStdString();
    }

    // With its only step deleted, an item shows no steps at all.
    for (LocalEventStep* step : event->steps())
        step->setDeletedAt(now());
    const CardContent bare = EventCard::content(*event, now());
    EXPECT_FALSE(bare.progress);
    EXPECT_TRUE(bare.stepsSymbol.isEmpty());
}

TEST_F(CardContentTest, AGoalWithoutDatesReadsNoDateAndShowsBothLevelsInGray)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Someday"));
    const CardContent card = GoalCard::content(*goal, nullptr);
    EXPECT_EQ(card.dateLabel, QStringLiteral("No date"));
    EXPECT_EQ(card.priority->color, named("gray"));
    EXPECT_EQ(card.difficulty->color, named("gray"));
    EXPECT_FALSE(card.progress);
    EXPECT_TRUE(card.stepsSymbol.isEmpty());
}

TEST_F(CardContentTest, ATaskShowsItsEarliestOpenStepDueBeforeItsOwnDay)
{
    LocalTask* task = make<LocalTask>(QStringLiteral("Report"));
    task->setTargetDate(day(3, 12));
    taskStep(task, "Same day", day(3, 8));
    EXPECT_EQ(TaskCard::content(*task, now()).title, QStringLiteral("Report"));
    taskStep(task, "", day(2, 8));
    taskStep(task, "Completed earlier", day(1, 8), true);
    CardContent card = TaskCard::content(*task, now());
    EXPECT_EQ(card.title, QStringLiteral("Untitled step"));
    EXPECT_EQ(card.contextLine, QStringLiteral("Task: Report"));
    EXPECT_NEAR(*card.progress, 1.0 / 3.0, 1e-9);
    // Without priority and difficulty the task shows neither level.
    EXPECT_FALSE(card.priority);
    EXPECT_FALSE(card.difficulty);
    task->setPriority(0);
    EXPECT_EQ(TaskCard::content(*task, now()).priority->color, named("gray"));
}

TEST_F(CardContentTest, ATasksDateIsTheNextDueDayThenAStartAheadThenTheTarget)
{
    LocalTask* task = make<LocalTask>(QStringLiteral("t"));
    task->setStartDate(day(-1, 9));
    EXPECT_EQ(TaskCard::content(*task, now()).dateLabel, QStringLiteral("No date"));
    task->setTargetDate(day(5, 9));
    EXPECT_EQ(TaskCard::date(*task, now()), day(5, 9));
    task->setStartDate(day(2, 9));
    EXPECT_EQ(TaskCard::date(*task, now()), day(2, 9));
    task->setNextDueDay(day(0, 9));
    EXPECT_EQ(TaskCard::date(*task, now()), day(0, 9));
    EXPECT_EQ(TaskCard::content(*task, now()).dateLabel, QStringLiteral("Today"));
}

TEST_F(CardContentTest, AnEventsBadgeFollowsItsDatesAtTheBoundaries)
{
    struct Case
    {
        const char* label;
        std::optional<int> startMinutes;
        std::optional<int> targetMinutes;
        std::optional<QString> status;
        std::optional<QString> lifecycle;
        const char* badge;
        const char* color;
    };
    const std::optional<int> none;
    const Case cases[] {
        { "now == start", 0, 60, {}, {}, "In Progress", "blue" },
        { "now == target", -60, 0, {}, {}, "In Progress", "blue" },
        { "before the start", 1, 60, {}, {}, "Upcoming", "gray" },
        { "just after the target", -60, -1, {}, {}, "Finished", "green" },
        { "start after target, now after start", -10, -30, {}, {}, "Finished", "green" },
        { "only a target, now == target", none, 0, {}, {}, "Upcoming", "gray" },
        { "only a target, passed", none, -1, {}, {}, "Finished", "green" },
        { "only a start, passed", -1, none, {}, {}, "In Progress", "blue" },
        { "no dates, no status", none, none, {}, {}, "Upcoming", "gray" },
        { "no dates, IN_PROGRESS", none, none, QStringLiteral("IN_PROGRESS"), {}, "In Progress", "blue" },
        { "no dates, blocked", none, none, QStringLiteral("blocked"), {}, "Blocked", "orange" },
        { "no dates, waiting", none, none, QStringLiteral("waiting"), {}, "Upcoming", "gray" },
        { "done", -60, 60, QStringLiteral("Done"), {}, "Done", "green" },
        { "CANCELLED beats done", -60, 60, QStringLiteral("done"), QStringLiteral("CANCELLED"), "Cancelled",
            "red" },
    };
    for (const Case& c : cases) {
        LocalEvent* event = make<LocalEvent>(QString::fromLatin1(c.label));
        if (c.startMinutes)
            event->setStartDate(now().addSecs(60 * *c.startMinutes));
        if (c.targetMinutes)
            event->setTargetDate(now().addSecs(60 * *c.targetMinutes));
        event->setStatus(c.status);
        event->setLifecycleStatus(c.lifecycle);
        const CardContent::Badge badge = EventCard::statusBadge(*event, now());
        EXPECT_EQ(badge.label, QString::fromLatin1(c.badge)) << c.label;
        EXPECT_EQ(badge.color, named(c.color)) << c.label;
    }
}

TEST_F(CardContentTest, AnEventShowsAStartAheadElseItsTargetAndItsSteps)
{
    LocalEvent* event = make<LocalEvent>(QString());
    event->setStartDate(day(-1, 9));
    CardContent card = EventCard::content(*event, now());
    EXPECT_EQ(card.title, QStringLiteral("Untitled event"));
    EXPECT_EQ(card.dateLabel, QStringLiteral("No date"))
        << "begun with no end: nothing left to count towards";
    EXPECT_EQ(card.leadingSymbol, QStringLiteral("party.popper"));
    for (int i = 0; i < 3; ++i) {
        auto* step
            = context().create<LocalEventStep>(QUuid::createUuid(), event->localId(), QStringLiteral("s"), i);
        step->setEvent(event);
        step->setCompleted(true);
    }
    card = EventCard::content(*event, now());
    EXPECT_DOUBLE_EQ(*card.progress, 1.0);
    EXPECT_EQ(card.stepsSymbol, QStringLiteral("checkmark.circle"));
    EXPECT_EQ(card.stepsAccessibleName, QStringLiteral("All steps complete"));
}

TEST_F(CardContentTest, AnOdysseyShowsItsEarliestMemberGoalsFirstAmongEquals)
{
    LocalOdyssey* odyssey = make<LocalOdyssey>(QString());
    odyssey->setDesc(QStringLiteral("Big trip"));
    OdysseyMembers members;
    // No dated member: the odyssey itself, priority 5 when it has none.
    LocalTask* undated = make<LocalTask>(QStringLiteral("Undated task"));
    undated->setOdysseyId(odyssey->localId());
    members.tasks = { undated };
    CardContent card = OdysseyCard::content(*odyssey, members, now());
    EXPECT_EQ(card.title, QStringLiteral("Untitled odyssey"));
    EXPECT_EQ(card.description, QStringLiteral("Big trip"));
    EXPECT_EQ(card.priority->value, 5);
    EXPECT_FALSE(card.difficulty);

    LocalTask* task = make<LocalTask>(QStringLiteral("Task"));
    task->setOdysseyId(odyssey->localId());
    task->setTargetDate(day(3, 9));
    task->setDifficulty(8);
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    goal->setOdysseyId(odyssey->localId());
    goal->setTargetDate(day(3, 9));
    goal->setDifficulty(10);
    LocalHabit* habit = make<LocalHabit>(QStringLiteral("Habit"));
    habit->setOdysseyId(odyssey->localId());
    habit->setStartDate(day(4, 9));
    members.tasks.append(task);
    members.goals = { goal };
    members.habits = { habit };
    card = OdysseyCard::content(*odyssey, members, now());
    EXPECT_EQ(card.title, QStringLiteral("Goal"));
    EXPECT_EQ(card.contextLine, QStringLiteral("Odyssey: Untitled odyssey"));
    EXPECT_EQ(card.titleSymbol, QStringLiteral("map.circle"));
    EXPECT_TRUE(card.description.isEmpty());
    EXPECT_EQ(card.difficulty->color, named("purple"));

    members.goals.clear();
    EXPECT_EQ(OdysseyCard::content(*odyssey, members, now()).difficulty->color, named("blue"));
}

TEST(OdysseyCardTest, StatusAndDifficultyColours)
{
    EXPECT_EQ(OdysseyCard::statusBadge(QStringLiteral("COMPLETED")).label, QStringLiteral("Completed"));
    EXPECT_EQ(OdysseyCard::statusBadge(QStringLiteral("done")).label, QStringLiteral("Done"));
    EXPECT_EQ(OdysseyCard::statusBadge(QStringLiteral("done")).color, named("gray"));
    EXPECT_EQ(OdysseyCard::statusBadge(std::nullopt).label, QStringLiteral("Not Started"));
    EXPECT_EQ(OdysseyCard::statusBadge(QStringLiteral("on hold")).label, QStringLiteral("On Hold"));
    const std::pair<qint64, const char*> colours[] { { 10, "purple" }, { 8, "blue" }, { 5, "cyan" },
        { 2, "mint" }, { 0, "mint" }, { 12, "mint" } };
    for (const auto& [difficulty, color] : colours)
        EXPECT_EQ(OdysseyCard::difficultyColor(difficulty), named(color)) << difficulty;
}

TEST(HabitCardTest, TheStreakReadsAsDaysOrNoStreak)
{
    LocalHabit habit(QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
    for (const auto& [streak, text] :
        { std::pair { qint64(0), "No streak" }, std::pair { qint64(-2), "No streak" },
            std::pair { qint64(1), "1 day streak" }, std::pair { qint64(12), "12 day streak" } }) {
        habit.setCurrentStreak(streak);
        EXPECT_EQ(
            HabitCard::content(habit, {}, QDateTime::currentDateTime()).dateLabel, QString::fromLatin1(text))
            << streak;
    }
}

// The habit's row: what is left of its target in the running period (by
// anyone's logs), its type's arrow, the flame, the sharing words.
TEST(HabitCardTest, TheRowSaysWhatIsLeftOfThePeriodsTarget)
{
    struct Case
    {
        const char* name;
        std::optional<qint64> target;
        std::optional<QString> unit;
        const char* per;
        const char* foot;
        bool green;
    };
    const Case cases[] {
        { "two of five today", 5, QStringLiteral("times"), "day", "1 times remaining today", false },
        { "past the target", 3, QStringLiteral("pages"), "Week", "0 pages remaining this week", true },
        { "a unit without a target", std::nullopt, QStringLiteral("times"), "month",
            "0 times remaining this month", true },
        { "no unit, no line", 5, std::nullopt, "day", "", false },
    };
    // Wednesday noon; today's logs are 3 (done) and none (done, counts 1); a slip and another habit's log add
    // nothing.
    const QDateTime now(QDate(2026, 4, 1), QTime(12, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHabit habit(QUuid::createUuid(), QString(), std::nullopt, HabitType::negative);
        habit.setTargetValue(c.target);
        habit.setTargetUnit(c.unit);
        habit.setTargetPer(QString::fromLatin1(c.per));
        LocalHabitLog three(QUuid::createUuid(), habit.localId(), QUuid::createUuid(), now);
        three.setCompleted(true);
        three.setValue(3);
        LocalHabitLog plain(QUuid::createUuid(), habit.localId(), QUuid::createUuid(), now.addSecs(-3600));
        plain.setCompleted(true);
        LocalHabitLog slip(QUuid::createUuid(), habit.localId(), QUuid::createUuid(), now);
        slip.setSlipped(true);
        slip.setValue(9);
        const CardContent card = HabitCard::content(habit, { &three, &plain, &slip }, now);
        EXPECT_EQ(card.footNote.label, QString::fromLatin1(c.foot));
        EXPECT_EQ(card.footNote.color.isValid(), c.green);
        EXPECT_EQ(card.title, "Untitled habit");
        EXPECT_EQ(card.leadingSymbol, "arrow.down.circle");
    }

    LocalHabit shared(QUuid::createUuid(), QStringLiteral("Walk"), std::nullopt, HabitType::positive);
    shared.setIsShared(true);
    shared.setPartnerRole(QStringLiteral("Viewer"));
    shared.setCurrentStreak(1);
    shared.setPriority(0);
    const CardContent card = HabitCard::content(shared, {}, now);
    EXPECT_EQ(card.leadingSymbol, "arrow.up.circle");
    EXPECT_EQ(card.sharedHelp, "Shared Habit") << "roles match exactly";
    EXPECT_EQ(card.dateLabel, "1 day streak");
    EXPECT_EQ(card.dateSymbol, "flame.fill");
    EXPECT_TRUE(card.dateSymbolColor.isValid()) << "the flame is orange once there is a streak";
    EXPECT_FALSE(card.priority) << "no chip for a level of 0";
    shared.setPartnerRole(QStringLiteral("viewer"));
    EXPECT_EQ(HabitCard::content(shared, {}, now).sharedHelp, "Shared (Viewer)");
    shared.setTargetValue(3);
    shared.setTargetUnit(QStringLiteral("km"));
    EXPECT_EQ(CardPieces::spokenName(HabitCard::content(shared, {}, now)),
        "Walk, Active, 1 day streak, 3 km remaining today, Shared (Viewer), Pending sync")
        << "the streak is read first, as the foot shows it";
}

// A kind whose own screen registered a card shows that card with the item
// and the clock it was asked for; the kinds without one keep the sidebar's.
TEST_F(CardContentTest, ARegisteredCardTakesTheRowOfItsKindOnly)
{
    LocalHabit* stretch = make<LocalHabit>(QStringLiteral("Stretch"));
    make<LocalGoal>(QStringLiteral("Marathon"));
    save();
    auto cards = std::make_shared<SidebarCards>();
    const PersistentModel* asked = nullptr;
    QDateTime askedAt;
    cards->set(ItemKind::habit, [&](const PersistentModel& item, const QDateTime& at) {
        asked = &item;
        askedAt = at;
        CardContent card;
        card.title = QStringLiteral("Own card");
        return card;
    });
    lists.setCards(cards);

    const CardContent habitCard = lists.cardOf(lists.ownList(ItemKind::habit).constFirst());
    EXPECT_EQ(asked, stretch);
    EXPECT_EQ(habitCard.title, QStringLiteral("Own card"));
    EXPECT_EQ(askedAt, now());
    EXPECT_EQ(lists.cardOf(lists.ownList(ItemKind::goal).constFirst()).title, QStringLiteral("Marathon"));

    lists.setCards(nullptr);
    EXPECT_EQ(lists.cardOf(lists.ownList(ItemKind::habit).constFirst()).title, QStringLiteral("Stretch"));
}

// A reminder's row: its status picks the symbol and badge, the pin and place
// only with a place, the priority dot from 1, and how far the time is in one
// unit whichever side of now it lies.
TEST_F(CardContentTest, AReminderRowShowsItsStatusPlacePriorityAndDistance)
{
    struct Case
    {
        const char* title;
        const char* status;
        std::optional<qint64> priority;
        std::optional<QString> location;
        int dueInDays;
        bool pending;
        const char* shownTitle;
        const char* symbol;
        const char* badge;
        const char* badgeColor;
        const char* due;
        const char* spoken;
    };
    const Case cases[] {
        { "Dentist", "pending", 3, QStringLiteral("Harbour St 4"), 3, true, "Dentist", "bell.fill", "Pending",
            "blue", "3 days", "Dentist, Pending, Priority 3, Harbour St 4, 3 days, Pending sync" },
        { "Call Ana", "COMPLETED", std::nullopt, std::nullopt, -3, false, "Call Ana", "checkmark.circle.fill",
            "Completed", "green", "3 days", "Call Ana, Completed, 3 days" },
        { "Renew passport", "Cancelled", 0, QString(), 40, false, "Renew passport", "xmark.circle.fill",
            "Cancelled", "red", "> 1 month", "Renew passport, Cancelled, > 1 month" },
        { "", "snoozed", 1, std::nullopt, 1, false, "Untitled reminder", "bell.fill", "Pending", "blue",
            "1 day", "Untitled reminder, Pending, Priority 1, 1 day" },
        { "  ", "", 10, QStringLiteral("Home"), 800, false, "  ", "bell.fill", "Pending", "blue", "> 2 years",
            "Pending, Priority 10, Home, > 2 years" },
        { "Water plants", "pending", std::nullopt, std::nullopt, -65, false, "Water plants", "bell.fill",
            "Pending", "blue", "> 2 months", "Water plants, Pending, > 2 months" },
    };
    for (const Case& c : cases) {
        LocalReminder* reminder = make<LocalReminder>(QString::fromUtf8(c.title));
        reminder->setStatus(QString::fromLatin1(c.status));
        reminder->setPriority(c.priority);
        reminder->setLocation(c.location);
        reminder->setTargetDate(now().addDays(c.dueInDays));
        reminder->setPending(c.pending);
        const CardContent card = ReminderCard::content(*reminder);
        SCOPED_TRACE(c.spoken);
        EXPECT_EQ(card.title, QString::fromUtf8(c.shownTitle));
        EXPECT_EQ(card.leadingSymbol, QString::fromLatin1(c.symbol));
        EXPECT_EQ(card.status, (CardContent::Badge { QString::fromLatin1(c.badge), named(c.badgeColor) }));
        EXPECT_EQ(card.dateLabel, QString::fromLatin1(c.due));
        EXPECT_EQ(card.pending, c.pending);
        EXPECT_EQ(card.priority.has_value(), c.priority.value_or(0) >= 1);
        if (card.priority) {
            EXPECT_EQ(card.priority->color, CardPieces::levelColor(*c.priority));
        }
        const bool placed = !c.location.value_or(QString()).isEmpty();
        EXPECT_EQ(card.footNote.label, placed ? *c.location : QString());
        EXPECT_EQ(card.footSymbol, placed ? QStringLiteral("mappin.circle.fill") : QString());
        EXPECT_TRUE(card.description.isEmpty()) << "the row shows no description";
        EXPECT_EQ(CardPieces::spokenName(card), QString::fromUtf8(c.spoken));
    }
}

// The reminders' list draws its rows with the reminder's own card.
TEST_F(CardContentTest, TheRemindersListShowsTheReminderCard)
{
    LocalReminder* reminder = make<LocalReminder>(QStringLiteral("Dentist"));
    reminder->setStatus(QStringLiteral("completed"));
    reminder->setLocation(QStringLiteral("Harbour St 4"));
    save();
    const CardContent card = lists.cardOf(lists.ownList(ItemKind::reminder).constFirst());
    EXPECT_EQ(card, ReminderCard::content(*reminder));
    EXPECT_EQ(card.leadingSymbol, QStringLiteral("checkmark.circle.fill"));
}
