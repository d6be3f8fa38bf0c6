#include "CalendarTestSupport.h"

#include "Veyrune/Calendar/State/GridDrag.h"

#include <QSignalSpy>

// The slot a drag over the calendar grids tints and the week's edge zones
// that page while a block of the week is dragged.
namespace {

using namespace CalendarTest;
using Zone = GridDrag::Zone;

const QDateTime nine = at(2026, 3, 4, 9, 0);

TEST(GridDrag, TheZonesLieOverTheOuterFiftyPointsOfEitherEdge)
{
    const struct
    {
        double x;
        std::optional<Zone> zone;
    } cases[] = {
        { 0, Zone::previous },
        { 49.9, Zone::previous },
        { 50, std::nullopt },
        { 500, std::nullopt },
        { 949.9, std::nullopt },
        { 950, Zone::next },
        { 999, Zone::next },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridDrag::zoneAt(c.x, 1000), c.zone) << c.x;
}

TEST(GridDrag, TheSlotUnderTheDragIsTintedUntilItLeavesOrDrops)
{
    GridDrag drag;
    QSignalSpy changed(&drag, &GridDrag::changed);
    drag.moved(nine, std::nullopt);
    EXPECT_EQ(drag.slot(), nine);
    drag.moved(nine, std::nullopt);
    EXPECT_EQ(changed.count(), 1) << "the same slot again changes nothing";
    drag.left();
    EXPECT_FALSE(drag.slot());
    drag.moved(nine.addSecs(900), std::nullopt);
    EXPECT_TRUE(drag.dropped()) << "a drop on a slot lands";
    EXPECT_FALSE(drag.slot());
    drag.moved({}, std::nullopt);
    EXPECT_FALSE(drag.slot()) << "no slot lies there";
}

// Only a drag of the week grid's own blocks pages, and only on the week grid;
// a drag from elsewhere or on the day grid lands anywhere, edges included.
TEST(GridDrag, TheZonesAreLiveOnlyWhileAWeekBlockIsDragged)
{
    for (const bool week : { false, true }) {
        GridDrag drag;
        drag.moved(nine, Zone::next);
        EXPECT_FALSE(drag.zone()) << "a drag from elsewhere";
        EXPECT_EQ(drag.slot(), nine);
        EXPECT_TRUE(drag.dropped());
        drag.begin(week);
        drag.moved(nine, Zone::next);
        EXPECT_EQ(drag.zone().has_value(), week);
        EXPECT_EQ(drag.isPaging(), week);
        EXPECT_EQ(drag.slot().has_value(), !week) << "a zone tints no slot";
        EXPECT_EQ(drag.dropped(), !week) << "a drop on a zone lands nowhere";
        EXPECT_FALSE(drag.isPaging()) << "and the zone's wait ends";
        drag.moved(nine, Zone::next);
        drag.end();
        EXPECT_FALSE(drag.zone());
        EXPECT_FALSE(drag.isPaging());
    }
}

TEST(GridDrag, RestingInAZonePagesOnceAWeekThatWay)
{
    for (const auto& [zone, days] : { std::pair(Zone::next, 7), std::pair(Zone::previous, -7) }) {
        GridDrag drag;
        QSignalSpy paged(&drag, &GridDrag::paged);
        drag.begin(true);
        drag.moved(nine, zone);
        ASSERT_TRUE(paged.wait(10'000));
        EXPECT_EQ(paged.takeFirst().at(0).toInt(), days);
        // Moving inside the zone neither pages again nor starts a new wait.
        drag.moved(nine.addSecs(900), zone);
        EXPECT_FALSE(drag.isPaging());
        // Out and in again: one more page.
        drag.moved(nine, std::nullopt);
        drag.moved(nine, zone);
        ASSERT_TRUE(paged.wait(10'000));
        EXPECT_EQ(paged.count(), 1);
    }
}

TEST(GridDrag, LeavingAZoneBeforeItPagesPagesNothing)
{
    GridDrag drag;
    QSignalSpy paged(&drag, &GridDrag::paged);
    drag.begin(true);
    drag.moved(nine, Zone::next);
    ASSERT_TRUE(drag.isPaging());
    drag.moved(nine, std::nullopt);
    EXPECT_FALSE(drag.isPaging());
    drag.moved(nine, Zone::previous);
    drag.left();
    EXPECT_FALSE(drag.isPaging());
    // A later page would come from a timer still running; none is.
    drag.moved(nine, Zone::next);
    drag.end();
    EXPECT_FALSE(drag.isPaging());
    EXPECT_EQ(paged.count(), 0);
}

} // namespace
