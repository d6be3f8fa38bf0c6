#include "CalendarTestSupport.h"

#include "Veyrune/Calendar/State/RescheduleHandler.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTemporaryDir>

// What a drop or a resize on the calendar writes into the store.
namespace {

using namespace CalendarTest;
using Occurrences = RescheduleHandler::Occurrences;

QDateTime mon(int hour, int minute = 0)
{
    return at(2026, 3, 2, hour, minute);
}

class Reschedule : public testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setNow(at(2026, 3, 1, 18, 0));
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")));
        ASSERT_TRUE(opened.ok());
        container = std::move(opened).value();
    }
    void TearDown() override { Clock::reset(); }

    ModelContext& context() { return container->mainContext(); }

    template <typename Record>
    Record* dated(Record* record, std::optional<QDateTime> start, std::optional<QDateTime> target)
    {
        record->setStartDate(start);
        record->setTargetDate(target);
        record->setPending(false);
        EXPECT_TRUE(context().save().ok());
        return record;
    }

    LocalGoal* goal(std::optional<QDateTime> start, std::optional<QDateTime> target)
    {
        auto* made = context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Goal"), std::nullopt);
        sources.goals.append(made);
        return dated(made, start, target);
    }

    LocalTask* task(std::optional<QDateTime> start, std::optional<QDateTime> target)
    {
        auto* made = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Task"), std::nullopt);
        sources.tasks.append(made);
        return dated(made, start, target);
    }

    DraggableCalendarEvent payload(const QString& type, const QUuid& id, const QDateTime& start,
        std::optional<qint64> minutes = std::nullopt, std::optional<qint64> split = std::nullopt)
    {
        return { type, id, QStringLiteral("t"), start, false, false, minutes, split };
    }

    bool drop(const DraggableCalendarEvent& what, const QDateTime& to,
        Occurrences occurrences = Occurrences::thisOne)
    {
        return RescheduleHandler(context(), sources).handleDrop(what, to, occurrences).isSaved();
    }

    int blocksOf(const QUuid& id)
    {
        auto blocks
            = context().fetch<LocalTimeBlock>({ .predicate = Predicate::equal(QStringLiteral("entityId"), id),
                .sortBy = {},
                .fetchLimit = {} });
        return blocks.ok() ? int(blocks.value().size()) : -1;
    }

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    CalendarSources sources;
};

TEST_F(Reschedule, ABlockIdMovesTheBlockWhateverKindThePayloadNames)
{
    LocalGoal* g = goal(mon(9), mon(11));
    auto* block = context().create<LocalTimeBlock>(QUuid::createUuid(), g->localId(), QStringLiteral("goal"),
        mon(9), mon(9, 45).addSecs(10), 1, 2, Clock::now(), false);
    ASSERT_TRUE(context().save().ok());
    EXPECT_TRUE(drop(payload(QStringLiteral("habit"), block->localId(), mon(9)), mon(14)));
    EXPECT_EQ(block->startDate(), mon(14));
    EXPECT_EQ(block->endDate(), mon(14, 45).addSecs(10));
    EXPECT_TRUE(block->pending());
    EXPECT_EQ(g->startDate(), mon(9));
    EXPECT_TRUE(drop(payload(QStringLiteral("goal"), block->localId(), mon(14), 30), mon(15)));
    EXPECT_EQ(block->endDate(), mon(15, 30));
}

TEST_F(Reschedule, ARecordMovesWithItsSpanOrTakesThePayloadsLength)
{
    LocalGoal* g = goal(mon(9), mon(11));
    EXPECT_TRUE(drop(payload(QStringLiteral("goal"), g->localId(), mon(9)), mon(14)));
    EXPECT_EQ(g->startDate(), mon(14));
    EXPECT_EQ(g->targetDate(), mon(16));
    EXPECT_TRUE(g->pending());
    EXPECT_TRUE(drop(payload(QStringLiteral("goal"), g->localId(), mon(14), 30), mon(15)));
    EXPECT_EQ(g->targetDate(), mon(15, 30));
    // A length of no minutes counts as none: the span moves along.
    EXPECT_TRUE(drop(payload(QStringLiteral("goal"), g->localId(), mon(15), 0), mon(16)));
    EXPECT_EQ(g->targetDate(), mon(16, 30));

    LocalTask* unstarted = task(std::nullopt, mon(18));
    EXPECT_TRUE(drop(payload(QStringLiteral("task"), unstarted->localId(), mon(9)), mon(10)));
    EXPECT_EQ(unstarted->startDate(), mon(10));
    EXPECT_EQ(unstarted->targetDate(), mon(18));
}

