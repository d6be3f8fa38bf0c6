#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAppRef.h"
#include "Veyrune/Models/LocalEventCategory.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalEventNotification.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskAppRef.h"
#include "Veyrune/Models/LocalTaskCategory.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Models/LocalTaskStep.h"

#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// An item owns its steps, linked apps and time blocks, and a step its own time
// blocks; everything else names the item by id and outlives it.
namespace {

const QUuid userId = QUuid::fromString(QStringLiteral("{0a0b0c0d-1e1f-4a2b-9c3d-4e5f6a7b8c9d}"));

LocalTimeBlock* block(ModelContext& context, const QUuid& owner, const QString& kind)
{
    const QDateTime start(QDate(2026, 6, 3), QTime(9, 0), Qt::UTC);
    return context.create<LocalTimeBlock>(
        QUuid::createUuid(), owner, kind, start, start.addSecs(1800), 0, 1, start, true);
}

// A family's traits plus how a test makes one of its items.
struct GoalFamily : ItemFamily<ItemKind::goal>
{
    static Item* item(ModelContext& c)
    {
        return c.create<Item>(QUuid::createUuid(), QStringLiteral("Read"), std::nullopt);
    }
};

struct TaskFamily : ItemFamily<ItemKind::task>
{
    static Item* item(ModelContext& c)
    {
        return c.create<Item>(QUuid::createUuid(), QStringLiteral("File"), std::nullopt);
    }
};

struct EventFamily : ItemFamily<ItemKind::event>
{
    static Item* item(ModelContext& c)
    {
        return c.create<Item>(
            QUuid::createUuid(), QStringLiteral("Meet"), std::nullopt, std::nullopt, std::nullopt);
    }
};

LocalGoalAppRef* app(ModelContext& c, LocalGoal* goal)
{
    return c.create<LocalGoalAppRef>(QUuid::createUuid(), goal->localId(), QStringLiteral("Editor"),
        QStringLiteral("editor.desktop"), std::nullopt);
}
LocalTaskAppRef* app(ModelContext& c, LocalTask* task)
{
    return c.create<LocalTaskAppRef>(QUuid::createUuid(), task->localId(), QStringLiteral("Editor"),
        QStringLiteral("editor.desktop"), std::nullopt);
}
LocalEventAppRef* app(ModelContext& c, LocalEvent* event)
{
    return c.create<LocalEventAppRef>(QUuid::createUuid(), event->localId(), userId, QStringLiteral("Editor"),
        QStringLiteral("editor.desktop"), std::nullopt);
}

void dependants(ModelContext& c, LocalGoal* goal)
{
    c.create<LocalNote>(QUuid::createUuid(), QStringLiteral("n"), goal->localId(), std::nullopt, std::nullopt,
        std::nullopt, std::nullopt);
    c.create<LocalGoalCategory>(goal->localId(), QUuid::createUuid(), std::nullopt);
    c.create<LocalGoalNotification>(
        QUuid::createUuid(), goal->localId(), userId, true, NotificationTiming::oneHour, false);
}
void dependants(ModelContext& c, LocalTask* task)
{
    c.create<LocalTaskNote>(QUuid::createUuid(), QStringLiteral("n"), task->localId(), std::nullopt,
        std::nullopt, std::nullopt, std::nullopt);
    c.create<LocalTaskCategory>(task->localId(), QUuid::createUuid(), std::nullopt);
    c.create<LocalTaskNotification>(
        QUuid::createUuid(), task->localId(), userId, true, NotificationTiming::oneHour, false);
}
void dependants(ModelContext& c, LocalEvent* event)
{
    c.create<LocalEventNote>(QUuid::createUuid(), QStringLiteral("n"), false, event->localId(), std::nullopt,
        std::nullopt, std::nullopt, std::nullopt);
    c.create<LocalEventCategory>(event->localId(), QUuid::createUuid(), userId, std::nullopt);
    c.create<LocalEventNotification>(
        QUuid::createUuid(), event->localId(), userId, true, NotificationTiming::oneHour, false);
}

template <typename Family>
class ItemDeleteRules : public testing::Test
{
protected:
    using Item = typename Family::Item;
    using Step = typename Family::Step;

    void open()
    {
        auto opened
            = ModelContainer::open(Schema::of<Item, typename Family::Note, typename Family::CategoryLink,
                                       typename Family::Notification>(),
                dir.filePath(QStringLiteral("items.store")));
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        container = std::move(opened).value();
    }
    ModelContext& context() { return container->mainContext(); }

    template <typename T>
    int count()
    {
        auto counted = context().template fetchCount<T>();
        return counted.ok() ? *counted : -1;
    }

    void expectSurvivors(int steps, int apps, int blocks)
    {
        EXPECT_EQ(count<Step>(), steps);
        EXPECT_EQ(count<typename Family::App>(), apps);
        EXPECT_EQ(count<LocalTimeBlock>(), blocks);
        EXPECT_EQ(count<typename Family::Note>(), 1);
        EXPECT_EQ(count<typename Family::CategoryLink>(), 1);
        EXPECT_EQ(count<typename Family::Notification>(), 1);
    }

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
};

using Families = testing::Types<GoalFamily, TaskFamily, EventFamily>;
TYPED_TEST_SUITE(ItemDeleteRules, Families);

TYPED_TEST(ItemDeleteRules, ItemTakesItsStepsAppsAndBlocksAndLeavesWhatNamesItById)
{
    using Step = typename TypeParam::Step;
    this->open();
    ModelContext& c = this->context();
    auto* item = TypeParam::item(c);
    QList<Step*> steps;
    for (int i = 1; i <= 2; ++i) {
        Step* step = c.template create<Step>(QUuid::createUuid(), item->localId(), QStringLiteral("s"), i);
        step->setTimeBlocks({ block(c, step->localId(), QStringLiteral("step")) });
        steps.append(step);
    }
    item->setSteps(steps);
    TypeParam::setApps(*item, { app(c, item) });
    item->setTimeBlocks({ block(c, item->localId(), QStringLiteral("item")),
        block(c, item->localId(), QStringLiteral("item")),
        block(c, item->localId(), QStringLiteral("item")) });
    dependants(c, item);
    ASSERT_TRUE(c.save().ok());

    // The step's reference follows from the item's list.
    EXPECT_EQ(TypeParam::parent(*steps.front()), item);
    EXPECT_EQ(TypeParam::apps(*item).size(), 1);

    // A step goes with its own block and leaves its item in place.
    c.remove(steps.front());
    ASSERT_TRUE(c.save().ok());
    EXPECT_EQ(item->steps(), QList<Step*> { steps.back() });
    this->expectSurvivors(1, 1, 4);

    c.remove(item);
    ASSERT_TRUE(c.save().ok());
    this->container.reset();
    this->open();
    EXPECT_EQ(this->template count<typename TypeParam::Item>(), 0);
    this->expectSurvivors(0, 0, 0);
}

} // namespace
