#include "SampleData.h"

#include "UiTest.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

QDateTime daysFromNow(int days, int hour = 18)
{
    return LocalCalendar::at(UiTest::now().date().addDays(days), QTime(hour, 0));
}

template <typename T>
T* item(ModelContext& context, const char* title, const char* description, std::optional<QDateTime> due)
{
    T* made = context.create<T>(QUuid::createUuid(), QString::fromUtf8(title),
        description ? std::optional(QString::fromUtf8(description)) : std::nullopt);
    made->setTargetDate(due);
    return made;
}

} // namespace

namespace SampleData {

Items fill(ModelContext& context)
{
    Items items;
    items.goals = {
        item<LocalGoal>(
            context, "Run a half marathon", "Three runs a week, long run on Sundays.", daysFromNow(47)),
        item<LocalGoal>(
            context, "Learn Spanish", "Twenty minutes of practice every evening.", daysFromNow(-2)),
        item<LocalGoal>(context, "Read twelve books this year", nullptr, daysFromNow(0, 21)),
        item<LocalGoal>(
            context, "Finish the garden shed", "Roof, door and a coat of paint.", daysFromNow(-40)),
    };
    items.tasks = {
        item<LocalTask>(context, "Renew passport", "Photos are in the drawer.", daysFromNow(1, 10)),
        item<LocalTask>(context, "Call the plumber about the kitchen tap", nullptr, daysFromNow(-1, 9)),
        item<LocalTask>(context, "Send the quarterly report", nullptr, daysFromNow(5)),
        item<LocalTask>(context, "Book summer holiday", nullptr, std::nullopt),
    };
    items.habits = {
        context.create<LocalHabit>(QUuid::createUuid(), QStringLiteral("Meditate"),
            std::optional(QStringLiteral("Ten minutes after waking up.")), HabitType::positive),
        context.create<LocalHabit>(
            QUuid::createUuid(), QStringLiteral("Drink water"), std::nullopt, HabitType::positive),
        context.create<LocalHabit>(
            QUuid::createUuid(), QStringLiteral("Late-night snacks"), std::nullopt, HabitType::negative),
    };
    items.habits[0]->setCurrentStreak(12);
    items.habits[1]->setCurrentStreak(3);
    if (auto saved = context.save(); !saved)
        qFatal("the sample data does not save: %s", qPrintable(saved.error().message));
    return items;
}

} // namespace SampleData
