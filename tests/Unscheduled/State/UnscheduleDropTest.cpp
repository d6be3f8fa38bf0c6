#include "UnscheduledFixture.h"

#include "Veyrune/Calendar/DraggableCalendarEvent.h"
#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Unscheduled/State/UnscheduleDrop.h"
#include "Veyrune/Unscheduled/State/UnscheduledCollection.h"

namespace {

class UnscheduleDropTest : public UnscheduledFixture
{
protected:
    static QByteArray payload(const QString& kind, const QUuid& id)
    {
        return DraggableCalendarEvent { kind, id, QStringLiteral("x"), now, false, true, 60, std::nullopt }
            .toJson();
    }

    bool listed(const QUuid& id)
    {
        const auto items = UnscheduledCollection::unscheduledItems(
            CalendarSources::fetch(context()), UnscheduledSort::type);
        return std::any_of(
            items.cbegin(), items.cend(), [&id](const UnscheduledItem& item) { return item.id() == id; });
    }
};

TEST_F(UnscheduleDropTest, ADroppedItemLosesItsPlaceInTime)
{
    LocalTask* placed = task(QStringLiteral("Placed"));
    placed->setStartDate(berlin(11, 9));
    placed->setTargetDate(berlin(11, 10));
    placed->setIsAutoScheduled(true);
    LocalEvent* party = event(QStringLiteral("Party"));
    party->setStartDate(berlin(12, 20));
    LocalTask* split = task(QStringLiteral("Split"));
    split->setStartDate(berlin(13, 9));
    block(split->localId(), QStringLiteral("task"));
    LocalGoal* learn = goal(QStringLiteral("Learn"));
    learn->setStartDate(berlin(14, 9));
    LocalStep* chapter = goalStep(*learn, QStringLiteral("Chapter"));
    chapter->setStartDate(berlin(15, 9));
    chapter->setDueDate(berlin(16, 9));
    save();
    for (auto* record : std::initializer_list<LocalTask*> { placed, split })
        record->setPending(false);
    learn->setPending(false);
    save();

    ASSERT_TRUE(
        UnscheduleDrop::unschedule(writer(), payload(QStringLiteral("task"), placed->localId())).isSaved());
    EXPECT_FALSE(placed->startDate());
    EXPECT_FALSE(placed->targetDate());
    EXPECT_FALSE(placed->isAutoScheduled());
    EXPECT_TRUE(placed->pending());
    EXPECT_TRUE(listed(placed->localId()));

    ASSERT_TRUE(
        UnscheduleDrop::unschedule(writer(), payload(QStringLiteral("event"), party->localId())).isSaved());
    EXPECT_EQ(party->lifecycleStatus(), u"reschedule_needed") << "also when it was never auto-scheduled";

    ASSERT_TRUE(
        UnscheduleDrop::unschedule(writer(), payload(QStringLiteral("task"), split->localId())).isSaved());
    EXPECT_FALSE(split->startDate());
    EXPECT_FALSE(listed(split->localId())) << "its blocks still place it";

    ASSERT_TRUE(UnscheduleDrop::unschedule(writer(), payload(QStringLiteral("goalStep"), chapter->localId()))
                    .isSaved());
    EXPECT_FALSE(chapter->startDate());
    EXPECT_EQ(chapter->dueDate(), berlin(16, 9));
    EXPECT_TRUE(learn->pending()) << "the goal, not the step, goes to the next push";
    EXPECT_EQ(learn->startDate(), berlin(14, 9));
}

TEST_F(UnscheduleDropTest, WhatThePanelDoesNotHoldChangesNothing)
{
    LocalTask* placed = task(QStringLiteral("Placed"));
    placed->setStartDate(berlin(11, 9));
    save();
    struct Case
    {
        const char* name;
        QByteArray data;
    };
    const Case cases[] = {
        { "a kind in other case", payload(QStringLiteral("Task"), placed->localId()) },
        { "a reminder", payload(QStringLiteral("reminder"), placed->localId()) },
        { "an unknown id", payload(QStringLiteral("task"), QUuid::createUuid()) },
        { "text that is no JSON", QByteArray("not json at all") },
        { "JSON that is no payload", QByteArray(R"({"eventType":"task"})") },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(UnscheduleDrop::unschedule(writer(), row.data).isSaved());
        EXPECT_EQ(placed->startDate(), berlin(11, 9));
    }
}

} // namespace
