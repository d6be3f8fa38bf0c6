#include "Veyrune/Detail/Dated/State/DatedCountdown.h"

#include <gtest/gtest.h>

// An event's or appointment's line in time, from its start and end and the clock.
namespace {

TEST(DatedCountdownTest, CountsToTheStartThenTheEndThenSaysItEnded)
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
             { now.addSecs(47 * 3600), none, "Starts in 1 day" },
             { now.addSecs(49 * 3600), none, "Starts in 2 days" },
             { now.addSecs(2 * 86400 + 23 * 3600), none, "Starts in 2 days" },
             { now.addSecs(3 * 3600), none, "Starts in 3 hours, 0 minutes" },
             { now.addSecs(3600), none, "Starts in 1 hour, 0 minutes" },
             { now.addSecs(90), none, "Starts in 0 hours, 1 minute" },
             { now.addSecs(59), none, "Starts in 0 hours, 0 minutes" },
             { now.addSecs(600), now.addSecs(-600), "Starts in 0 hours, 10 minutes" },
             { now, now.addSecs(61 * 60), "Ends in 1 hour, 1 minute" },
             { now.addSecs(-600), now.addSecs(25 * 3600), "Ends in 1 day" },
             { now.addSecs(-600), none, "Event ended" },
             { now.addSecs(-600), now, "Event ended" },
             { now.addSecs(-7200), now.addSecs(-3600), "Event ended" },
         })
        EXPECT_EQ(DatedCountdown::text(QStringLiteral("Event ended"), c.start, c.end, now), c.text) << c.text;
}

TEST(DatedCountdownTest, TheEndedLineIsTheKindsOwn)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(8, 0), Qt::UTC);
    EXPECT_EQ(DatedCountdown::text(QStringLiteral(" Appointment ended"), now.addSecs(-60), std::nullopt, now),
        " Appointment ended");
}

} // namespace
