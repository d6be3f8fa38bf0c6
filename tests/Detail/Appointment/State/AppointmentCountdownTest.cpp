#include "Veyrune/Detail/Appointment/State/AppointmentCountdown.h"

#include <gtest/gtest.h>

// The appointment's line in time, from its start and end and the clock.
namespace {

TEST(AppointmentCountdownTest, CountsToTheStartThenTheEndThenSaysItEnded)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(8, 0), Qt::UTC);
    const std::optional<QDateTime> none;
    struct Case
    {
        std::optional<QDateTime> start;
        std::optional<QDateTime> end;
        const char* text;
    };
    for (const Case& c : std::initializer_list<Case> {
             { none, now.addSecs(600), "No start date" },
             { now.addSecs(86400), none, "Starts in 1 day" },
             { now.addSecs(86399), none, "Starts in 23 hours, 59 minutes" },
             { now.addSecs(2 * 86400 + 23 * 3600), none, "Starts in 2 days" },
             { now.addSecs(3600), none, "Starts in 1 hour, 0 minutes" },
             { now.addSecs(90), none, "Starts in 0 hours, 1 minute" },
             { now.addSecs(30), none, "Starts in 0 hours, 0 minutes" },
             { now, now.addSecs(61 * 60), "Ends in 1 hour, 1 minute" },
             { now.addSecs(-600), now.addSecs(3 * 86400), "Ends in 3 days" },
             { now.addSecs(-600), none, "Appointment ended" },
             { now.addSecs(-600), now, "Appointment ended" },
             { now.addSecs(-7200), now.addSecs(-3600), "Appointment ended" },
         })
        EXPECT_EQ(AppointmentCountdown::text(c.start, c.end, now), c.text) << c.text;
}

} // namespace
