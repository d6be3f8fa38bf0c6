#include "Sync/ItemSyncTestSupport.h"

#include "Support/TestBackend.h"

#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Calendar/State/CalendarItemActions.h"
#include "Veyrune/Calendar/State/CalendarItemBuilder.h"
#include "Veyrune/Calendar/State/CalendarSettings.h"
#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Calendar/State/RescheduleHandler.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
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

} // namespace
