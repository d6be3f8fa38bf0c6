#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiEnvironment.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/App/SyncDomains.h"
#include "Veyrune/Detail/Goal/State/GoalDetailState.h"
#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Detail/State/StepListState.h"
#include "Veyrune/Detail/Task/State/TaskDetailState.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/OccurrenceId.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

// Two computers of one account against the local backend, each working on
// the same repeating item or step list offline and syncing after, in either
// order: the series gets one next occurrence, and the steps one order.

namespace {

enum class First { a, b };

const char* nameOf(First first)
{
    return first == First::a ? "A syncs first" : "B syncs first";
}

class SeriesRoad : public testing::Test
{
protected:
    void SetUp() override
    {
        Clock::reset();
        a.signInNewAccount();
        b.signInAccountOf(a);
        registerSyncDomains(a.registry(), nullptr);
        registerSyncDomains(b.registry(), nullptr);
    }

    static void syncNow(UiEnvironment& device)
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return !device.sync().isSyncing(); }));
        runToEnd(device.sync().sync(SyncService::Force::Yes));
        Ui::settle();
    }

    // A, B, A, B (or B first), then A again: every device has read what
    // every other sent.
    void syncInOrder(First first)
    {
        UiEnvironment& one = first == First::a ? a : b;
        UiEnvironment& other = first == First::a ? b : a;
        for (UiEnvironment* device : std::array { &one, &other, &one, &other, &one })
            syncNow(*device);
    }

    // The rows of `table` the server holds where `column` is `value`.
    QJsonArray serverRows(const QString& table, const QString& column, const QUuid& value)
    {
        auto rows = runToEnd(a.backend().from(table).select(QStringLiteral("*")).eq(column, value).rows());
        EXPECT_TRUE(rows.ok());
        return rows.ok() ? *rows : QJsonArray {};
    }

    // A weekly item with one step, made on A and synced to both.
    template <typename Family>
    QUuid repeatingOnBoth()
    {
        using Item = typename Family::Item;
        using Step = typename Family::Step;
        const QUuid id = QUuid::createUuid();
        auto* item = a.context().create<Item>(id, QStringLiteral("Run"), std::nullopt);
        item->setRepeatsEnabled(true);
        item->setRepeatsCount(1);
        item->setRepeatsPer(QStringLiteral("week"));
        item->setRepeatsEndType(QStringLiteral("never"));
        item->setStartDate(Clock::now().addDays(1));
        auto* step = a.context().create<Step>(QUuid::createUuid(), id, QStringLiteral("Shoes"), 1);
        item->setSteps({ step });
        EXPECT_TRUE(a.context().save().ok());
        syncNow(a);
        syncNow(b);
        return id;
    }

    template <typename State>
    static void complete(UiEnvironment& device, const QUuid& id)
    {
        State state(device.env(), id);
        Ui::settle();
        ASSERT_NE(state.item(), nullptr);
        state.status().select(QStringLiteral("done"));
        Ui::settle();
    }

    // The items of the series at its second place, on one device.
    template <typename Item>
    static QList<Item*> secondPlaces(UiEnvironment& device, const QUuid& series)
    {
        QList<Item*> found;
        const auto fetched = device.context().fetch<Item>();
        for (Item* item : *fetched)
            if (item->seriesId() == series && item->occurrenceIndex() == 1 && !item->deletedAt())
                found.append(item);
        return found;
    }

    template <typename Family, typename State>
    void completedOnBoth(First first, const QString& table, const QString& stepTable, const QString& parent)
    {
        using Item = typename Family::Item;
        const QUuid id = repeatingOnBoth<Family>();
        complete<State>(a, id);
        complete<State>(b, id);
        syncInOrder(first);

        const QUuid next = OccurrenceId::of(id, 1);
        for (UiEnvironment* device : { &a, &b }) {
            SCOPED_TRACE(device == &a ? "A" : "B");
            const QList<Item*> made = secondPlaces<Item>(*device, id);
            ASSERT_EQ(made.size(), 1) << "one next occurrence";
            EXPECT_EQ(made.first()->localId(), next);
            EXPECT_EQ(made.first()->steps().size(), 1) << "its step copied once";
            EXPECT_TRUE(runToEnd(device->sync().unsentChanges()).isEmpty());
        }
        const QJsonArray rows = serverRows(table, QStringLiteral("series_id"), id);
        int seconds = 0;
        for (const QJsonValue& row : rows)
            seconds += row.toObject().value(QStringLiteral("occurrence_index")).toInt() == 1 ? 1 : 0;
        EXPECT_EQ(seconds, 1) << "the server holds one next occurrence";
        EXPECT_EQ(serverRows(stepTable, parent, next).size(), 1) << "and one copy of its step";
    }

    UiEnvironment a { QUrl(TestBackend::require().url) };
    UiEnvironment b { QUrl(TestBackend::require().url) };
};

