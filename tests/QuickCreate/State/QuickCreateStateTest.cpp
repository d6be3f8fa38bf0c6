#include "Support/UiTest.h"

#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickCreate/State/QuickCreateState.h"
#include "Veyrune/Theme/State/DateQuickPicks.h"

#include <limits>

// The quick-create sheet's state: a reading per title change, the tracking
// question, the preview, and one item per sheet.
namespace {

class QuickCreateStateTest : public UiTest
{
protected:
    QDateTime slot() const { return QDateTime(now().date(), QTime(14, 30)); }

    void type(const QString& text)
    {
        for (qsizetype length = 1; length <= text.size(); ++length)
            state.setTitle(text.left(length));
    }

    QuickCreateState state { ui.context(), slot() };
};

TEST_F(QuickCreateStateTest, ASheetStartsAtItsSlotWithTheFirstValues)
{
    const QuickCreateForm form = state.form();
    EXPECT_EQ(form.type, QuickCreateEntityType::task);
    EXPECT_EQ(form.start, slot());
    EXPECT_EQ(form.durationValue, 1);
    EXPECT_EQ(form.durationUnit, "hours");
    EXPECT_EQ(form.blockCount, 1);
    EXPECT_EQ(form.habitTargetValue, 1);
    EXPECT_EQ(form.habitTargetUnit, "times");
    EXPECT_FALSE(state.canCreate());
    EXPECT_TRUE(state.showsDuration());
}

// "Tomorrow" is the next day's start; on the calendar's last day there is no
// next one, and the pick falls back to the start of today, not to the moment.
TEST_F(QuickCreateStateTest, TomorrowIsTheNextDayStartOrElseTodays)
{
    const QDateTime evening(QDate(2026, 3, 2), QTime(21, 15));
    state.chooseTomorrow(evening);
    EXPECT_EQ(state.form().start, QDateTime(QDate(2026, 3, 3), QTime(0, 0)));

    const QDateTime lastDay
        = QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::max() - 3 * 3600 * 1000);
    ASSERT_FALSE(DateQuickPicks::tomorrow(lastDay).has_value());
    state.chooseTomorrow(lastDay);
    EXPECT_EQ(state.form().start, DateQuickPicks::today(lastDay));
}

// A later reading replaces what an earlier one found; a hand choice stays.
TEST_F(QuickCreateStateTest, AReadingDoesNotOutliveItsSentence)
{
    type(QStringLiteral("lunch with Ana and Ben at Cafe Roma for 90 minutes"));
    const QuickCreateForm read = state.form();
    EXPECT_EQ(read.durationValue, 90);
    EXPECT_EQ(read.durationUnit, "minutes");
    EXPECT_FALSE(read.location.isEmpty());
    state.setTitle(QString());
    EXPECT_FALSE(state.showsPreview());
    EXPECT_EQ(state.form().durationValue, 90) << "clearing keeps the last reading's values";
    // A title that cannot be read says nothing of the last sentence's time,
    // length, place or people: they go back to the sheet's own.
    state.setTitle(QStringLiteral("   "));
    const QuickCreateForm unread = state.form();
    EXPECT_FALSE(state.showsPreview());
    EXPECT_EQ(unread.durationValue, 1);
    EXPECT_EQ(unread.durationUnit, "hours");
    EXPECT_TRUE(unread.location.isEmpty());
    EXPECT_TRUE(unread.attendees.isEmpty());
    EXPECT_EQ(unread.start, slot());
    type(QStringLiteral("lunch with Ana and Ben at Cafe Roma for 90 minutes"));
    state.chooseBlockCount(2);
    type(QStringLiteral("call mom"));
    const QuickCreateForm next = state.form();
    EXPECT_TRUE(next.location.isEmpty());
    EXPECT_TRUE(next.attendees.isEmpty());
    EXPECT_EQ(next.durationValue, 1);
    EXPECT_EQ(next.durationUnit, "hours");
    EXPECT_EQ(next.start, slot());
    EXPECT_EQ(next.blockCount, 2) << "chosen by hand";
}

