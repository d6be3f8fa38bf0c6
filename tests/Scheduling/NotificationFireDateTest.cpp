#include "Veyrune/Scheduling/NotificationFireDateCalculator.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitNotification.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include "Support/CaseName.h"

#include <gtest/gtest.h>

// When a reminder fires, with the clock pinned and every date in Berlin time.
namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime at(const char* text)
{
    const QDateTime parsed
        = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
    return QDateTime(parsed.date(), parsed.time(), berlin).toUTC();
}

std::optional<QDateTime> optionalAt(const char* text)
{
    return text ? std::optional(at(text)) : std::nullopt;
}

struct ItemCase
{
    const char* name;
    const char* now;
    const char* timing;
    const char* start;
    const char* target;
    std::vector<const char*> stepDues;
    std::optional<QString> timeOfDay;
    const char* customStart;
    const char* expected;
    bool enabled = true;
    int customWeeks = 0;
};

void PrintTo(const ItemCase& c, std::ostream* os)
{
    *os << c.name;
}

class ItemFireDate : public testing::TestWithParam<ItemCase>
{
protected:
    void TearDown() override { Clock::reset(); }
};

template <typename Setting>
void configureSetting(Setting& setting, const ItemCase& c)
{
    setting.setIsEnabled(c.enabled);
    setting.setTimingRawValue(QString::fromLatin1(c.timing));
    setting.setCustomWeeks(c.customWeeks);
}

template <typename Item>
void configureItem(Item& item, const ItemCase& c)
{
    item.setStartDate(optionalAt(c.start));
    item.setTargetDate(optionalAt(c.target));
    item.setTimeOfDayType(c.timeOfDay);
    item.setCustomStartTime(optionalAt(c.customStart));
}

// Goals and tasks follow one rule; each case runs for both.
TEST_P(ItemFireDate, GoalsAndTasks)
{
    const ItemCase& c = GetParam();
    Clock::setNow(at(c.now));
    const QUuid user = QUuid::createUuid();

    LocalGoal goal(QUuid::createUuid(), QStringLiteral("Goal"), std::nullopt);
    configureItem(goal, c);
    LocalGoalNotification goalSetting(
        QUuid::createUuid(), goal.localId(), user, true, NotificationTiming::none, false);
    configureSetting(goalSetting, c);
    std::vector<std::unique_ptr<LocalStep>> steps;
    QList<LocalStep*> stepList;
    LocalTask task(QUuid::createUuid(), QStringLiteral("Task"), std::nullopt);
    configureItem(task, c);
    LocalTaskNotification taskSetting(
        QUuid::createUuid(), task.localId(), user, true, NotificationTiming::none, false);
    configureSetting(taskSetting, c);
    std::vector<std::unique_ptr<LocalTaskStep>> subtasks;
    QList<LocalTaskStep*> subtaskList;
    for (const char* due : c.stepDues) {
        steps.push_back(
            std::make_unique<LocalStep>(QUuid::createUuid(), goal.localId(), QStringLiteral("s"), 0));
        steps.back()->setDueDate(at(due));
        stepList.append(steps.back().get());
        subtasks.push_back(
            std::make_unique<LocalTaskStep>(QUuid::createUuid(), task.localId(), QStringLiteral("s"), 0));
        subtasks.back()->setDueDate(at(due));
        subtaskList.append(subtasks.back().get());
    }
    const std::optional<QDateTime> expected = optionalAt(c.expected);
    EXPECT_EQ(NotificationFireDateCalculator::goalFireDate(goal, goalSetting, stepList, berlin), expected);
    EXPECT_EQ(NotificationFireDateCalculator::taskFireDate(task, taskSetting, subtaskList, berlin), expected);
}

const auto morning = std::optional<QString>(QStringLiteral("morning"));