TEST_F(SeriesRoad, ARepeatingGoalCompletedOnTwoComputersHasOneNextOccurrence)
{
    for (const First first : { First::a, First::b }) {
        SCOPED_TRACE(nameOf(first));
        completedOnBoth<ItemFamily<ItemKind::goal>, GoalDetailState>(
            first, QStringLiteral("goals"), QStringLiteral("goal_steps"), QStringLiteral("goal_id"));
    }
}

TEST_F(SeriesRoad, ARepeatingTaskCompletedOnTwoComputersHasOneNextOccurrence)
{
    for (const First first : { First::a, First::b }) {
        SCOPED_TRACE(nameOf(first));
        completedOnBoth<ItemFamily<ItemKind::task>, TaskDetailState>(
            first, QStringLiteral("tasks"), QStringLiteral("task_steps"), QStringLiteral("task_id"));
    }
}

// Both computers add a step to the same list offline: both get the next
// order number. After the syncs every device lists them alike.
TEST_F(SeriesRoad, StepsAddedOnTwoComputersShowInOneOrderEverywhere)
{
    using Make = std::function<void(ModelContext&, const QUuid&)>;
    struct Case
    {
        const char* name;
        ItemKind kind;
        Make make;
        DetailState::Lookup lookup;
    };
    const auto plan = QStringLiteral("Plan");
    const Case cases[] = {
        { "goal", ItemKind::goal,
            [&](ModelContext& c, const QUuid& id) { c.create<LocalGoal>(id, plan, std::nullopt); },
            DetailState::lookupOf<LocalGoal>(ItemKind::goal) },
        { "task", ItemKind::task,
            [&](ModelContext& c, const QUuid& id) { c.create<LocalTask>(id, plan, std::nullopt); },
            DetailState::lookupOf<LocalTask>(ItemKind::task) },
        { "event", ItemKind::event,
            [&](ModelContext& c, const QUuid& id) {
                c.create<LocalEvent>(id, plan, std::nullopt, std::nullopt, std::nullopt);
            },
            DetailState::lookupOf<LocalEvent>(ItemKind::event) },
        { "appointment", ItemKind::appointment,
            [&](ModelContext& c, const QUuid& id) {
                c.create<LocalAppointment>(id, plan, std::nullopt, std::nullopt, std::nullopt);
            },
            DetailState::lookupOf<LocalAppointment>(ItemKind::appointment) },
    };
    for (const Case& c : cases) {
        for (const First first : { First::a, First::b }) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << nameOf(first));
            const QUuid id = QUuid::createUuid();
            c.make(a.context(), id);
            ASSERT_TRUE(a.context().save().ok());
            syncNow(a);
            syncNow(b);
            const auto stepsOn = [&](UiEnvironment& device) {
                return std::make_unique<DetailState>(device.env(), c.kind, id, c.lookup);
            };
            const auto add = [&](UiEnvironment& device, const QString& title) {
                auto state = stepsOn(device);
                StepListState steps(*state);
                steps.setNewTitle(title);
                steps.addStep();
                Ui::settle();
            };
            add(a, QStringLiteral("From A"));
            add(b, QStringLiteral("From B"));
            syncInOrder(first);

            QList<QStringList> shown;
            for (UiEnvironment* device : { &a, &b }) {
                auto state = stepsOn(*device);
                StepListState steps(*state);
                QStringList titles;
                for (const StepRef& step : steps.sortedSteps())
                    titles.append(step.title());
                shown.append(titles);
            }
            ASSERT_EQ(shown[0].size(), 2) << shown[0].join(u',').toStdString();
            EXPECT_EQ(shown[0], shown[1]) << "A shows " << shown[0].join(u',').toStdString() << ", B shows "
                                          << shown[1].join(u',').toStdString();
        }
    }
}

} // namespace
