#include "MixedStore.h"

#include "Veyrune/App/SharedStore.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventCategory.h"
#include "Veyrune/Models/LocalEventTag.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskCategory.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskTag.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace MixedStore {

namespace {

// The same few categories and tags in every part of a store filled in parts, so that a
// filter on one of them reaches items of every part.
QUuid shapeId(const char* kind, int n)
{
    return QUuid::createUuidV5(QUuid(), QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(n));
}

// The categories and tags a person files into: made with the first part only.
void fillLabels(ModelContext& context)
{
    for (int i = 0; i < Categories; ++i)
        context.insert(std::make_unique<LocalCategory>(
            categoryId(i), QStringLiteral("Category %1").arg(i), std::nullopt, std::nullopt));
    for (int i = 0; i < Tags; ++i)
        context.insert(std::make_unique<LocalTag>(
            tagId(i), QStringLiteral("Tag %1").arg(i), std::nullopt, std::nullopt, std::nullopt));
}

// Item `i`'s category (one item in two is filed) and tag (one in three is tagged).
std::optional<QUuid> categoryOf(int i)
{
    return i % 2 == 0 ? std::optional<QUuid>(categoryId(i / 2 % Categories)) : std::nullopt;
}

std::optional<QUuid> tagOf(int i)
{
    return i % 3 == 0 ? std::optional<QUuid>(tagId(i / 3 % Tags)) : std::nullopt;
}

const QUuid author = shapeId("author", 0);

} // namespace

QUuid categoryId(int n)
{
    return shapeId("category", n);
}

QUuid tagId(int n)
{
    return shapeId("tag", n);
}

void fillItems(ModelContext& context, int goals, int tasks, int events, int first)
{
    const QDateTime start = QDateTime::currentDateTimeUtc();
    if (first == 0)
        fillLabels(context);
    int made = 0;
    const auto dated = [&made] { return made++ % 9 >= 2; };
    const auto done = QStringLiteral("done");
    for (int i = first; i < first + goals; ++i) {
        auto* goal = context.insert(std::make_unique<LocalGoal>(QUuid::createUuid(),
            QStringLiteral("Goal %1").arg(i), QStringLiteral("Why goal %1 matters").arg(i)));
        goal->setUpdatedAt(start.addSecs(-i));
        goal->setManualRank(i);
        if (dated())
            goal->setTargetDate(start.addDays(i % 180 - 60));
        if (i % DoneGoalEvery == DoneGoalEvery - 1)
            goal->setStatus(done);
        if (const auto category = categoryOf(i))
            context.insert(std::make_unique<LocalGoalCategory>(goal->localId(), *category, std::nullopt));
        if (const auto tag = tagOf(i))
            context.insert(std::make_unique<LocalGoalTag>(goal->localId(), *tag, std::nullopt));
        if (i % NoteEvery == 0)
            context.insert(
                std::make_unique<LocalNote>(QUuid::createUuid(), QStringLiteral("How goal %1 went").arg(i),
                    goal->localId(), author, std::nullopt, std::nullopt, std::nullopt));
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
        if (i % DoneTaskEvery == DoneTaskEvery - 1)
            task->setStatus(done);
        if (const auto category = categoryOf(i))
            context.insert(std::make_unique<LocalTaskCategory>(task->localId(), *category, std::nullopt));
        if (const auto tag = tagOf(i))
            context.insert(std::make_unique<LocalTaskTag>(task->localId(), *tag, std::nullopt));
        if (i % NoteEvery == 0)
            context.insert(std::make_unique<LocalTaskNote>(QUuid::createUuid(),
                QStringLiteral("How task %1 went").arg(i), task->localId(), author, std::nullopt,
                std::nullopt, std::nullopt));
    }
    for (int i = first; i < first + events; ++i) {
        auto* event = context.insert(std::make_unique<LocalEvent>(QUuid::createUuid(),
            QStringLiteral("Event %1").arg(i), std::nullopt, std::nullopt, std::nullopt));
        event->setUpdatedAt(start.addSecs(-i));
        if (dated()) {
            event->setStartDate(start.addDays(i % 360 - 180).addSecs(i % 10 * 3600));
            event->setTargetDate(start.addDays(i % 360 - 180).addSecs(i % 10 * 3600 + 3600));
        }
        if (const auto category = categoryOf(i))
            context.insert(
                std::make_unique<LocalEventCategory>(event->localId(), *category, author, std::nullopt));
        if (const auto tag = tagOf(i))
            context.insert(std::make_unique<LocalEventTag>(event->localId(), *tag, author, std::nullopt));
    }
}

QUuid person()
{
    static const QUuid id = QUuid::fromString(QStringLiteral("{2f6d1c84-9a3e-4b57-8e0d-6c1a7f4b9e23}"));
    return id;
}

void makeItemStore(const QString& path, int items)
{
    constexpr int ItemsPerPart = 100'000;
    if (QFileInfo::exists(path))
        return;
    for (int first = 0; first < items; first += ItemsPerPart) {
        const int part = std::min(ItemsPerPart, items - first);
        auto opened = SharedStore::open(path);
        if (!opened)
            qFatal("%s", qPrintable(opened.error().message));
        fillItems((*opened)->mainContext(), part / 2, part * 3 / 10, part / 5, first);
        if (!(*opened)->mainContext().save())
            qFatal("the benchmark's store does not save");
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
    const QUuid user = person();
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
