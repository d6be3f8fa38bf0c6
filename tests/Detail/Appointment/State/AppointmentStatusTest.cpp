#include "Veyrune/Detail/Appointment/State/AppointmentStatus.h"

#include <gtest/gtest.h>

// The appointment's badge: which status wins, and how each is named.
namespace {

using AppointmentStatus::Facts;

const QDateTime start(QDate(2026, 3, 4), QTime(8, 15));

struct Case
{
    const char* what;
    Facts facts;
    std::optional<QString> status;
};

TEST(AppointmentStatusTest, TheFirstRuleThatAppliesGivesTheStatus)
{
    const QStringList accepted { "attending" };
    const std::optional<QString> none;
    for (const Case& c :
        std::initializer_list<Case> {
            { "cancelled beats a move and an acceptance",
                { "cancelled", start.addSecs(-3600), start, true, accepted }, "cancelled" },
            { "a stored reschedule_needed stays", { "reschedule_needed", {}, start, false, accepted },
                "reschedule_needed" },
            { "moved by seconds is no move", { {}, start, start.addSecs(40), false, accepted }, "confirmed" },
            { "moved by a minute", { {}, start.addSecs(-60), start, false, {} }, "rescheduled" },
            { "everyone declined or cannot come",
                { {}, {}, start, false, { "declined", "declined", "cant_attend" } }, "reschedule_needed" },
            { "a pending reply keeps it open",
                { {}, {}, start, false, { "declined", "declined", "pending" } }, "scheduled" },
            { "one acceptance confirms", { {}, {}, start, false, { "declined", "attending", "pending" } },
                "confirmed" },
            { "a partner and no attendees", { {}, {}, start, true, {} }, "scheduled" },
            { "neither partner nor attendees", { {}, {}, start, false, {} }, none },
            { "no start", { {}, {}, {}, true, accepted }, none },
            { "an unknown stored status falls through", { "Cancelled", {}, start, true, {} }, "scheduled" },
        })
        EXPECT_EQ(AppointmentStatus::effective(c.facts), c.status) << c.what;
}

TEST(AppointmentStatusTest, EachStatusHasItsWordsColourAndSymbolAndOthersAreCapitalisedInGray)
{
    struct Named
    {
        const char* status;
        const char* name;
        const char* color;
        const char* symbol;
    };
    for (const Named& n : { Named { "scheduled", "Scheduled", "blue", "calendar.badge.clock" },
             Named { "confirmed", "Confirmed", "green", "checkmark.circle.fill" },
             Named { "cancelled", "Cancelled", "red", "xmark.circle.fill" },
             Named { "reschedule_needed", "Reschedule Needed", "orange", "exclamationmark.triangle.fill" },
             Named { "rescheduled", "Rescheduled", "purple", "arrow.clockwise.circle.fill" },
             Named { "pending", "Pending", "gray", "circle" },
             Named { "on HOLD", "On Hold", "gray", "circle" },
             Named { "Confirmed", "Confirmed", "gray", "circle" } }) {
        EXPECT_EQ(AppointmentStatus::displayName(QString::fromLatin1(n.status)), n.name) << n.status;
        EXPECT_EQ(AppointmentStatus::colorName(QString::fromLatin1(n.status)), n.color) << n.status;
        EXPECT_EQ(AppointmentStatus::symbolName(QString::fromLatin1(n.status)), n.symbol) << n.status;
    }
}

} // namespace
