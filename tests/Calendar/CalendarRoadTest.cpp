#include "Sync/ItemSyncTestSupport.h"

#include "Support/ProcessTimeZone.h"
#include "Support/TestBackend.h"

#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Calendar/State/CalendarItemActions.h"
#include "Veyrune/Calendar/State/CalendarItemBuilder.h"
#include "Veyrune/Calendar/State/CalendarSettings.h"
#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Calendar/State/RescheduleHandler.h"
#include "Veyrune/Detail/State/ItemOccurrences.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/OccurrenceId.h"
#include "Veyrune/Models/RecurrenceFields.h"
#include "Veyrune/Sync/Domains/TimeBlock/TimeBlockSyncDomain.h"

#include <QTimeZone>

#include <gtest/gtest.h>

// What the calendar writes reaches the user's other device: a task dropped on
// another day and split into blocks on one device, one sync, and the other
// device pulls the moved task and its blocks.
namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2027, 3, day), QTime(hour, 0), berlin);
}

// A device with the task and time-block domains the calendar's writes travel by.
class CalendarDevice : public ItemSyncDevice
{
public:
    CalendarDevice() { registry().add(std::make_shared<TimeBlockSyncDomain>()); }

    // The calendar's items of one week, as the screen builds them.
    QList<CalendarEventItem> week(CalendarSources& sources)
    {
        sources = CalendarSources::fetch(context());
        CalendarSettings settings;
        const CalendarItemBuilder builder(
            sources, CalendarColors::read(sources.categories, context()), settings, berlin);
        return builder.build({ at(1, 0), at(8, 0) }, CalendarFilterSelection::everything());
    }
};

// Every week, for ever.
RecurrenceFields weeklyRule()
{
    RecurrenceFields weekly;
    weekly.enabled = true;
    weekly.count = 1;
    weekly.per = QStringLiteral("week");
    weekly.endType = QStringLiteral("never");
    return weekly;
}

std::optional<CalendarEventItem> itemOf(const QList<CalendarEventItem>& items, const QUuid& recordId)
{
    for (const CalendarEventItem& item : items)
        if (item.itemCase() == CalendarEventItem::Case::task && item.originalId() == recordId)
            return item;
    return std::nullopt;
}

TEST(CalendarRoad, ADroppedAndSplitTaskReachesTheOtherDeviceWithItsBlocks)
{
    const TestAccount account = TestAccount::create();
    CalendarDevice a;
    CalendarDevice b;
    a.signIn(account);
    b.signIn(account);

    const QUuid taskId = QUuid::createUuid();
    auto* essay = a.context().create<LocalTask>(taskId, QStringLiteral("Essay"), std::nullopt);
    essay->setStartDate(at(1, 10));
    essay->setTargetDate(at(1, 13));
    a.save();
    a.syncNow();
    b.syncNow();
    ASSERT_TRUE(b.find<LocalTask>(taskId));

    CalendarSources sources;
    const auto dragged = itemOf(a.week(sources), taskId);
    ASSERT_TRUE(dragged);
    RescheduleHandler handler(a.context(), sources);
    ASSERT_TRUE(handler
                    .handleDrop(DraggableCalendarEvent::fromItem(*dragged), at(3, 14),
                        RescheduleHandler::Occurrences::thisOne)
                    .isSaved());
    const auto moved = itemOf(a.week(sources), taskId);
    ASSERT_TRUE(moved);
    StoreWrite writer(a.context(), QStringLiteral("[Test]"), AfterSave::NextSync);
    ASSERT_TRUE(CalendarItemActions::split(writer, *moved, 3, CalendarViewMode::week).isSaved());
    a.syncNow();
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty()) << "the server took the move and the blocks";

    b.syncNow();
    LocalTask* pulled = b.find<LocalTask>(taskId);
    ASSERT_TRUE(pulled);
    EXPECT_EQ(pulled->startDate(), at(3, 14));
    EXPECT_EQ(pulled->targetDate(), at(3, 17));
    auto blocks = b.context().fetch<LocalTimeBlock>({ Predicate::equal(QStringLiteral("entityId"), taskId),
        { { QStringLiteral("blockIndex") } }, {}, 0 });
    ASSERT_TRUE(blocks.ok());
    ASSERT_EQ(blocks.value().size(), 3);
    QList<QDateTime> starts;
    for (const LocalTimeBlock* block : blocks.value()) {
        EXPECT_EQ(block->totalBlocks(), 3);
        starts.append(block->startDate());
    }
    EXPECT_EQ(starts, (QList<QDateTime> { at(3, 14), at(3, 15), at(3, 16) }));
}

