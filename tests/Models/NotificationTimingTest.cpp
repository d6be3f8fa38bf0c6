#include "Veyrune/Models/LocalEventNotification.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalTaskNotification.h"

#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

namespace {

const QDateTime created(QDate(2026, 4, 1), QTime(12, 0), Qt::UTC);

TEST(NotificationTimingTest, SevenRawStringsMatchedExactly)
{
    const QStringList raw { "none", "at_time", "10_minutes", "30_minutes", "1_hour", "1_day", "custom" };
    const QList<NotificationTiming> cases = Timing::allCases();
    ASSERT_EQ(cases.size(), 7);
    for (int i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(Timing::rawValue(cases[i]), raw[i]);
        EXPECT_EQ(Timing::fromRawValue(raw[i]), cases[i]);
    }
    for (const char* text : { "AT_TIME", "At_Time", " at_time", "at_time ", "", "2_hours" })
        EXPECT_EQ(Timing::fromRawValue(QString::fromUtf8(text)), std::nullopt) << text;
    EXPECT_TRUE(Timing::decode(QJsonValue("1_day")).ok());
    EXPECT_FALSE(Timing::decode(QJsonValue("1_Day")).ok());
}

struct LeadTimeCase
{
    const char* name;
    const char* raw;
    qint64 minutes, hours, days, weeks;
    std::optional<double> leadTime;
};

const LeadTimeCase leadTimeCases[] = {
    { "none", "none", 0, 0, 0, 0, std::nullopt },
    { "at time is a present zero", "at_time", 0, 0, 0, 0, 0.0 },
    { "ten minutes", "10_minutes", 0, 0, 0, 0, 600.0 },
    { "thirty minutes", "30_minutes", 0, 0, 0, 0, 1800.0 },
    { "one hour ignores custom parts", "1_hour", 0, 0, 2, 0, 3600.0 },
    { "one day", "1_day", 0, 0, 0, 0, 86400.0 },
    { "custom of nothing", "custom", 0, 0, 0, 0, std::nullopt },
    { "custom ninety minutes", "custom", 90, 0, 0, 0, 5400.0 },
    { "custom of every part", "custom", 1, 1, 1, 1, 694860.0 },
    { "custom week and day", "custom", 0, 0, 1, 1, 691200.0 },
    { "custom negative sum", "custom", 30, -1, 0, 0, std::nullopt },
    { "custom hour less half", "custom", -30, 1, 0, 0, 1800.0 },
    { "custom two hours less 200 minutes", "custom", -200, 2, 0, 0, std::nullopt },
    { "custom largest weeks", "custom", 0, 0, 0, std::numeric_limits<qint64>::max(),
        double(std::numeric_limits<qint64>::max()) * 604800.0 },
    { "raw string in capitals", "AT_TIME", 0, 0, 0, 0, std::nullopt },
    { "raw string with a space", " at_time", 0, 0, 0, 0, std::nullopt },
    { "empty", "", 0, 0, 0, 0, std::nullopt },
};

template <typename Notification>
void expectLeadTimes()
{
    for (const LeadTimeCase& c : leadTimeCases) {
        Notification n(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), true,
            NotificationTiming::none, false);
        n.setTimingRawValue(QString::fromUtf8(c.raw));
        n.setCustomMinutes(c.minutes);
        n.setCustomHours(c.hours);
        n.setCustomDays(c.days);
        n.setCustomWeeks(c.weeks);
        EXPECT_EQ(n.leadTimeSeconds(), c.leadTime) << Notification::entityName << ": " << c.name;
        EXPECT_EQ(n.leadTime(), c.leadTime) << Notification::entityName << ": " << c.name;
    }
}

TEST(NotificationTimingTest, LeadTimesOfEveryNotificationModel)
{
    expectLeadTimes<LocalGoalNotification>();
    expectLeadTimes<LocalTaskNotification>();
    expectLeadTimes<LocalEventNotification>();
}

TEST(NotificationTimingTest, UnknownTextReadsAsNone)
{
    LocalEventNotification n(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), true,
        NotificationTiming::oneDay, false);
    EXPECT_EQ(n.timing(), NotificationTiming::oneDay);
    n.setTimingRawValue(QStringLiteral("One_Day"));
    EXPECT_EQ(n.timing(), NotificationTiming::none);
}

TEST(NotificationTimingTest, TimingSetterStampsEvenWhenUnchangedAndKeepsCustomParts)
{
    Clock::setNow(created);
    LocalGoalNotification n(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), false,
        NotificationTiming::custom, true);
    EXPECT_EQ(n.timingRawValue(), QStringLiteral("custom"));
    EXPECT_EQ(n.createdAt(), created);
    EXPECT_TRUE(n.pending());
    n.setCustomDays(2);
    n.setPending(false);

    Clock::advance(60'000);
    n.setTiming(NotificationTiming::oneHour);
    EXPECT_EQ(n.timingRawValue(), QStringLiteral("1_hour"));
    EXPECT_EQ(n.updatedAt(), created.addSecs(60));
    EXPECT_TRUE(n.pending());
    EXPECT_EQ(n.leadTimeSeconds(), 3600.0);
    EXPECT_EQ(n.customDays(), 2);

    n.setTiming(NotificationTiming::custom);
    EXPECT_EQ(n.leadTimeSeconds(), 172800.0);

    n.setPending(false);
    Clock::advance(60'000);
    n.setTiming(NotificationTiming::custom);
    EXPECT_TRUE(n.pending());
    EXPECT_EQ(n.updatedAt(), created.addSecs(120));
    EXPECT_FALSE(n.isEnabled());
    EXPECT_TRUE(n.hasAlarm());

    // A plain write stamps nothing.
    n.setPending(false);
    n.setTimingRawValue(QStringLiteral("none"));
    EXPECT_FALSE(n.pending());
    EXPECT_EQ(n.updatedAt(), created.addSecs(120));
    Clock::reset();
}

} // namespace
