#include "Support/QtPrinters.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Sync/DatedStartRule.h"

#include <gtest/gtest.h>

// The one rule by which an event's or appointment's start moves: the first
// start is kept as the original, and only a move of a start it had to another
// minute than the original counts as rescheduled.
namespace {

const QDateTime ten(QDate(2026, 3, 4), QTime(10, 0));

struct Case
{
    const char* what;
    std::optional<QDateTime> original;
    std::optional<QDateTime> start;
    std::optional<QString> status;
    std::optional<QDateTime> moveTo;
    // After the move:
    std::optional<QDateTime> original_;
    bool rescheduled;
    std::optional<QString> status_;
};

TEST(DatedStartRuleTest, TheFirstStartIsKeptAndOnlyAMoveAwayFromItCounts)
{
    const std::optional<QDateTime> none;
    const std::optional<QString> noStatus;
    for (const Case& c :
        std::initializer_list<Case> {
            { "no start yet: the first pick is the original", none, none, noStatus, ten, ten, false,
                noStatus },
            { "a start without original: the pick becomes it, not a move", none, ten.addSecs(-3600), noStatus,
                ten, ten, false, noStatus },
            { "moved by a minute", ten, ten, noStatus, ten.addSecs(60), ten, true, "rescheduled" },
            { "seconds within the original's minute are no move", ten, ten.addSecs(5), noStatus,
                ten.addSecs(50), ten, false, noStatus },
            { "back to the original leaves an earlier status", ten, ten.addSecs(3600), "rescheduled", ten,
                ten, false, "rescheduled" },
            { "a cancelled one moved is rescheduled", ten, ten, "cancelled", ten.addDays(1), ten, true,
                "rescheduled" },
            { "cleared keeps the original", ten, ten.addSecs(600), noStatus, none, ten, false, noStatus },
            { "a start after a clear is no move", ten, none, noStatus, ten.addDays(2), ten, false, noStatus },
        }) {
        LocalAppointment item(QUuid::createUuid(), QStringLiteral("Dentist"), {}, {}, {});
        item.setOriginalStartDate(c.original);
        item.setStartDate(c.start);
        item.setLifecycleStatus(c.status);
        EXPECT_EQ(DatedStartRule::apply(item, c.moveTo), c.rescheduled) << c.what;
        EXPECT_EQ(item.startDate(), c.moveTo) << c.what;
        EXPECT_EQ(item.originalStartDate(), c.original_) << c.what;
        EXPECT_EQ(item.lifecycleStatus(), c.status_) << c.what;
    }
}

TEST(DatedStartRuleTest, TheServersRescheduleMovesTheEndAlongAndKeepsTheFirstStart)
{
    LocalAppointment item(QUuid::createUuid(), QStringLiteral("Dentist"), {}, {}, {});
    item.setStartDate(ten);
    item.setTargetDate(ten.addSecs(3600));
    EXPECT_FALSE(DatedStartRule::committed(item)) << "a start without original is not committed";
    DatedStartRule::applyReschedule(item, ten.addDays(1));
    EXPECT_EQ(item.originalStartDate(), ten) << "the start it had is the first one";
    EXPECT_EQ(item.startDate(), ten.addDays(1));
    EXPECT_EQ(item.targetDate(), ten.addDays(1).addSecs(3600)) << "the length is kept";
    EXPECT_EQ(item.lifecycleStatus(), "rescheduled");
    EXPECT_TRUE(DatedStartRule::committed(item));

    DatedStartRule::applyReschedule(item, ten.addDays(2));
    EXPECT_EQ(item.originalStartDate(), ten) << "moving twice keeps the first start";
}

TEST(DatedStartRuleTest, MinutesAreComparedOnTheLocalClock)
{
    EXPECT_TRUE(DatedStartRule::sameMinute(ten, ten.addSecs(59)));
    EXPECT_FALSE(DatedStartRule::sameMinute(ten.addSecs(59), ten.addSecs(60)));
    EXPECT_TRUE(DatedStartRule::sameMinute(ten, ten.toUTC())) << "the same moment in another zone";
    EXPECT_FALSE(DatedStartRule::sameMinute(ten, ten.addDays(1)));
}

} // namespace
