#include "CalendarTestSupport.h"

#include "Support/DesktopLocale.h"

#include "Veyrune/Calendar/CalendarViewMode.h"
#include "Veyrune/Calendar/DraggableCalendarEvent.h"
#include "Veyrune/Calendar/State/MonthGrid.h"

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
    // An American desktop: its 12-hour clock unless a 24-hour one is asked for.
    const DesktopLocale desktop(DesktopLocale::american());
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

// Every case's words and symbol, wherever the calendar shows or carries
// them: its chip's label, its symbol, the word its drag payload travels
// under and its dot's word in the year view. A step is drawn and dotted as
// its item; an odyssey by the program's own mark.
TEST(CalendarEventItemTest, EveryCaseHasItsKindsWordsAndSymbol)
{
    using Case = CalendarEventItem::Case;
    const QDateTime start = at(2026, 3, 2, 9, 0);
    const auto item = [&](Case itemCase) {
        const QUuid id = QUuid::createUuid();
        switch (itemCase) {
        case Case::habit:
            return CalendarEventItem::habit({ id, QStringLiteral("h"), start, std::nullopt, Qt::red,
                std::nullopt, {}, std::nullopt, false, id });
        case Case::goalStep:
        case Case::taskStep:
        case Case::eventStep:
        case Case::appointmentStep:
            return CalendarEventItem::ofStep(itemCase,
                { id, QStringLiteral("s"), start, std::nullopt, Qt::red, std::nullopt, {}, false, id, id });
        case Case::sleepBlock:
            return CalendarEventItem::sleepBlock(
                { id, QStringLiteral("Sleep"), start, start.addSecs(3600), Qt::gray });
        case Case::unavailableBlock:
            return CalendarEventItem::unavailableBlock(
                { id, QStringLiteral("Away"), start, start.addSecs(3600), Qt::gray });
        case Case::holiday:
            return CalendarEventItem::holiday(
                { id, QStringLiteral("Easter"), start, QStringLiteral("DE"), {} });
        default:
            return CalendarEventItem::ofKind(itemCase,
                { id, QStringLiteral("k"), start, std::nullopt, Qt::red, std::nullopt, {}, false, false,
                    id });
        }
    };
    const struct
    {
        Case itemCase;
        const char* label;
        const char* symbol;
        const char* payloadWord;
        const char* dotWord;
        std::optional<CalendarKind> kind;
    } cases[] {
        { Case::goal, "Goal", "trophy", "goal", "goal", CalendarKind { ItemKind::goal } },
        { Case::task, "Task", "checkmark.circle", "task", "task", CalendarKind { ItemKind::task } },
        { Case::event, "Event", "party.popper", "event", "event", CalendarKind { ItemKind::event } },
        { Case::appointment, "Appointment", "calendar.badge.clock", "appointment", "appointment",
            CalendarKind { ItemKind::appointment } },
        { Case::reminder, "Reminder", "bell.fill", "reminder", "reminder",
            CalendarKind { ItemKind::reminder } },
        { Case::habit, "Habit", "repeat.circle", "habit", "habit", CalendarKind { ItemKind::habit } },
        { Case::odyssey, "Odyssey", "veyrune.circle.fill", "odyssey", "odyssey",
            CalendarKind { ItemKind::odyssey } },
        { Case::goalStep, "Goal Step", "trophy", "goalStep", "goal", CalendarKind { ItemKind::goal, true } },
        { Case::taskStep, "Task Step", "checkmark.circle", "taskStep", "task",
            CalendarKind { ItemKind::task, true } },
        { Case::eventStep, "Event Step", "party.popper", "eventStep", "event",
            CalendarKind { ItemKind::event, true } },
        { Case::appointmentStep, "Appointment Step", "calendar.badge.clock", "appointmentStep", "appointment",
            CalendarKind { ItemKind::appointment, true } },
        { Case::sleepBlock, "Sleep", "bed.double.fill", "sleepBlock", "sleep", std::nullopt },
        { Case::unavailableBlock, "Unavailable", "xmark.circle.fill", "unavailableBlock", "unavailable",
            std::nullopt },
        { Case::holiday, "Holiday", "calendar.badge.clock", "holiday", "holiday", std::nullopt },
    };
    for (const auto& c : cases) {
        const CalendarEventItem shown = item(c.itemCase);
        EXPECT_EQ(shown.itemKind(), c.kind) << c.label;
        EXPECT_EQ(shown.typeLabel(), QLatin1String(c.label));
        EXPECT_EQ(shown.iconName(), QLatin1String(c.symbol)) << c.label;
        const DraggableCalendarEvent payload = DraggableCalendarEvent::fromItem(shown);
        EXPECT_EQ(payload.eventType.word(), QLatin1String(c.payloadWord)) << c.label;
        EXPECT_EQ(payload.eventType.kind(), c.kind) << c.label;
        EXPECT_EQ(kindWord(shown), QLatin1String(c.dotWord)) << c.label;
    }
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
