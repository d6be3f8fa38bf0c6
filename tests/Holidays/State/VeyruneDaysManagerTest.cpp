#include "Support/QtPrinters.h"

#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Holidays/State/VeyruneDaysManager.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The special days' modal on a pinned clock: when it is due, and what its
// dismissal records.

namespace {

using Day = SpecialDays::Day;

class VeyruneDaysManagerTest : public ::testing::Test
{
protected:
    ~VeyruneDaysManagerTest() override { Clock::reset(); }

    static void setToday(int year, int month, int day, int hour = 10)
    {
        Clock::setNow(LocalCalendar::at(QDate(year, month, day), QTime(hour, 0)));
    }

    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath("settings.json") };
    HolidayPreferencesManager preferences { defaults };
};

TEST_F(VeyruneDaysManagerTest, ShowsEachDayOnceAYear)
{
    setToday(2026, 3, 20);
    VeyruneDaysManager manager(preferences, defaults);
    EXPECT_TRUE(manager.shouldShowModal());
    EXPECT_EQ(manager.currentDay(), Day::Reflection);
    manager.dismiss();
    EXPECT_FALSE(manager.shouldShowModal());
    EXPECT_FALSE(manager.currentDay());
    EXPECT_EQ(defaults.integer(VeyruneDaysManager::ReflectionShownKey), 2026);
    manager.checkForSpecialDay();
    EXPECT_FALSE(manager.shouldShowModal());

    setToday(2026, 3, 21);
    manager.checkForSpecialDay();
    EXPECT_EQ(manager.currentDay(), Day::Gratitude);
    EXPECT_TRUE(manager.shouldShowModal());

    setToday(2026, 3, 22);
    manager.checkForSpecialDay();
    EXPECT_FALSE(manager.shouldShowModal());
}

TEST_F(VeyruneDaysManagerTest, AnEarlierYearsMarkDoesNotCount)
{
    defaults.set(VeyruneDaysManager::GratitudeShownKey, QVariant::fromValue<qint64>(2025));
    defaults.set(VeyruneDaysManager::ReflectionShownKey, QStringLiteral("2026"));
    setToday(2026, 3, 21);
    VeyruneDaysManager manager(preferences, defaults);
    EXPECT_TRUE(manager.shouldShowModal());
    setToday(2026, 3, 20);
    manager.checkForSpecialDay();
    EXPECT_EQ(manager.currentDay(), Day::Reflection);
}

TEST_F(VeyruneDaysManagerTest, ADismissalAfterMidnightRecordsTheDayShown)
{
    setToday(2026, 3, 20, 23);
    VeyruneDaysManager manager(preferences, defaults);
    ASSERT_EQ(manager.currentDay(), Day::Reflection);
    setToday(2026, 3, 21, 0);
    manager.dismiss();
    EXPECT_EQ(defaults.integer(VeyruneDaysManager::ReflectionShownKey), 2026);
    EXPECT_FALSE(defaults.contains(VeyruneDaysManager::GratitudeShownKey));
    manager.checkForSpecialDay();
    EXPECT_EQ(manager.currentDay(), Day::Gratitude);
}

TEST_F(VeyruneDaysManagerTest, NothingWhileTheSpecialDaysAreOff)
{
    preferences.toggleCountry(QStringLiteral("VEYRUNE"));
    setToday(2026, 3, 20);
    VeyruneDaysManager manager(preferences, defaults);
    EXPECT_FALSE(manager.shouldShowModal());
    // Hiding the day from the calendar does not stop its modal.
    preferences.toggleCountry(QStringLiteral("VEYRUNE"));
    preferences.hideHoliday(QStringLiteral("VEYRUNE"), QStringLiteral("Veyrune Days: Day of Reflection"));
    manager.checkForSpecialDay();
    EXPECT_TRUE(manager.shouldShowModal());
}

} // namespace