TEST_F(QuickCreateStateTest, ReadingsFillTheDurationAndTheSplit)
{
    struct Case
    {
        const char* sentence;
        qint64 durationValue;
        const char* durationUnit;
        qint64 blockCount;
    };
    const Case cases[] {
        { "write report for 2 hours", 2, "hours", 1 },
        { "write report for 1 hour", 1, "hours", 1 },
        { "write report for 3 hours split into 3 blocks", 3, "hours", 3 },
        { "write report for 3 hours split into 6 blocks", 3, "hours", 1 },
    };
    for (const Case& c : cases) {
        QuickCreateState fresh(ui.context(), slot());
        fresh.setTitle(QString::fromUtf8(c.sentence));
        const QuickCreateForm form = fresh.form();
        EXPECT_EQ(form.durationValue, c.durationValue) << c.sentence;
        EXPECT_EQ(form.durationUnit, c.durationUnit) << c.sentence;
        EXPECT_EQ(form.blockCount, c.blockCount) << c.sentence;
        EXPECT_TRUE(fresh.showsPreview()) << c.sentence;
    }
}

// A per-period target asks how to track it, unless the sentence says.
TEST_F(QuickCreateStateTest, APerPeriodTargetAsksHowToTrackIt)
{
    struct Case
    {
        const char* sentence;
        bool asks;
    };
    const Case cases[] {
        { "read 20 pages every day", true },
        { "goals: read 20 pages every day", false },
        { "habits: read 20 pages every day", false },
    };
    for (const Case& c : cases) {
        QuickCreateState fresh(ui.context(), slot());
        fresh.setTitle(QString::fromUtf8(c.sentence));
        EXPECT_EQ(fresh.asksTracking(), c.asks) << c.sentence;
        EXPECT_EQ(fresh.showsPreview(), !c.asks) << c.sentence;
    }
}

TEST_F(QuickCreateStateTest, TheTrackingAnswerSetsTheKindAndTheRule)
{
    state.setTitle(QStringLiteral("read 20 pages every day"));
    ASSERT_TRUE(state.asksTracking());
    state.answerTracking(TrackingChoice::goal);
    EXPECT_FALSE(state.asksTracking());
    EXPECT_TRUE(state.showsPreview());
    const QuickCreateForm goal = state.form();
    EXPECT_EQ(goal.type, QuickCreateEntityType::goal);
    ASSERT_TRUE(goal.intent);
    EXPECT_TRUE(goal.intent->repeatsEnabled);
    EXPECT_EQ(goal.intent->repeatsCount, 1);
    EXPECT_TRUE(state.chips().contains(DetectedChip { "repeat", "Every day", "purple" }));
    // A second answer finds nothing waiting.
    state.answerTracking(TrackingChoice::habit);
    EXPECT_EQ(state.form().type, QuickCreateEntityType::goal);

    QuickCreateState habit(ui.context(), slot());
    habit.setTitle(QStringLiteral("read 20 pages every day"));
    habit.answerTracking(TrackingChoice::habit);
    EXPECT_EQ(habit.form().type, QuickCreateEntityType::habit);
    EXPECT_EQ(habit.form().habitTargetValue, 20);
    EXPECT_EQ(habit.form().durationValue, 1) << "a habit's target is not a duration";
    EXPECT_TRUE(habit.showsHabitTarget());

    QuickCreateState dismissed(ui.context(), slot());
    dismissed.setTitle(QStringLiteral("read 20 pages every day"));
    dismissed.dismissTracking();
    EXPECT_FALSE(dismissed.asksTracking());
    EXPECT_FALSE(dismissed.showsPreview());
    EXPECT_EQ(dismissed.form().type, QuickCreateEntityType::task);
}

