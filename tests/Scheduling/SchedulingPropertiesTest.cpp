#include "SchedulingTestSupport.h"

#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/AutoScheduler.h"
#include "Veyrune/Scheduling/BlockSplitHandler.h"
#include "Veyrune/Scheduling/ClockText.h"
#include "Veyrune/Scheduling/HabitOccurrences.h"

#include <QTemporaryDir>

#include <memory>
#include <random>
#include <vector>

// What must hold for any scenario: placements sit in free weekday time inside
// the wake window, never on one another, and are long enough; a split's blocks
// tile their span in equal quarter hours.
namespace {

using namespace SchedulingTest;

constexpr int scenarioCount = 300;

struct Span
{
    QDateTime start;
    QDateTime end;
};

struct Scenario
{
    QTimeZone zone;
    QDateTime now;
    qint64 daysAhead = 7;
    AutoSchedulingPreferences preferences;
    QList<CalendarEventItem> existing;
    std::vector<std::unique_ptr<LocalTask>> tasks;
    std::vector<std::unique_ptr<LocalGoal>> goals;
};

class Random
{
public:
    explicit Random(unsigned seed)
        : m_engine(seed)
    { }

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(m_engine); }
    template <typename T>
    const T& pick(const QList<T>& values)
    {
        return values[between(0, int(values.size()) - 1)];
    }

private:
    std::mt19937 m_engine;
};

const QList<QTimeZone> zones { berlin, jerusalem, QTimeZone("America/New_York"), QTimeZone::utc(),
    QTimeZone("Australia/Lord_Howe"), QTimeZone("Asia/Kathmandu") };
// Weeks that hold a daylight-saving change in one of the zones.
const QList<QDate> changeWeeks { QDate(2026, 3, 5), QDate(2026, 3, 24), QDate(2026, 3, 26), QDate(2026, 4, 2),
    QDate(2026, 10, 1), QDate(2026, 10, 22), QDate(2026, 10, 29) };

QDateTime randomMoment(Random& random, QDate around, int spreadDays, const QTimeZone& zone)
{
    const QDate date = around.addDays(random.between(-spreadDays, spreadDays));
    return LocalCalendar::at(date, QTime(random.between(0, 23), random.between(0, 59)), zone)
        .addSecs(random.between(0, 59));
}

std::optional<QString> randomTimeOfDay(Random& random)
{
    static const QList<std::optional<QString>> values { std::nullopt, QString(), QStringLiteral("morning"),
        QStringLiteral("afternoon"), QStringLiteral("evening"), QStringLiteral("night"),
        QStringLiteral("early_morning"), QStringLiteral("late_night"), QStringLiteral("custom") };
    return random.pick(values);
}

template <typename Item>
void fillItem(Item& item, Random& random, const Scenario& scenario)
{
    item.setPriority(random.chance(0.2) ? std::nullopt : std::optional(random.between(0, 6)));
    static const QList<std::optional<QString>> units { std::nullopt, QStringLiteral("minutes"),
        QStringLiteral("Hours"), QStringLiteral("days"), QStringLiteral("weeks") };
    const auto unit = random.pick(units);
    item.setTargetDurationUnit(unit);
    item.setTargetDurationValue(
        unit == QStringLiteral("minutes") ? random.between(-30, 300) : random.between(-1, 3));
    item.setTimeOfDayType(randomTimeOfDay(random));
    if (item.timeOfDayType() == QStringLiteral("custom") && random.chance(0.8)) {
        item.setCustomStartTime(randomMoment(random, QDate(2026, 1, 5), 0, scenario.zone));
        item.setCustomEndTime(randomMoment(random, QDate(2026, 1, 5), 0, scenario.zone));
    }
    if (random.chance(0.2))
        item.setStartDate(scenario.now.addSecs(random.between(-86400, 86400)));
    if (random.chance(0.4))
        item.setTargetDate(scenario.now.addDays(random.between(-1, 12)));
}

