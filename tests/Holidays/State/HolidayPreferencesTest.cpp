#include "Support/QtPrinters.h"

#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The holiday filter as stored under "holiday_preferences" and changed
// through its one manager.

namespace {

class HolidayPreferencesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath("settings.json") };

    QJsonObject stored() const
    {
        return QJsonDocument::fromJson(defaults.data(HolidayPreferencesManager::PreferencesKey).value_or(""))
            .object();
    }
};

TEST_F(HolidayPreferencesTest, StartsFromTheDefaultsAndWritesNothing)
{
    HolidayPreferencesManager manager(defaults);
    const HolidayPreferences& preferences = manager.preferences();
    EXPECT_EQ(preferences.enabledCountries, QSet<QString>({ "US", "VEYRUNE" }));
    EXPECT_TRUE(preferences.showNationalHolidays);
    EXPECT_FALSE(preferences.showReligiousHolidays);
    EXPECT_FALSE(preferences.showObservances);
    EXPECT_TRUE(
        preferences.showBuddhist && preferences.showChristianCatholic && preferences.showOtherReligious);
    EXPECT_TRUE(preferences.hiddenHolidays.isEmpty());
    EXPECT_FALSE(defaults.contains(HolidayPreferencesManager::PreferencesKey));
}

TEST_F(HolidayPreferencesTest, RoundTripsThroughTheStore)
{
    {
        HolidayPreferencesManager manager(defaults);
        manager.toggleCountry(QStringLiteral("DE"));
        manager.setSwitch(&HolidayPreferences::showJewish, false);
        manager.hideHoliday(QStringLiteral("US"), QStringLiteral("Labor-Day"));
    }
    EXPECT_EQ(stored().size(), 13);
    HolidayPreferencesManager reread(defaults);
    EXPECT_EQ(reread.preferences().enabledCountries, QSet<QString>({ "US", "VEYRUNE", "DE" }));
    EXPECT_FALSE(reread.preferences().showJewish);
    EXPECT_TRUE(reread.isHidden(QStringLiteral("US"), QStringLiteral("Labor-Day")));
}

TEST_F(HolidayPreferencesTest, AStoredValueMissingOneKeyGivesAllDefaults)
{
    HolidayPreferences changed;
    changed.showReligiousHolidays = true;
    changed.enabledCountries = { QStringLiteral("FR") };
    QJsonObject object = QJsonDocument::fromJson(changed.toJson()).object();
    object.remove(QStringLiteral("showOtherReligious"));
    const QByteArray broken = QJsonDocument(object).toJson();
    defaults.set(HolidayPreferencesManager::PreferencesKey, broken);

    HolidayPreferencesManager manager(defaults);
    EXPECT_EQ(manager.preferences(), HolidayPreferences {});
    // Left as stored until the next change writes all thirteen keys.
    EXPECT_EQ(defaults.data(HolidayPreferencesManager::PreferencesKey), broken);
    manager.toggleCountry(QStringLiteral("FR"));
    EXPECT_EQ(stored().size(), 13);
}

TEST_F(HolidayPreferencesTest, EveryChangeIsAnnouncedAndSavedAtOnce)
{
    HolidayPreferencesManager manager(defaults);
    QSignalSpy changes(&manager, &HolidayPreferencesManager::preferencesChanged);
    manager.toggleCountry(QStringLiteral("us"));
    EXPECT_EQ(manager.preferences().enabledCountries, QSet<QString>({ "US", "us", "VEYRUNE" }));
    manager.toggleCountry(QStringLiteral("us"));
    EXPECT_EQ(manager.preferences().enabledCountries, QSet<QString>({ "US", "VEYRUNE" }));
    manager.hideHoliday(QStringLiteral("US"), QStringLiteral("Halloween"));
    manager.hideHoliday(QStringLiteral("CA"), QStringLiteral("Halloween"));
    EXPECT_EQ(manager.preferences().hiddenHolidays.size(), 2);
    manager.unhideHoliday(QStringLiteral("US"), QStringLiteral("Halloween"));
    manager.unhideHoliday(QStringLiteral("US"), QStringLiteral("Halloween"));
    EXPECT_EQ(changes.size(), 6);
    EXPECT_EQ(
        HolidayPreferences::fromJson(defaults.data(HolidayPreferencesManager::PreferencesKey).value_or("")),
        manager.preferences());
}

TEST(HolidayPreferencesCodingTest, RefusesWrongKinds)
{
    const QByteArray good = HolidayPreferences {}.toJson();
    EXPECT_EQ(HolidayPreferences::fromJson(good), HolidayPreferences {});
    QJsonObject object = QJsonDocument::fromJson(good).object();
    object.insert(QStringLiteral("showHindu"), 1);
    EXPECT_FALSE(HolidayPreferences::fromJson(QJsonDocument(object).toJson()));
    object = QJsonDocument::fromJson(good).object();
    object.insert(QStringLiteral("hiddenHolidays"), QStringLiteral("US-Halloween"));
    EXPECT_FALSE(HolidayPreferences::fromJson(QJsonDocument(object).toJson()));
    EXPECT_FALSE(HolidayPreferences::fromJson("not json"));
}

} // namespace