// A habit keeps the sentence as read: its target is the sentence's amount in
// its own unit, or the habit target the sentence named, and the preview goes
// on showing the rule and the estimate the sentence carried.
TEST_F(QuickCreateStateTest, AHabitAnswerTakesItsTargetFromTheSentence)
{
    struct Case
    {
        const char* sentence;
        qint64 target;
        const char* unit;
        DetectedChip kept;
    };
    const Case cases[] {
        { "read 20 pages every day", 20, "pages", { "repeat", "Every day", "purple" } },
        { "read 20 pages every day", 20, "pages", { "gauge", "20 pages \u2248 60 min", "indigo" } },
        { "Read 30 minutes per day", 30, "minute", { "target", "30 minute per day", "teal" } },
    };
    for (const Case& c : cases) {
        QuickCreateState fresh(ui.context(), slot());
        fresh.setTitle(QString::fromUtf8(c.sentence));
        ASSERT_TRUE(fresh.asksTracking()) << c.sentence;
        fresh.answerTracking(TrackingChoice::habit);
        EXPECT_EQ(fresh.form().habitTargetValue, c.target) << c.sentence;
        EXPECT_EQ(fresh.form().habitTargetUnit, QString::fromUtf8(c.unit)) << c.sentence;
        EXPECT_TRUE(fresh.chips().contains(c.kept)) << c.sentence << ": " << c.kept.text.toStdString();
    }
}

TEST(DetectedFields, TheBadgeShowsOnlyWhenUnsure)
{
    EXPECT_FALSE(DetectedFields::badge(1.0));
    EXPECT_EQ(DetectedFields::badge(0.8), (ConfidenceBadge { "green", 80 }));
    EXPECT_EQ(DetectedFields::badge(0.5), (ConfidenceBadge { "yellow", 50 }));
    EXPECT_EQ(DetectedFields::badge(0.499), (ConfidenceBadge { "red", 49 }));
}

TEST(DetectedFields, ChipsNameWhatWasRecognisedInOrder)
{
    ScheduleIntent intent(QStringLiteral("x"), QStringLiteral("x"));
    intent.priority = 2;
    intent.repeatsEnabled = true;
    intent.repeatsMode = QStringLiteral("timesPer");
    intent.attendees = QStringList {};
    intent.blockCount = 6;
    intent.habitTargetValue = 3;
    intent.habitTargetUnit = QStringLiteral("times");
    intent.habitTargetPer = QStringLiteral("day");
    const QList<DetectedChip> expected {
        { "flag.fill", "Priority: 2", "orange" },
        { "repeat", "1 times per day", "purple" },
        { "square.split.2x2", "Split: 6 blocks", "pink" },
        { "target", "3 times per day", "teal" },
    };
    EXPECT_EQ(DetectedFields::chips(intent), expected);
}

// Create stores the item with its blocks, once per sheet.
// The creation's log line writes its dates as the program's other log lines do.
TEST_F(QuickCreateStateTest, TheCreationLineWritesItsDatesInTheLogsForm)
{
    QStringList lines;
    Log::setSink([&lines](const QString& line) { lines.append(line); });
    state.setTitle(QStringLiteral("Draft"));
    state.chooseStart(QDateTime(QDate(2026, 3, 2), QTime(14, 30)));
    state.chooseDuration(1, QStringLiteral("hours"));
    ASSERT_TRUE(state.create().ok());
    Log::setSink({});
    EXPECT_TRUE(
        lines.contains(QStringLiteral("[QuickCreate] Creating task 'Draft' with startDate: "
                                      "2026-03-02 13:30:00 +0000, targetDate: 2026-03-02 14:30:00 +0000")))
        << lines.join(u'\n').toStdString();
}

TEST_F(QuickCreateStateTest, CreateStoresTheItemAndItsSplitOnce)
{
    state.setTitle(QStringLiteral("Draft"));
    state.chooseDuration(1, QStringLiteral("hours"));
    state.chooseBlockCount(2);
    const Result<QUuid> made = state.create();
    ASSERT_TRUE(made.ok());
    const QList<LocalTask*> tasks = ui.context().fetch<LocalTask>().value();
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_TRUE(tasks[0]->pending());
    const QList<LocalTimeBlock*> blocks = tasks[0]->timeBlocks();
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0]->startDate(), slot());
    EXPECT_EQ(blocks[1]->endDate(), slot().addSecs(3600));
    EXPECT_FALSE(state.canCreate());
    EXPECT_FALSE(state.create().ok());
    EXPECT_EQ(ui.context().fetch<LocalTask>().value().size(), 1);
}

} // namespace