Scenario randomScenario(Random& random)
{
    Scenario scenario;
    scenario.zone = random.pick(zones);
    const QDate around
        = random.chance(0.5) ? random.pick(changeWeeks) : QDate(2026, 1, 1).addDays(random.between(0, 364));
    scenario.now = randomMoment(random, around, 0, scenario.zone);
    scenario.daysAhead = random.between(1, 14);

    AutoSchedulingPreferences& preferences = scenario.preferences;
    preferences.defaultTaskDurationMinutes = random.between(-10, 120);
    preferences.bufferBetweenTasksMinutes = random.between(-10, 30);
    preferences.preferMorningForHighPriority = random.chance(0.5);
    preferences.avoidLateAfternoon = random.chance(0.5);
    if (random.chance(0.9))
        preferences.wakeTime = QStringLiteral("%1:%2")
                                   .arg(random.between(4, 9))
                                   .arg(random.between(0, 3) * 15, 2, 10, QLatin1Char('0'));
    static const QList<std::optional<QString>> beds { std::nullopt, QStringLiteral("22:00"),
        QStringLiteral("23:30"), QStringLiteral("0:00"), QStringLiteral("0:45"), QStringLiteral("1:30") };
    preferences.bedTime = random.pick(beds);

    const QDate firstDay = scenario.now.toTimeZone(scenario.zone).date().addDays(-1);
    const int dayCount = int(scenario.daysAhead) + 16;
    for (int i = random.between(0, 80); i > 0; --i) {
        const QDateTime start
            = randomMoment(random, firstDay.addDays(dayCount / 2), dayCount / 2, scenario.zone);
        const std::optional<QDateTime> end = random.chance(0.15)
            ? std::nullopt
            : std::optional(start.addSecs(60 * random.between(random.chance(0.05) ? -120 : 1, 600)));
        scenario.existing.append(busy(start, end));
    }
    for (int i = random.between(0, 3); i > 0; --i) {
        HabitUnavailableBlock block;
        const int startMinute = random.between(6 * 60, 21 * 60);
        const int endMinute = std::min(startMinute + random.between(30, 240), 23 * 60 + 59);
        block.startTime = QStringLiteral("%1:%2").arg(startMinute / 60).arg(startMinute % 60);
        block.endTime = QStringLiteral("%1:%2").arg(endMinute / 60).arg(endMinute % 60);
        for (int weekday = 0; weekday < 7; ++weekday) {
            if (random.chance(0.6))
                block.days.append(weekday);
        }
        for (int day = 0; day < dayCount; ++day) {
            const QDate date = firstDay.addDays(day);
            const QDateTime noon = LocalCalendar::at(date, QTime(12, 0), scenario.zone);
            if (const auto item = unavailableCalendarItem(block, date.dayOfWeek() % 7, noon, scenario.zone))
                scenario.existing.append(*item);
        }
    }
    for (int i = random.between(0, 12); i > 0; --i) {
        scenario.tasks.push_back(
            std::make_unique<LocalTask>(QUuid::createUuid(), QStringLiteral("task"), std::nullopt));
        fillItem(*scenario.tasks.back(), random, scenario);
    }
    for (int i = random.between(0, 8); i > 0; --i) {
        scenario.goals.push_back(
            std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("goal"), std::nullopt));
        fillItem(*scenario.goals.back(), random, scenario);
    }
    return scenario;
}

// Busy time as the scheduler must see it: an item without an end takes an
// hour, one that ends before it starts takes nothing.
std::optional<Span> busySpan(const CalendarEventItem& item)
{
    const QDateTime end = item.endDate().value_or(item.startDate().addSecs(3600));
    if (end <= item.startDate())
        return std::nullopt;
    return Span { item.startDate(), end };
}

bool overlap(const Span& a, const Span& b)
{
    return a.start < b.end && b.start < a.end;
}

// Whether the span lies inside the waking window of the day that holds its
// start, or of the day before when the window crosses midnight.
bool insideAWakeWindow(const Span& span, const Scenario& scenario)
{
    const auto wake = parseHourMinute(scenario.preferences.wakeTime).value_or(HourMinute { 6, 0 });
    const auto bed = parseHourMinute(scenario.preferences.bedTime).value_or(HourMinute { 0, 0 });
    const bool crosses = bed.hour < wake.hour && bed.hour < 6;
    const QDate startDate = span.start.toTimeZone(scenario.zone).date();
    for (const QDate day : { startDate, startDate.addDays(-1) }) {
        const QDateTime wakeMoment
            = LocalCalendar::at(day, QTime(int(wake.hour), int(wake.minute)), scenario.zone);
        const QDateTime dayEnd = LocalCalendar::at(
            crosses ? day.addDays(1) : day, QTime(int(bed.hour), int(bed.minute)), scenario.zone);
        if (day.dayOfWeek() < Qt::Saturday && wakeMoment <= span.start && span.end <= dayEnd)
            return true;
    }
    return false;
}

