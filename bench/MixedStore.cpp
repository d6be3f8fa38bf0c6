#include "MixedStore.h"

#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QDateTime>

namespace MixedStore {

void fillItems(ModelContext& context, int goals, int tasks, int events, int first)
{
    const QDateTime start = QDateTime::currentDateTimeUtc();
    int made = 0;
    const auto dated = [&made] { return made++ % 9 >= 2; };
    for (int i = first; i < first + goals; ++i) {
        auto* goal = context.insert(std::make_unique<LocalGoal>(QUuid::createUuid(),
            QStringLiteral("Goal %1").arg(i), QStringLiteral("Why goal %1 matters").arg(i)));
        goal->setUpdatedAt(start.addSecs(-i));
        goal->setManualRank(i);
        if (dated())
            goal->setTargetDate(start.addDays(i % 180 - 60));
    }
    for (int i = first; i < first + tasks; ++i) {
        auto* task = context.insert(
            std::make_unique<LocalTask>(QUuid::createUuid(), QStringLiteral("Task %1").arg(i), std::nullopt));
        task->setUpdatedAt(start.addSecs(-i));
        task->setPriority(i % 5 + 1);
        if (dated()) {
            task->setStartDate(start.addDays(i % 180 - 60));
            task->setTargetDate(start.addDays(i % 180 - 60).addSecs(3600));
        }
    }
    for (int i = first; i < first + events; ++i) {
        auto* event = context.insert(std::make_unique<LocalEvent>(QUuid::createUuid(),
            QStringLiteral("Event %1").arg(i), std::nullopt, std::nullopt, std::nullopt));
        event->setUpdatedAt(start.addSecs(-i));
        if (dated()) {
            event->setStartDate(start.addDays(i % 360 - 180).addSecs(i % 10 * 3600));
            event->setTargetDate(start.addDays(i % 360 - 180).addSecs(i % 10 * 3600 + 3600));
        }
    }
}

void fill(ModelContext& context, Scale scale)
{
    const int divisor = scale == Scale::whole ? 1 : 10;
    fillItems(context, Goals / divisor, Tasks / divisor, Events / divisor);
    fillHabits(context, Habits / divisor);
}

void fillHabits(ModelContext& context, int habits, int first)
{
    const QDateTime start = QDateTime::currentDateTimeUtc();
    const QUuid user = QUuid::createUuid();
    for (int i = first; i < first + habits; ++i) {
        auto* habit = context.insert(std::make_unique<LocalHabit>(
            QUuid::createUuid(), QStringLiteral("Habit %1").arg(i), std::nullopt, HabitType::positive));
        habit->setTargetValue(i % 5 + 1);
        habit->setTargetUnit(QStringLiteral("times"));
        habit->setTargetPer(QStringLiteral("day"));
        for (int day = 1; day <= LogsPerHabit; ++day)
            context
                .insert(std::make_unique<LocalHabitLog>(
                    QUuid::createUuid(), habit->localId(), user, start.addDays(-day - i % 30)))
                ->setCompleted(day % 2 == 1);
    }
}

} // namespace MixedStore
