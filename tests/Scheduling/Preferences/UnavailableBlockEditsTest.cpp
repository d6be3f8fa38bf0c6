#include "Veyrune/Scheduling/Preferences/State/UnavailableBlockEdits.h"
#include "Veyrune/Scheduling/Preferences/State/SchedulingPreferencesState.h"

#include <gtest/gtest.h>

namespace {

TEST(UnavailableBlockEditsTest, ADayToggleAddsSortedOrRemovesEveryCopy)
{
    const struct
    {
        QList<qint64> days;
        qint64 toggled;
        QList<qint64> expected;
    } cases[] {
        { { 3, 1 }, 2, { 1, 2, 3 } },
        { { 3, 1, 3 }, 3, { 1 } },
        { { 5, 0 }, 0, { 5 } },
        { {}, 6, { 6 } },
        { { 4 }, 4, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnavailableBlockEdits::toggledDay(c.days, c.toggled), c.expected) << c.toggled;
}

TEST(UnavailableBlockEditsTest, StoredTimesShowStrictlyAndUnreadableOnesShowNine)
{
    const struct
    {
        const char* text;
        QTime shown;
    } cases[] {
        { "19:05", QTime(19, 5) },
        { "00:00", QTime(0, 0) },
        { "", QTime(9, 0) },
        { "7:05 PM", QTime(9, 0) },
        { "25:00", QTime(9, 0) },
        { "noon", QTime(9, 0) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnavailableBlockEdits::shownTime(QString::fromUtf8(c.text)), c.shown) << c.text;
    // A picked 7:05 PM is stored in the one 24-hour form.
    EXPECT_EQ(SchedulingPreferencesState::formatClockTime(QTime(19, 5)), u"19:05");
}

} // namespace