TEST_F(Reschedule, ADailyPieceMovesTheWholeItem)
{
    LocalTask* conference = task(mon(9), at(2026, 3, 4, 15, 0));
    const auto whole = CalendarEventItem::task({ QUuid::createUuid(), QStringLiteral("Conference"), mon(9),
        at(2026, 3, 4, 15, 0), Qt::blue, std::nullopt, {}, false, false, conference->localId() });
    const auto tuesday = whole.withDates(at(2026, 3, 3, 7, 0), at(2026, 3, 3, 22, 0));
    EXPECT_TRUE(drop(DraggableCalendarEvent::fromItem(tuesday), at(2026, 3, 4, 7, 0)));
    EXPECT_EQ(conference->startDate(), at(2026, 3, 3, 9, 0));
    EXPECT_EQ(conference->targetDate(), at(2026, 3, 5, 15, 0));
}

// An hour made at the clock's time (seconds and a fraction on its start)
// and dragged three hours down lands on the slot's minute and stays an hour.
TEST_F(Reschedule, ADraggedHourLandsOnTheSlotAndStaysAnHour)
{
    const QDateTime made = mon(11, 17).addMSecs(23'500);
    auto* visit = context().create<LocalAppointment>(
        QUuid::createUuid(), QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt);
    sources.appointments.append(dated(visit, made, made.addSecs(3600).addMSecs(-500)));
    const auto shown
        = CalendarEventItem::appointment({ visit->localId(), QStringLiteral("Dentist"), *visit->startDate(),
            *visit->targetDate(), Qt::blue, std::nullopt, {}, false, false, visit->localId() });
    const DraggableCalendarEvent payload = DraggableCalendarEvent::fromItem(shown);
    EXPECT_EQ(payload.durationMinutes, 60);
    EXPECT_TRUE(drop(payload, mon(14, 15)));
    EXPECT_EQ(visit->startDate(), mon(14, 15));
    EXPECT_EQ(visit->targetDate(), mon(15, 15));
}

TEST_F(Reschedule, ARepeatingRecordMovesOnlyWhenEveryOccurrenceShould)
{
    LocalTask* standUp = task(mon(9), std::nullopt);
    standUp->setRepeatsEnabled(true);
    standUp->setPending(false);
    ASSERT_TRUE(context().save().ok());
    auto wednesday = payload(QStringLiteral("task"), standUp->localId(), at(2026, 3, 4, 9, 0));
    wednesday.isRecurring = true;
    EXPECT_FALSE(drop(wednesday, at(2026, 3, 4, 11, 0)));
    EXPECT_EQ(standUp->startDate(), mon(9));
    EXPECT_FALSE(standUp->pending());
    // The series shifts by as much as the occurrence did; it is not rebased on Wednesday.
    EXPECT_TRUE(drop(wednesday, at(2026, 3, 4, 11, 0), Occurrences::all));
    EXPECT_EQ(standUp->startDate(), mon(11));
}

TEST_F(Reschedule, AnEventDroppedIsScheduledAgain)
{
    auto* party = context().create<LocalEvent>(
        QUuid::createUuid(), QStringLiteral("Party"), std::nullopt, std::nullopt, std::nullopt);
    sources.events.append(dated(party, mon(19), mon(23)));
    party->setLifecycleStatus(QStringLiteral("cancelled"));
    EXPECT_TRUE(drop(payload(QStringLiteral("event"), party->localId(), mon(19)), mon(20)));
    EXPECT_EQ(party->lifecycleStatus(), "scheduled");
}

TEST_F(Reschedule, ASplitDropMakesBlocksOrLeavesTheMoveAlone)
{
    LocalTask* three = task(mon(9), mon(10));
    EXPECT_TRUE(drop(payload(QStringLiteral("task"), three->localId(), mon(9), 90, 3), mon(14)));
    EXPECT_EQ(three->targetDate(), mon(15, 30));
    EXPECT_EQ(blocksOf(three->localId()), 3);
    LocalTask* six = task(mon(9), mon(10));
    EXPECT_TRUE(drop(payload(QStringLiteral("task"), six->localId(), mon(9), 90, 6), mon(14)));
    EXPECT_EQ(six->startDate(), mon(14));
    EXPECT_EQ(six->targetDate(), mon(15, 30));
    EXPECT_EQ(blocksOf(six->localId()), 0);
}

struct StepCase
{
    const char* name;
    qint64 minutes;
    qint64 value;
    const char* unit;
};

class StepDurations : public Reschedule, public testing::WithParamInterface<StepCase>
{ };

TEST_P(StepDurations, ADroppedStepTakesItsLengthInWholeHoursOrMinutes)
{
    LocalGoal* g = goal(std::nullopt, std::nullopt);
    auto* step = context().create<LocalStep>(QUuid::createUuid(), g->localId(), QStringLiteral("Outline"), 0);
    g->setSteps({ step });
    g->setPending(false);
    ASSERT_TRUE(context().save().ok());
    EXPECT_TRUE(
        drop(payload(QStringLiteral("goalStep"), step->localId(), mon(9), GetParam().minutes), mon(14)));
    EXPECT_EQ(step->startDate(), mon(14));
    EXPECT_EQ(step->targetDurationValue(), GetParam().value);
    EXPECT_EQ(step->targetDurationUnit(), GetParam().unit);
    EXPECT_TRUE(step->pending());
    EXPECT_TRUE(g->pending());
}

INSTANTIATE_TEST_SUITE_P(Minutes, StepDurations,
    testing::Values(StepCase { "TwoHours", 120, 2, "hours" }, StepCase { "NinetyMinutes", 90, 90, "minutes" },
        StepCase { "FortyFive", 45, 45, "minutes" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reschedule, AResizeWritesTheSpanAndItsDuration)
{
    LocalGoal* g = goal(mon(9), mon(10));
    RescheduleHandler handler(context(), sources);
    const auto what = payload(QStringLiteral("goal"), g->localId(), mon(9), 60);
    EXPECT_TRUE(handler.handleResize(what, { mon(9), mon(10) }, { mon(9), mon(10, 30) }, Occurrences::thisOne)
                    .isSaved());
    EXPECT_EQ(g->targetDate(), mon(10, 30));
    EXPECT_EQ(g->targetDurationValue(), 90);
    EXPECT_EQ(g->targetDurationUnit(), "minutes");
    EXPECT_TRUE(handler.handleResize(what, { mon(9), mon(10, 30) }, { mon(8), mon(10) }, Occurrences::thisOne)
                    .isSaved());
    EXPECT_EQ(g->startDate(), mon(8));
    EXPECT_EQ(g->targetDurationValue(), 2);
    EXPECT_EQ(g->targetDurationUnit(), "hours");

    g->setRepeatsEnabled(true);
    EXPECT_FALSE(
        handler.handleResize(what, { mon(8), mon(10) }, { mon(8), mon(11) }, Occurrences::thisOne).isSaved());
    EXPECT_EQ(g->targetDate(), mon(10));
}

TEST_F(Reschedule, PayloadsNamingNothingWriteNothing)
{
    LocalGoal* g = goal(mon(9), mon(10));
    EXPECT_FALSE(drop(payload(QStringLiteral("Goal"), g->localId(), mon(9)), mon(14)));
    EXPECT_FALSE(drop(payload(QStringLiteral("sleepBlock"), g->localId(), mon(9)), mon(14)));
    EXPECT_FALSE(drop(payload(QStringLiteral("task"), g->localId(), mon(9)), mon(14)));
    EXPECT_EQ(g->startDate(), mon(9));
    EXPECT_FALSE(g->pending());

    // A block is moved only by a payload that names a kind of item.
    auto* block = context().create<LocalTimeBlock>(QUuid::createUuid(), g->localId(), QStringLiteral("goal"),
        mon(9), mon(10), 1, 1, Clock::now(), false);
    ASSERT_TRUE(context().save().ok());
    for (const char* type : { "unavailableBlock", "holiday", "calendarNote" }) {
        EXPECT_FALSE(drop(payload(QString::fromLatin1(type), block->localId(), mon(9)), mon(14))) << type;
        RescheduleHandler handler(context(), sources);
        EXPECT_FALSE(handler
                         .handleResize(payload(QString::fromLatin1(type), block->localId(), mon(9)),
                             { mon(9), mon(10) }, { mon(9), mon(12) }, Occurrences::all)
                         .isSaved())
            << type;
    }
    EXPECT_EQ(block->startDate(), mon(9));
    EXPECT_EQ(block->endDate(), mon(10));
    EXPECT_FALSE(block->pending());
}

// A habit's entries are made for every day from its start; a moved entry
// moving the start would take every earlier day's entry with it.
TEST_F(Reschedule, AHabitEntryMovesNoDayOfTheHabit)
{
    auto* walk = context().create<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Walk"), std::nullopt, HabitType::positive);
    walk->setStartDate(at(2026, 2, 23, 18, 0));
    walk->setPending(false);
    ASSERT_TRUE(context().save().ok());
    sources.habits.append(walk);
    for (const Occurrences occurrences : { Occurrences::thisOne, Occurrences::all })
        EXPECT_FALSE(drop(payload(QStringLiteral("habit"), walk->localId(), mon(18)), mon(20), occurrences));
    EXPECT_EQ(walk->startDate(), at(2026, 2, 23, 18, 0));
    EXPECT_FALSE(walk->pending());
}

} // namespace
