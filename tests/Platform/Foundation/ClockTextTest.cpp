#include "Veyrune/Platform/Foundation/ClockText.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One clock time written by the desktop's locale, on its own clock or on a
// 24-hour one when the person asked for it.
TEST(ClockTextTest, ATimeIsWrittenAsTheDesktopsLocaleWritesItOrOnA24HourClock)
{
    const QTime evening(17, 5, 42);
    const struct
    {
        const char* name;
        QLocale locale;
        const char* desktop;
        const char* twentyFour;
    } cases[] = {
        { "American, a 12-hour clock", QLocale(QLocale::English, QLocale::UnitedStates), "5:05 PM", "17:05" },
        { "German, a 24-hour clock", QLocale(QLocale::German, QLocale::Germany), "17:05", "17:05" },
        { "British", QLocale(QLocale::English, QLocale::UnitedKingdom), "17:05", "17:05" },
        { "Korean, the half of the day first", QLocale(QLocale::Korean, QLocale::SouthKorea), nullptr,
            "17:05" },
        { "the C locale, seconds in its own form", QLocale::c(), "17:05", "17:05" },
    };
    for (const auto& [name, locale, desktop, twentyFour] : cases) {
        SCOPED_TRACE(name);
        const QString own = ClockText::text(evening, HourCycle::Desktop, locale);
        if (desktop) {
            EXPECT_EQ(own.simplified(), QString::fromUtf8(desktop)) << own.toStdString();
        }
        EXPECT_FALSE(own.contains(u"42")) << "to the minute";
        EXPECT_EQ(ClockText::text(evening, HourCycle::TwentyFour, locale), QString::fromUtf8(twentyFour));
        // An editor shows its time as the texts write it.
        EXPECT_EQ(locale.toString(evening, ClockText::format(HourCycle::TwentyFour, locale)),
            QString::fromUtf8(twentyFour));
    }
}

TEST(ClockTextTest, AnInstantIsWrittenInTheZoneAsked)
{
    const QDateTime instant(QDate(2026, 3, 12), QTime(23, 30), QTimeZone::utc());
    EXPECT_EQ(
        ClockText::text(instant, HourCycle::TwentyFour, QLocale::c(), QTimeZone("Europe/Berlin")), "00:30");
}

TEST(ClockTextTest, The24HourClockIsThePersonsChoiceAndOffUntilMade)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("settings.json")));
    EXPECT_EQ(ClockText::hourCycle(defaults), HourCycle::Desktop);
    defaults.set(QStringLiteral("profile.use24HourFormat"), true);
    EXPECT_EQ(ClockText::hourCycle(defaults), HourCycle::TwentyFour);
}

} // namespace
