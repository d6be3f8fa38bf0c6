#include "Veyrune/Models/LocalAppointmentAttendee.h"
#include "Veyrune/Models/LocalAppointmentNotification.h"
#include "Veyrune/Models/LocalHabitNotification.h"
#include "Veyrune/Models/LocalReminderNotification.h"

#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

// The notification settings of appointments, habits and reminders read their
// timing from stored text and give the lead time before the item's time. Text that
// is no timing means no reminder for appointments and habits, but a reminder at
// the reminder's own time for a reminder.
namespace {

const QDateTime created(QDate(2026, 4, 1), QTime(12, 0), Qt::UTC);

struct TimingCase
{
    const char* raw;
    int minutes, hours, days, weeks;
    std::optional<double> itemLeadTime;
    std::optional<double> reminderLeadTime;
};

template <typename Notification>
std::optional<double> leadTime(const TimingCase& c)
{
    Notification n(
        QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), true, NotificationTiming::none, true);
    n.setTimingRawValue(QString::fromLatin1(c.raw));
    n.setCustomMinutes(c.minutes);
    n.setCustomHours(c.hours);
    n.setCustomDays(c.days);
    n.setCustomWeeks(c.weeks);
    return n.leadTime();
}

TEST(ReminderSettings, LeadTimeFollowsTheTimingAndItsFallback)
{
    const TimingCase cases[] {
        { "none", 0, 0, 0, 0, std::nullopt, std::nullopt },
        { "at_time", 0, 0, 0, 0, 0.0, 0.0 },
        { "1_day", 0, 1, 0, 0, 86400.0, 86400.0 },
        { "custom", 30, 1, 0, 0, 5400.0, 5400.0 },
        { "custom", 1, 1, 1, 1, 694860.0, 694860.0 },
        { "custom", 0, 0, 0, 0, std::nullopt, std::nullopt },
        { "custom", -200, 2, 0, 0, std::nullopt, std::nullopt },
        { "Custom", 30, 1, 0, 0, std::nullopt, 0.0 },
        { "10 minutes", 0, 0, 0, 0, std::nullopt, 0.0 },
        { "", 0, 0, 0, 0, std::nullopt, 0.0 },
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(leadTime<LocalAppointmentNotification>(c), c.itemLeadTime);
        EXPECT_EQ(leadTime<LocalHabitNotification>(c), c.itemLeadTime);
        EXPECT_EQ(leadTime<LocalReminderNotification>(c), c.reminderLeadTime);
    }
}

TEST(ReminderSettings, NewSettingsStartOffForHabitsAndOnAtTheTimeForReminders)
{
    Clock::setNow(created);
    const QUuid id = QUuid::createUuid();
    LocalHabitNotification habit(id, id, id, false, NotificationTiming::none, false);
    EXPECT_EQ(habit.timing(), NotificationTiming::none);
    EXPECT_EQ(habit.leadTime(), std::nullopt);
    EXPECT_FALSE(habit.fireAt().has_value());
    EXPECT_EQ(habit.createdAt(), created);
    EXPECT_TRUE(habit.pending());

    LocalReminderNotification reminder(id, id, id, true, NotificationTiming::atTime, true);
    EXPECT_EQ(reminder.timing(), NotificationTiming::atTime);
    EXPECT_EQ(reminder.leadTime(), 0.0);
    reminder.setTimingRawValue(QStringLiteral("1_Hour"));
    EXPECT_EQ(reminder.timing(), NotificationTiming::atTime);
    Clock::reset();
}

TEST(ReminderSettings, TimingSetterStampsWhileAPlainWriteDoesNot)
{
    Clock::setNow(created);
    LocalReminderNotification n(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), true,
        NotificationTiming::atTime, true);
    n.setPending(false);
    Clock::advance(60'000);
    n.setCustomMinutes(15);
    EXPECT_FALSE(n.pending());
    EXPECT_EQ(n.updatedAt(), created);

    n.setTiming(NotificationTiming::oneHour);
    EXPECT_EQ(n.timingRawValue(), u"1_hour");
    EXPECT_EQ(n.updatedAt(), created.addSecs(60));
    EXPECT_TRUE(n.pending());
    EXPECT_EQ(n.leadTime(), 3600.0);
    Clock::reset();
}

TEST(AppointmentAttendee, ReplyStampsEvenWhenTheStatusIsUnchanged)
{
    Clock::setNow(created);
    LocalAppointmentAttendee attendee(QUuid::createUuid(), QUuid::createUuid(), std::nullopt,
        QStringLiteral("Bo"), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(attendee.rsvpStatus(), u"pending");
    EXPECT_EQ(attendee.invitedAt(), created);
    EXPECT_FALSE(attendee.respondedAt().has_value());
    attendee.setPending(false);

    Clock::advance(30'000);
    attendee.updateRSVPStatus(QStringLiteral("pending"));
    EXPECT_EQ(attendee.rsvpStatus(), u"pending");
    EXPECT_EQ(attendee.respondedAt(), created.addSecs(30));
    EXPECT_EQ(attendee.updatedAt(), created.addSecs(30));
    EXPECT_TRUE(attendee.pending());
    attendee.updateRSVPStatus(QStringLiteral("Declined"));
    EXPECT_EQ(attendee.rsvpStatus(), u"Declined");
    Clock::reset();
}

} // namespace
