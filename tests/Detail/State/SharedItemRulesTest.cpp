#include "Support/UiTest.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Detail/State/ItemDetailState.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Models/OccurrenceId.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include <QSignalSpy>

// The rules the screens of goals and tasks share through the screen state:
// the next occurrence of a recurring item, a unit done elsewhere and the
// time worked. Each runs once for both kinds, through the shared state over
// the kind's family, so neither kind keeps its own copy. The clock is Monday
// 2 March 2026, 09:30 in Berlin.
namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone("Europe/Berlin"));
}

template <typename Family>
class SharedItemRules : public UiTest
{
protected:
    using Item = typename Family::Item;

    SharedItemRules()
        : item(ui.context().create<Item>(QUuid::createUuid(), QStringLiteral("Run"), std::nullopt))
    { }

    ItemDetailState& open()
    {
        item->setPending(false);
        EXPECT_TRUE(ui.context().save().ok());
        state = std::make_unique<State>(ui.env(), item->localId());
        Ui::settle();
        return *state;
    }

    QList<Item*> others()
    {
        QList<Item*> found;
        const QList<Item*> all = ui.context().template fetch<Item>().value();
        for (Item* each : all)
            if (each != item)
                found.append(each);
        return found;
    }

    struct State : ItemDetailState
    {
        State(AppEnvironment& env, QUuid id)
            : ItemDetailState(env, Family::kind, id, partsOf<Family>(env, id, nullptr))
        {
            load();
        }
    };

    Item* item;
    std::unique_ptr<ItemDetailState> state;
};

using Kinds = testing::Types<ItemFamily<ItemKind::goal>, ItemFamily<ItemKind::task>>;
TYPED_TEST_SUITE(SharedItemRules, Kinds);

TYPED_TEST(SharedItemRules, CompletingARecurringItemMakesItsNextOccurrenceOnce)
{
    using Family = TypeParam;
    using Step = typename Family::Step;
    auto* item = this->item;
    ModelContext& context = this->ui.context();
    item->setRepeatsEnabled(true);
    item->setRepeatsCount(2);
    item->setRepeatsPer(QStringLiteral("week"));
    item->setRepeatsEndType(QStringLiteral("never"));
    item->setStartDate(at(2026, 3, 2, 7));
    item->setPriority(4);
    auto* tag = context.create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("run"), std::nullopt, std::nullopt, std::nullopt);
    FamilyRows::makeLink<typename Family::TagLink>(
        context, item->localId(), tag->localId(), QUuid(), Clock::now());
    auto* step = context.create<Step>(QUuid::createUuid(), item->localId(), QStringLiteral("Shoes"), 1);
    step->setCompleted(true);
    step->setDueDate(at(2026, 3, 4, 8));
    item->setSteps({ step });
    context.create<LocalTimeBlock>(QUuid::createUuid(), item->localId(),
        ItemKinds::title(Family::kind).toLower(), at(2026, 3, 2, 7), at(2026, 3, 2, 8), 0, 1, this->now(),
        false);
    ItemDetailState& state = this->open();
    QSignalSpy created(&state, &ItemDetailState::nextOccurrenceCreated);

    state.status().select(QStringLiteral("done"));
    Ui::settle();
    const auto next = this->others();
    ASSERT_EQ(next.size(), 1);
    auto* second = next.first();
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0][0].toUuid(), second->localId());
    ASSERT_TRUE(item->seriesId());
    EXPECT_EQ(second->localId(), OccurrenceId::of(*item->seriesId(), 1));
    EXPECT_EQ(second->occurrenceIndex(), 1);
    EXPECT_EQ(second->targetDate(), at(2026, 3, 16, 7));
    EXPECT_EQ(second->status(), "todo");
    EXPECT_EQ(second->priority(), 4);
    EXPECT_TRUE(second->pending());
    ASSERT_EQ(second->steps().size(), 1);
    EXPECT_FALSE(second->steps().first()->completed());
    EXPECT_EQ(second->steps().first()->dueDate(), at(2026, 3, 18, 8));
    EXPECT_EQ(StoreRows::where<typename Family::TagLink>(context, Predicate::all()).size(), 2);
    ASSERT_EQ(second->timeBlocks().size(), 1);
    EXPECT_EQ(second->timeBlocks().first()->entityType(), ItemKinds::title(Family::kind).toLower());

    state.status().select(QStringLiteral("in_progress"));
    Ui::settle();
    state.status().select(QStringLiteral("done"));
    Ui::settle();
    EXPECT_EQ(this->others().size(), 1) << "the place is taken";
}

TYPED_TEST(SharedItemRules, AUnitDoneElsewhereIsLoggedOnTheItemItNames)
{
    auto* item = this->item;
    item->setTargetDurationValue(1);
    item->setTargetDurationUnit(QStringLiteral("hours"));
    this->open();
    AppNotices& notifications = this->ui.notifications();
    constexpr ItemKind kind = TypeParam::kind;
    // The same id under another kind names another item.
    Q_EMIT notifications.unitCompleted(
        { kind == ItemKind::goal ? ItemKind::task : ItemKind::goal, item->localId() });
    Q_EMIT notifications.unitCompleted({ kind, QUuid::createUuid() });
    Q_EMIT notifications.unitCompleted({ kind, item->localId() });
    Ui::settle();
    EXPECT_EQ(this->ui.timers.loggedSessions(), QList<qint64> { 3'600 });
    EXPECT_EQ(this->ui.timers.loggedItems(), QList<QUuid> { item->localId() });
}

TYPED_TEST(SharedItemRules, TimeWorkedSumsTheItemsOwnSessionsAndTheRunningTimer)
{
    using Family = TypeParam;
    auto* item = this->item;
    item->setTargetDurationUnit(QStringLiteral("minutes"));
    const QUuid user = QUuid::createUuid();
    const auto session = [&](const QUuid& id, const QDateTime& start, qint64 seconds) {
        const bool goal = Family::kind == ItemKind::goal;
        auto* made = this->ui.context().template create<LocalTimerSession>(QUuid::createUuid(),
            goal ? std::optional(id) : std::nullopt, goal ? std::nullopt : std::optional(id), std::nullopt,
            user, start);
        made->complete(start.addSecs(seconds), std::nullopt);
    };
    session(item->localId(), at(2026, 3, 1, 23, 30), 3'600);
    session(item->localId(), at(2026, 3, 2, 8), 600);
    session(QUuid::createUuid(), at(2026, 3, 2, 8), 900);
    this->ui.timers.setTimedItem(item->localId());
    this->ui.timers.setRunning(TimerState::Working, 45);
    ItemDetailState& state = this->open();
    const auto worked = state.header().timeWorked();
    ASSERT_TRUE(worked);
    EXPECT_EQ(worked->today, 645);
    EXPECT_EQ(worked->total, 4'245);
    this->ui.timers.setTimedItem(QUuid::createUuid());
    EXPECT_EQ(state.header().timeWorked()->total, 4'200) << "the timer runs for something else";
    item->setTargetDurationUnit(QStringLiteral("days"));
    EXPECT_FALSE(state.header().timeWorked());
}

} // namespace