INSTANTIATE_TEST_SUITE_P(Cases, ItemFireDate,
    testing::Values(ItemCase { "a disabled setting has none", "2026-03-12 12:00", "at_time",
                        "2026-03-20 10:00", nullptr, {}, std::nullopt, nullptr, nullptr, false },
        ItemCase { "timing none", "2026-03-12 12:00", "none", "2026-03-20 10:00", nullptr, {}, std::nullopt,
            nullptr, nullptr },
        ItemCase { "an unknown timing", "2026-03-12 12:00", "2_days", "2026-03-20 10:00", nullptr, {},
            std::nullopt, nullptr, nullptr },
        ItemCase { "custom summing to 0", "2026-03-12 12:00", "custom", "2026-03-20 10:00", nullptr, {},
            std::nullopt, nullptr, nullptr },
        ItemCase { "at the time fires at the date itself", "2026-03-12 12:00", "at_time", "2026-03-20 10:00",
            nullptr, {}, std::nullopt, nullptr, "2026-03-20 10:00" },
        ItemCase { "a fire date equal to now is none", "2026-03-20 10:00", "at_time", "2026-03-20 10:00",
            nullptr, {}, std::nullopt, nullptr, nullptr },
        ItemCase { "the earliest candidate still ahead, past ones dropped", "2026-03-12 12:00", "1_day",
            "2026-03-10 15:00", "2026-03-20 15:00", {}, morning, nullptr, "2026-03-19 09:00" },
        ItemCase { "late night is the small hours of the same day", "2026-03-12 12:00", "at_time",
            "2026-03-15 18:00", nullptr, {}, QStringLiteral("late_night"), nullptr, "2026-03-15 02:00" },
        ItemCase { "late night on the spring-forward day becomes 03:00", "2026-03-12 12:00", "at_time",
            "2026-03-29 18:00", nullptr, {}, QStringLiteral("late_night"), nullptr, "2026-03-29 03:00" },
        ItemCase { "a step's due date moves with the item's time of day", "2026-03-12 12:00", "10_minutes",
            nullptr, nullptr, { "2026-03-13 17:30" }, morning, nullptr, "2026-03-13 08:50" },
        ItemCase { "a time of day in another letter case is not understood", "2026-03-12 12:00", "at_time",
            "2026-03-20 15:00", nullptr, {}, QStringLiteral("Morning"), nullptr, "2026-03-20 15:00" },
        ItemCase { "custom time of day", "2026-03-12 12:00", "at_time", "2026-03-20 15:00", nullptr, {},
            QStringLiteral("custom"), "2026-01-01 07:45", "2026-03-20 07:45" },
        ItemCase { "custom time of day without a time keeps the stored time", "2026-03-12 12:00", "at_time",
            "2026-03-20 15:00", nullptr, {}, QStringLiteral("custom"), nullptr, "2026-03-20 15:00" },
        ItemCase { "no dates at all has none", "2026-03-12 12:00", "at_time", nullptr, nullptr, {}, morning,
            nullptr, nullptr },
        ItemCase { "a lead time of weeks beyond any calendar has none", "2026-03-12 12:00", "custom",
            "2026-03-20 15:00", nullptr, {}, std::nullopt, nullptr, nullptr, true, INT_MAX }),
    CaseName());

struct HabitCase
{
    const char* name;
    const char* now;
    const char* timing;
    const char* nextDueDay;
    const char* start;
    const char* expected;
};

TEST(HabitFireDate, Cases)
{
    const HabitCase cases[] {
        { "no dates, at the time: tomorrow 09:00", "2026-03-12 12:00", "at_time", nullptr, nullptr,
            "2026-03-13 09:00" },
        { "no dates, a day before, evaluated early: today 09:00", "2026-03-12 08:00", "1_day", nullptr,
            nullptr, "2026-03-12 09:00" },
        { "no dates, a day before, evaluated at 09:00: none", "2026-03-12 09:00", "1_day", nullptr, nullptr,
            nullptr },
        { "dates all past: none, no default", "2026-03-12 12:00", "at_time", "2026-03-11 10:00",
            "2026-03-01 10:00", nullptr },
        { "dates keep their stored time", "2026-03-12 12:00", "30_minutes", "2026-03-14 16:40",
            "2026-03-20 07:00", "2026-03-14 16:10" },
    };
    for (const HabitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::setNow(at(c.now));
        LocalHabit habit(QUuid::createUuid(), QStringLiteral("Read"), std::nullopt, HabitType::positive);
        habit.setNextDueDay(optionalAt(c.nextDueDay));
        habit.setStartDate(optionalAt(c.start));
        habit.setTimeOfDayType(QStringLiteral("evening"));
        LocalHabitNotification setting(
            QUuid::createUuid(), habit.localId(), QUuid::createUuid(), true, NotificationTiming::none, false);
        setting.setTimingRawValue(QString::fromLatin1(c.timing));
        EXPECT_EQ(
            NotificationFireDateCalculator::habitFireDate(habit, setting, berlin), optionalAt(c.expected));
    }
    Clock::reset();
}

} // namespace
