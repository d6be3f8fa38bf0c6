#include "CalendarTestSupport.h"

#include "Veyrune/Calendar/CalendarViewMode.h"

#include <QSet>

// The calendar's one value for anything on it, and its view modes.
namespace {

using namespace CalendarTest;

TEST(CalendarEventItemTest, AHolidayIsAnAllDayPurpleMarkerStandingForItself)
{
    const auto holiday = CalendarEventItem::holiday({ QUuid::createUuid(), QStringLiteral("Easter Monday"),
        at(2026, 4, 6, 0, 0), QStringLiteral("DE"), {} });
    EXPECT_EQ(holiday.title(), "Easter Monday");
    EXPECT_FALSE(holiday.endDate());
    EXPECT_TRUE(holiday.isAllDay(berlin));
    EXPECT_FALSE(holiday.timeRangeText(false, berlin));
    EXPECT_EQ(holiday.iconName(), "calendar.badge.clock");
    EXPECT_EQ(holiday.typeLabel(), "Holiday");
    EXPECT_FALSE(holiday.categoryId());
    EXPECT_TRUE(holiday.tagIds().isEmpty());
    EXPECT_FALSE(holiday.isRecurring());
    EXPECT_FALSE(holiday.isAutoScheduled());
    EXPECT_EQ(holiday.originalId(), holiday.id());
    EXPECT_EQ(holiday.color(), QColor::fromRgb(0xAF52DE));
}

TEST(CalendarEventItemTest, AllDayMeansStartingAtMidnightExceptForPeriods)
{
    EXPECT_TRUE(task(at(2026, 3, 2, 0, 0).addSecs(30), std::nullopt).isAllDay(berlin));
    EXPECT_FALSE(task(at(2026, 3, 2, 0, 1), std::nullopt).isAllDay(berlin));
    const auto sleep = CalendarEventItem::sleepBlock({ QUuid::createUuid(), QStringLiteral("Sleep"),
        at(2026, 3, 2, 0, 0), at(2026, 3, 2, 7, 0), Qt::gray });
    EXPECT_FALSE(sleep.isAllDay(berlin));
    EXPECT_EQ(sleep.timeRangeText(false, berlin), "12:00 AM - 7:00 AM");
    EXPECT_EQ(sleep.timeRangeText(true, berlin), "00:00 - 07:00");
    EXPECT_EQ(task(at(2026, 3, 2, 14, 5), std::nullopt).timeRangeText(false, berlin), "2:05 PM");
}

TEST(CalendarEventItemTest, StepsShowBehindAnArrowAndHabitsWithTheirTarget)
{
    const auto step = [](const QString& title) {
        return CalendarEventItem::goalStep({ QUuid::createUuid(), title, at(2026, 3, 2, 9, 0), std::nullopt,
            Qt::red, std::nullopt, {}, true, QUuid::createUuid(), QUuid::createUuid() });
    };
    EXPECT_EQ(step(QStringLiteral("Due: Outline")).displayTitle(), "Due: Outline");
    EXPECT_EQ(step(QStringLiteral("Outline")).displayTitle(), "↳ Outline");
    const auto habit = [](std::optional<QString> label) {
        return CalendarEventItem::habit({ QUuid::createUuid(), QStringLiteral("Run"), at(2026, 3, 2, 9, 0),
            std::nullopt, Qt::red, std::nullopt, {}, std::move(label), false, QUuid::createUuid() });
    };
    EXPECT_EQ(habit(QStringLiteral("3 times")).displayTitle(), "Run (3 times)");
    EXPECT_EQ(habit(std::nullopt).displayTitle(), "Run");
}

TEST(CalendarEventItemTest, AStepStandsForItsParentAndKnowsItsStep)
{
    const QUuid parent = QUuid::createUuid();
    const QUuid stepId = QUuid::createUuid();
    const auto step = CalendarEventItem::taskStep({ QUuid::createUuid(), QStringLiteral("s"),
        at(2026, 3, 2, 9, 0), std::nullopt, Qt::red, std::nullopt, {}, true, parent, stepId });
    EXPECT_EQ(step.originalId(), parent);
    EXPECT_EQ(step.originalStepId(), stepId);
    EXPECT_EQ(step.typeLabel(), "Task Step");
}

TEST(CalendarEventItemTest, IdentityIsTheIdAlone)
{
    const auto a = task(at(2026, 3, 2, 9, 0), std::nullopt, QStringLiteral("a"));
    const auto b = a.withDates(at(2026, 3, 3, 9, 0), at(2026, 3, 3, 10, 0));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(QSet<CalendarEventItem>({ a, b }).size(), 1);
    EXPECT_NE(a, task(at(2026, 3, 2, 9, 0), std::nullopt, QStringLiteral("a")));
}

TEST(CalendarEventItemTest, APieceRemembersTheWholeItem)
{
    const auto whole = task(at(2026, 3, 2, 9, 0), at(2026, 3, 4, 15, 0));
    EXPECT_FALSE(whole.wholeSpan());
    const auto piece = whole.withDates(at(2026, 3, 3, 7, 0), at(2026, 3, 3, 22, 0))
                           .withDates(at(2026, 3, 3, 8, 0), at(2026, 3, 3, 9, 0));
    ASSERT_TRUE(piece.wholeSpan());
    EXPECT_EQ(piece.wholeSpan()->start, at(2026, 3, 2, 9, 0));
    EXPECT_EQ(piece.wholeSpan()->end, at(2026, 3, 4, 15, 0));
}

TEST(CalendarViewModeTest, RawValuesMatchExactly)
{
    EXPECT_EQ(CalendarViewModes::fromRawValue(QStringLiteral("Week")), CalendarViewMode::week);
    EXPECT_FALSE(CalendarViewModes::fromRawValue(QStringLiteral("week")));
    EXPECT_EQ(CalendarViewModes::fromSetting(QStringLiteral("year")), CalendarViewMode::year);
    EXPECT_EQ(CalendarViewModes::fromSetting(QStringLiteral("Year")), CalendarViewMode::month);
    EXPECT_EQ(CalendarViewModes::all().size(), 4);
}

} // namespace
