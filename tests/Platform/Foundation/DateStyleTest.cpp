#include "Veyrune/Platform/Foundation/DateStyle.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// A person reads times to the minute, whatever seconds the locale's own short format carries.
TEST(DateStyleTest, ShortTimesNeverShowSeconds)
{
    const QDateTime morning(QDate(2026, 3, 12), QTime(7, 25, 59), QTimeZone::utc());
    const struct
    {
        QLocale locale;
        const char* time;
    } cases[] = {
        { QLocale::c(), "07:25" },
        { QLocale(QLocale::English, QLocale::UnitedStates), "7:25\u202fAM" },
        { QLocale(QLocale::German, QLocale::Germany), "07:25" },
    };
    for (const auto& [locale, time] : cases) {
        const QString shown
            = DateText::format(morning, DateStyle::none, TimeStyle::short_, locale, QTimeZone::utc());
        EXPECT_FALSE(shown.contains(QStringLiteral("59"))) << shown.toStdString();
        EXPECT_EQ(shown.simplified(), QString::fromUtf8(time).simplified()) << locale.name().toStdString();
        EXPECT_FALSE(DateText::shortDateTimeFormat(locale).contains(u's')) << locale.name().toStdString();
    }
}

} // namespace