// A weekly series made at 09:00 in Tokyo, shown on a device in Oslo: every
// occurrence is at 09:00 Tokyo time (01:00 in Oslo in winter, 02:00 once
// Oslo's summer time begins on 28 March; Tokyo keeps no summer time), also
// after the store is opened again. A series another client stored without a
// zone floats and keeps Oslo's clock time instead.
TEST(CalendarRoad, ASeriesKeepsTheZoneItWasMadeInOnEveryDevice)
{
    const TestAccount account = TestAccount::create();
    CalendarDevice a;
    CalendarDevice b;
    a.signIn(account);
    b.signIn(account);
    const QTimeZone tokyo("Asia/Tokyo");
    const QTimeZone oslo("Europe/Oslo");
    const QDateTime firstStart(QDate(2027, 3, 1), QTime(9, 0), tokyo);

    ProcessTimeZone zone("Asia/Tokyo");
    const RecurrenceFields weekly = weeklyRule();
    const auto made = [&](auto* item, bool floating) {
        item->setStartDate(firstStart);
        item->setTargetDate(firstStart.addSecs(3600));
        weekly.storeInto(*item);
        if (floating)
            item->setRepeatsTimeZone(std::nullopt);
        return item->localId();
    };
    const QUuid goalId = made(
        a.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Call"), std::nullopt), false);
    const QUuid taskId = made(
        a.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Swim"), std::nullopt), false);
    const QUuid floatingId = made(
        a.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Older"), std::nullopt), true);
    EXPECT_EQ(a.find<LocalGoal>(goalId)->repeatsTimeZone(), u"Asia/Tokyo") << "made in Tokyo";
    a.save();
    a.syncNow();
    EXPECT_EQ(
        a.serverRow(QStringLiteral("tasks"), taskId).value("repeats_time_zone").toString(), "Asia/Tokyo");

    zone.moveTo("Europe/Oslo");
    b.syncNow();
    const auto startsOn = [&](const QUuid& id, QDate day) -> std::optional<QDateTime> {
        CalendarSources sources = CalendarSources::fetch(b.context());
        CalendarSettings settings;
        const CalendarItemBuilder builder(sources, CalendarColors::read(sources.categories, b.context()),
            settings, QTimeZone::systemTimeZone());
        const QDateTime from(day, QTime(0, 0), oslo);
        for (const CalendarEventItem& item :
            builder.build({ from, from.addDays(1) }, CalendarFilterSelection::everything()))
            if (item.originalId() == id)
                return item.startDate();
        return std::nullopt;
    };
    for (const bool reopened : { false, true }) {
        SCOPED_TRACE(reopened ? "after the store is opened again" : "as pulled");
        if (reopened)
            b.reopenStore();
        for (const QUuid& id : { goalId, taskId }) {
            EXPECT_EQ(startsOn(id, QDate(2027, 3, 22)), QDateTime(QDate(2027, 3, 22), QTime(1, 0), oslo))
                << "before Oslo's change";
            EXPECT_EQ(startsOn(id, QDate(2027, 3, 29)), QDateTime(QDate(2027, 3, 29), QTime(2, 0), oslo))
                << "after it, still 09:00 in Tokyo";
        }
        EXPECT_EQ(startsOn(floatingId, QDate(2027, 3, 29)), QDateTime(QDate(2027, 3, 29), QTime(1, 0), oslo))
            << "a series without a zone keeps the clock time of the device's zone";
    }
}

// A weekly series the version before stored without a zone, made at 09:00 in
// Tokyo and completed on a device in Oslo: its next occurrence floats as its
// first does, on both devices, on the server and once the store is opened
// again, so no occurrence of the series is pinned to Oslo and shown an hour
// off from Tokyo's.
TEST(CalendarRoad, ASeriesStoredWithoutAZoneFloatsInEveryOccurrenceWhereverItIsCompleted)
{
    const TestAccount account = TestAccount::create();
    CalendarDevice tokyo;
    CalendarDevice oslo;
    tokyo.signIn(account);
    oslo.signIn(account);
    ProcessTimeZone zone("Asia/Tokyo");
    const RecurrenceFields weekly = weeklyRule();
    const auto floating = [&](auto* item) {
        item->setTargetDate(QDateTime(QDate(2027, 3, 1), QTime(9, 0), QTimeZone("Asia/Tokyo")));
        weekly.storeInto(*item);
        item->setRepeatsTimeZone(std::nullopt);
        return item->localId();
    };
    const QUuid goalId = floating(
        tokyo.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Call home"), std::nullopt));
    const QUuid taskId = floating(
        tokyo.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Swim"), std::nullopt));
    tokyo.save();
    tokyo.syncNow();

    zone.moveTo("Europe/Oslo");
    oslo.syncNow();
    const auto complete = [&]<typename Family>(Family, const QUuid& id) {
        auto* item = oslo.find<typename Family::Item>(id);
        ASSERT_NE(item, nullptr);
        DetailItemOf<typename Family::Item> face(*item, Family::kind);
        const RepeatRule rule = RepeatRule::loaded(face.repeatRule());
        const std::optional<ItemOccurrences::Next> next = ItemOccurrences::next(face, rule);
        ASSERT_TRUE(next);
        EXPECT_NE(
            ItemOccurrences::create<Family>(oslo.context(), *item, rule, *next, account.userId), nullptr);
    };
    complete(ItemFamily<ItemKind::goal> {}, goalId);
    complete(ItemFamily<ItemKind::task> {}, taskId);
    oslo.save();
    oslo.syncNow();
    zone.moveTo("Asia/Tokyo");
    tokyo.syncNow();

    const auto zonesOf = [](CalendarDevice& device, const QUuid& goal, const QUuid& task) {
        const LocalGoal* g = device.find<LocalGoal>(goal);
        const LocalTask* t = device.find<LocalTask>(task);
        return QList<std::optional<QString>> { g ? g->repeatsTimeZone() : QStringLiteral("missing"),
            t ? t->repeatsTimeZone() : QStringLiteral("missing") };
    };
    const QList<std::optional<QString>> none { std::nullopt, std::nullopt };
    const QUuid nextGoal = OccurrenceId::of(goalId, 1);
    const QUuid nextTask = OccurrenceId::of(taskId, 1);
    for (const bool reopened : { false, true }) {
        SCOPED_TRACE(reopened ? "after the stores are opened again" : "as written and pulled");
        if (reopened) {
            tokyo.reopenStore();
            oslo.reopenStore();
        }
        EXPECT_EQ(zonesOf(oslo, nextGoal, nextTask), none) << "the completing device";
        EXPECT_EQ(zonesOf(tokyo, nextGoal, nextTask), none) << "the device it was made on";
        EXPECT_EQ(zonesOf(oslo, goalId, taskId), none) << "the completed occurrence floats still";
    }
    EXPECT_TRUE(tokyo.serverRow(QStringLiteral("goals"), nextGoal).value("repeats_time_zone").isNull());
    EXPECT_TRUE(tokyo.serverRow(QStringLiteral("tasks"), nextTask).value("repeats_time_zone").isNull());
    EXPECT_FALSE(tokyo.serverRow(QStringLiteral("tasks"), nextTask).isEmpty());
}

} // namespace
