#include "Support/UiTest.h"

#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/QuickCreate/State/ItemFromIntent.h"

// One builder for every kind, from the entry panel's sentence and from the
// quick-create form.
namespace {

QDateTime at(int hour, int minute = 0)
{
    return QDateTime(UiTest::now().date(), QTime(hour, minute));
}

ScheduleIntent intentFor(ItemKind kind, const QString& title = QStringLiteral("Plan"))
{
    ScheduleIntent intent(title, title);
    intent.entityType = kind;
    return intent;
}

template <typename Item>
Item& as(const NewItem& made)
{
    return static_cast<Item&>(*made.model);
}

TEST(ItemFromIntent, AnEventJoinsItsAttendeesAndKeepsItsPlace)
{
    struct Case
    {
        const char* name;
        std::optional<QStringList> attendees;
        std::optional<QString> stored;
    };
    const Case cases[] {
        { "two names", QStringList { "Ana", "Ben" }, QStringLiteral("Ana, Ben") },
        { "an empty list", QStringList {}, QString() },
        { "no list", std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        ScheduleIntent intent = intentFor(ItemKind::event);
        intent.attendees = c.attendees;
        intent.location = QStringLiteral(" Café ");
        const std::optional<NewItem> made = ItemFromIntent::fromSentence(intent, UiTest::now());
        ASSERT_TRUE(made) << c.name;
        EXPECT_EQ(as<LocalEvent>(*made).attendees(), c.stored) << c.name;
        EXPECT_EQ(as<LocalEvent>(*made).location(), " Café ") << c.name;
        EXPECT_EQ(made->entityType, "event");
        EXPECT_TRUE(as<LocalEvent>(*made).pending());
    }
}

TEST(ItemFromIntent, TimeOfDayIsStoredAsItsRawText)
{
    const std::pair<std::optional<TimeOfDayType>, std::optional<QString>> cases[] {
        { TimeOfDayType::earlyMorning, QStringLiteral("early_morning") },
        { TimeOfDayType::lateNight, QStringLiteral("late_night") },
        { TimeOfDayType::custom, QStringLiteral("custom") },
        { std::nullopt, std::nullopt },
    };
    for (const auto& [time, text] : cases) {
        ScheduleIntent intent = intentFor(ItemKind::task);
        intent.timeOfDay = time;
        const std::optional<NewItem> made = ItemFromIntent::fromSentence(intent, UiTest::now());
        ASSERT_TRUE(made);
        EXPECT_EQ(as<LocalTask>(*made).timeOfDayType(), text);
    }
}

// A clock time the sentence names dates the item at that time: the day the
// parser gave (a midnight start or due date) takes it; a date with its own
// time keeps it; a repeating item without a date starts at it.
TEST(ItemFromIntent, TheSentencesClockTimeDatesTheItem)
{
    const QDateTime tomorrow = at(0).addDays(1);
    const QDateTime fivePm = tomorrow.addSecs(17 * 3600);
    struct Case
    {
        const char* name;
        ItemKind kind;
        std::optional<QDateTime> start;
        std::optional<QDateTime> target;
        bool repeats;
        std::optional<QDateTime> storedStart;
        std::optional<QDateTime> storedTarget;
    };
    const Case cases[] {
        { "a due day", ItemKind::task, std::nullopt, tomorrow, false, std::nullopt, fivePm },
        { "a start day", ItemKind::event, tomorrow, tomorrow.addDays(2), false, fivePm, tomorrow.addDays(2) },
        { "a start with its own time", ItemKind::task, tomorrow.addSecs(9 * 3600), std::nullopt, false,
            tomorrow.addSecs(9 * 3600), std::nullopt },
        { "repeating without a date", ItemKind::goal, std::nullopt, std::nullopt, true, fivePm,
            std::nullopt },
        { "once without a date", ItemKind::task, std::nullopt, std::nullopt, false, std::nullopt,
            std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleIntent intent = intentFor(c.kind);
        intent.startDate = c.start;
        intent.targetDate = c.target;
        intent.timeOfDay = TimeOfDayType::custom;
        intent.customStartTime = fivePm;
        intent.repeatsEnabled = c.repeats;
        if (c.repeats)
            intent.repeatsPer = QStringLiteral("week");
        const std::optional<NewItem> made = ItemFromIntent::fromSentence(intent, UiTest::now());
        ASSERT_TRUE(made);
        const auto expect = [&](const auto& item) {
            EXPECT_EQ(item.startDate(), c.storedStart);
            EXPECT_EQ(item.targetDate(), c.storedTarget);
            ASSERT_TRUE(item.customStartTime());
            EXPECT_EQ(item.customStartTime()->toLocalTime().time(), fivePm.toLocalTime().time());
        };
        if (c.kind == ItemKind::goal)
            expect(as<LocalGoal>(*made));
        else if (c.kind == ItemKind::event)
            expect(as<LocalEvent>(*made));
        else
            expect(as<LocalTask>(*made));
    }

    ScheduleIntent reminder = intentFor(ItemKind::reminder);
    reminder.targetDate = tomorrow;
    reminder.customStartTime = fivePm;
    EXPECT_EQ(as<LocalReminder>(*ItemFromIntent::fromSentence(reminder, UiTest::now())).targetDate(), fivePm)
        << "reminded at 5 pm, not at midnight";
}

// "Every Monday at 8pm" names a rule, and the reminder keeps it.
TEST(ItemFromIntent, AReminderKeepsItsSentencesRuleAndFallsBackToTheStart)
{
    ScheduleIntent intent = intentFor(ItemKind::reminder, QStringLiteral("Bins out"));
    intent.startDate = at(20);
    intent.repeatsEnabled = true;
    intent.repeatsCount = 1;
    intent.repeatsPer = QStringLiteral("week");
    intent.repeatsMode = QStringLiteral("every");
    intent.repeatsWeekdays = QStringLiteral("1");
    intent.priority = 4;
    const std::optional<NewItem> made = ItemFromIntent::fromSentence(intent, UiTest::now());
    ASSERT_TRUE(made);
    const LocalReminder& reminder = as<LocalReminder>(*made);
    EXPECT_EQ(reminder.targetDate(), at(20));
    EXPECT_TRUE(reminder.repeatsEnabled());
    EXPECT_EQ(reminder.repeatsPer(), "week");
    EXPECT_EQ(reminder.repeatsWeekdays(), "1");
    EXPECT_EQ(reminder.priority(), 4);
    EXPECT_FALSE(reminder.location());
    EXPECT_TRUE(made->entityType.isEmpty());

    ScheduleIntent undated = intentFor(ItemKind::reminder);
    EXPECT_EQ(
        as<LocalReminder>(*ItemFromIntent::fromSentence(undated, UiTest::now())).targetDate(), UiTest::now());
}

TEST(ItemFromIntent, AHabitIsAlwaysPositiveAndStartsNowWithoutADate)
{
    ScheduleIntent intent = intentFor(ItemKind::habit, QStringLiteral("Quit sugar"));
    intent.habitTargetValue = 3;
    intent.habitTargetUnit = QStringLiteral("times");
    intent.habitTargetPer = QStringLiteral("day");
    const std::optional<NewItem> made = ItemFromIntent::fromSentence(intent, UiTest::now());
    ASSERT_TRUE(made);
    const LocalHabit& habit = as<LocalHabit>(*made);
    EXPECT_EQ(habit.habitTypeRaw(), "positive");
    EXPECT_EQ(habit.startDate(), UiTest::now());
    EXPECT_EQ(habit.targetValue(), 3);
    EXPECT_EQ(habit.targetPer(), "day");
    EXPECT_FALSE(habit.sessionsPerDay());
    EXPECT_FALSE(ItemFromIntent::fromSentence(intentFor(ItemKind::odyssey), UiTest::now()));
}

// The form: its own start and length, the sentence's priority and rule, the
// form's place and people; no trimming.
TEST(ItemFromIntent, TheFormGivesTheStartTheLengthAndTheParsedDetails)
{
    QuickCreateForm form;
    form.title = QStringLiteral("Review  ");
    form.start = at(9);
    form.durationValue = 45;
    form.durationUnit = QStringLiteral("minutes");
    form.notes = QStringLiteral("  ");
    ScheduleIntent intent = intentFor(ItemKind::goal);
    intent.priority = 2;
    intent.repeatsEnabled = true;
    intent.repeatsCount = 2;
    intent.repeatsPer = QStringLiteral("week");
    intent.repeatsWeekdays = QStringLiteral("1,3");
    intent.repeatsMonthDays = QStringLiteral("15");
    intent.startDate = at(18);
    form.intent = intent;

    const NewItem task = ItemFromIntent::fromForm(form);
    const LocalTask& made = as<LocalTask>(task);
    EXPECT_EQ(made.title(), "Review  ");
    EXPECT_EQ(made.desc(), "  ");
    EXPECT_EQ(made.startDate(), at(9));
    EXPECT_EQ(made.targetDate(), at(9, 45));
    EXPECT_EQ(made.targetDurationValue(), 45);
    EXPECT_EQ(made.targetDurationUnit(), "minutes");
    EXPECT_EQ(made.priority(), 2);
    EXPECT_EQ(made.repeatsCount(), 2);
    EXPECT_EQ(made.repeatsWeekdays(), "1,3");
    EXPECT_FALSE(made.repeatsMonthDays());
    EXPECT_EQ(task.entityType, "task");

    form.type = QuickCreateEntityType::event;
    form.durationValue = 2;
    form.durationUnit = QStringLiteral("hours");
    form.location = QStringLiteral("Paris");
    const NewItem event = ItemFromIntent::fromForm(form);
    EXPECT_EQ(as<LocalEvent>(event).targetDate(), at(11));
    EXPECT_EQ(as<LocalEvent>(event).location(), "Paris");
    EXPECT_FALSE(as<LocalEvent>(event).attendees());

    form.type = QuickCreateEntityType::reminder;
    const NewItem reminder = ItemFromIntent::fromForm(form);
    EXPECT_EQ(as<LocalReminder>(reminder).targetDate(), at(9));
    EXPECT_FALSE(as<LocalReminder>(reminder).repeatsEnabled());
}

TEST(ItemFromIntent, AFormHabitTakesItsTargetOnlyWithASentence)
{
    QuickCreateForm form;
    form.type = QuickCreateEntityType::habit;
    form.title = QStringLiteral("Stretch");
    form.start = at(7);
    form.habitTargetValue = 3;
    const NewItem bare = ItemFromIntent::fromForm(form);
    EXPECT_EQ(as<LocalHabit>(bare).startDate(), at(7));
    EXPECT_FALSE(as<LocalHabit>(bare).targetValue());

    ScheduleIntent intent = intentFor(ItemKind::habit);
    intent.targetDurationPer = QStringLiteral("week");
    form.intent = intent;
    const NewItem read = ItemFromIntent::fromForm(form);
    EXPECT_EQ(as<LocalHabit>(read).targetValue(), 3);
    EXPECT_EQ(as<LocalHabit>(read).targetUnit(), "times");
    EXPECT_EQ(as<LocalHabit>(read).targetPer(), "week");
}

} // namespace