TEST(SchedulingProperties, PlacementsSitInFreeWakingWeekdayTime)
{
    Log::setSink([](const QString&) {});
    Random random(20260302);
    int placements = 0;
    for (int index = 0; index < scenarioCount; ++index) {
        const Scenario scenario = randomScenario(random);
        Clock::setNow(scenario.now);
        QList<LocalTask*> tasks;
        for (const auto& task : scenario.tasks)
            tasks.append(task.get());
        QList<LocalGoal*> goals;
        for (const auto& goal : scenario.goals)
            goals.append(goal.get());
        const AutoScheduler scheduler(scenario.preferences, scenario.zone);
        const QList<ScheduledResult> results
            = scheduler.schedule(tasks, goals, scenario.existing, scenario.now, scenario.daysAhead);

        QList<Span> chosen;
        for (const ScheduledResult& result : results) {
            const Span span { result.timeSlot.startTime, result.timeSlot.endTime };
            const std::string where = "scenario " + std::to_string(index) + " in "
                + scenario.zone.id().toStdString() + " at " + local(span.start, scenario.zone).toStdString();
            EXPECT_GE(span.start.secsTo(span.end), scheduler.durationMinutes(*result.item) * 60) << where;
            EXPECT_TRUE(insideAWakeWindow(span, scenario)) << where;
            EXPECT_GE(span.start, scenario.now.addSecs(-60)) << where;
            for (const CalendarEventItem& item : scenario.existing) {
                const auto taken = busySpan(item);
                EXPECT_FALSE(taken && overlap(span, *taken))
                    << where << " overlaps " << local(taken->start, scenario.zone).toStdString();
            }
            for (const Span& other : std::as_const(chosen))
                EXPECT_FALSE(overlap(span, other)) << where;
            chosen.append(span);
        }
        placements += int(results.size());
    }
    Log::setSink({});
    Clock::reset();
    // The scenarios are meant to place things, not only to refuse them.
    EXPECT_GT(placements, scenarioCount);
}

TEST(SchedulingProperties, SplitBlocksTileTheirSpanInEqualQuarterHours)
{
    QTemporaryDir dir;
    auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("split.store")));
    ASSERT_TRUE(opened.ok());
    ModelContext& context = (*opened)->mainContext();
    BlockSplitHandler handler(context);
    Random random(41105);
    int splits = 0;
    for (int index = 0; index < 200; ++index) {
        auto* task = context.create<LocalTask>(QUuid::createUuid(), QStringLiteral("task"), std::nullopt);
        const QDateTime start = randomMoment(random, QDate(2026, 3, 28), 3, berlin);
        const qint64 seconds = random.between(-1800, 600 * 60);
        const qint64 count = random.between(1, 6);
        const auto blocks = handler.splitBlock(
            task->localId(), QStringLiteral("task"), count, start, start.addSecs(seconds));
        const std::string where = "case " + std::to_string(index) + ": " + std::to_string(seconds) + " s in "
            + std::to_string(count);
        if (!blocks) {
            EXPECT_TRUE(count < 2 || count > 5 || seconds / 60 / count < 8) << where;
            continue;
        }
        ++splits;
        ASSERT_EQ(blocks->size(), count) << where;
        const qint64 length = (*blocks)[0]->startDate().secsTo((*blocks)[0]->endDate());
        EXPECT_EQ(length % (15 * 60), 0) << where;
        EXPECT_GE(length, 15 * 60) << where;
        QDateTime cursor = start;
        for (qint64 i = 0; i < count; ++i) {
            const LocalTimeBlock* block = (*blocks)[i];
            EXPECT_EQ(block->blockIndex(), i + 1) << where;
            EXPECT_EQ(block->totalBlocks(), count) << where;
            EXPECT_EQ(block->startDate(), cursor) << where;
            EXPECT_EQ(block->startDate().secsTo(block->endDate()), length) << where;
            cursor = block->endDate();
        }
        // Together the blocks last the span's whole minutes, give or take the
        // rounding of each block to its quarter hour; spans of whole quarter
        // hours per block are kept exactly.
        const qint64 wholeMinutes = seconds / 60;
        const qint64 total = start.secsTo(cursor) / 60;
        EXPECT_LE(std::abs(total - wholeMinutes), 8 * count) << where;
        if (wholeMinutes % (15 * count) == 0) {
            EXPECT_EQ(total, wholeMinutes) << where;
        }

        ASSERT_TRUE(handler.mergeBlocks(task->localId(), QStringLiteral("task"))) << where;
        EXPECT_EQ(task->startDate(), start) << where;
        EXPECT_EQ(task->targetDate(), cursor) << where;
        EXPECT_TRUE(task->timeBlocks().isEmpty()) << where;
    }
    EXPECT_GT(splits, 100);
    auto left = context.fetchCount<LocalTimeBlock>();
    ASSERT_TRUE(left);
    EXPECT_EQ(*left, 0);
}

} // namespace
