#include "CalendarTestSupport.h"

#include "Veyrune/Calendar/State/CalendarFilterRules.h"
#include "Veyrune/Calendar/State/DailyPieces.h"
#include "Veyrune/Calendar/State/ItemDetailRows.h"
#include "Veyrune/Calendar/State/PeriodItems.h"
#include "Veyrune/Calendar/State/VisibleRange.h"

// The period each view shows, the pieces of long items, the nights and the filter.
namespace {

using namespace CalendarTest;

struct RangeCase
{
    const char* name;
    CalendarViewMode mode;
    Qt::DayOfWeek firstDay;
    QDateTime selected;
    const char* start;
    const char* end;
};

class VisibleRangeTest : public testing::TestWithParam<RangeCase>
{ };

TEST_P(VisibleRangeTest, CoversTheViewsPeriod)
{
    const RangeCase& c = GetParam();
    const VisibleRange range = visibleRange(c.mode, c.selected, c.firstDay, berlin);
    EXPECT_EQ(local(range.start), c.start);
    EXPECT_EQ(local(range.end), c.end);
}

INSTANTIATE_TEST_SUITE_P(Views, VisibleRangeTest,
    testing::Values(RangeCase { "Day", CalendarViewMode::day, Qt::Monday, at(2026, 3, 10, 15, 0),
                        "2026-03-10 00:00", "2026-03-11 00:00" },
        RangeCase { "DayOfTheClockChange", CalendarViewMode::day, Qt::Monday, at(2026, 3, 29, 12, 0),
            "2026-03-29 00:00", "2026-03-30 00:00" },
        RangeCase { "WeekMondayFirst", CalendarViewMode::week, Qt::Monday, at(2026, 3, 29, 12, 0),
            "2026-03-23 00:00", "2026-03-30 00:00" },
        RangeCase { "WeekSundayFirst", CalendarViewMode::week, Qt::Sunday, at(2026, 3, 29, 12, 0),
            "2026-03-29 00:00", "2026-04-05 00:00" },
        RangeCase { "Month", CalendarViewMode::month, Qt::Monday, at(2025, 3, 10, 9, 0), "2025-02-22 00:00",
            "2025-04-07 00:00" },
        RangeCase { "YearEndsOnTheFirstOfTheNext", CalendarViewMode::year, Qt::Monday, at(2025, 6, 1, 9, 0),
            "2025-01-01 00:00", "2026-01-01 00:00" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DailyPiecesTest, ALongItemBecomesOnePiecePerDayWithinWakingHours)
{
    const auto item = task(at(2026, 3, 2, 9, 0), at(2026, 3, 4, 15, 0));
    const auto pieces = splitMultiDayItems({ item }, { 7, 0 }, { 22, 0 }, berlin);
    EXPECT_EQ(spans(pieces),
        QStringList({ "2026-03-02 09:00 – 2026-03-02 22:00", "2026-03-03 07:00 – 2026-03-03 22:00",
            "2026-03-04 07:00 – 2026-03-04 15:00" }));
    for (const CalendarEventItem& piece : pieces) {
        EXPECT_EQ(piece.id(), item.id());
        EXPECT_EQ(piece.wholeSpan()->start, item.startDate());
    }
}

TEST(DailyPiecesTest, OneDayOpenEndedAndPeriodItemsStayWhole)
{
    const auto lateNight = task(at(2026, 3, 2, 9, 0), at(2026, 3, 2, 23, 30));
    const auto open = task(at(2026, 3, 2, 9, 0), std::nullopt);
    const auto sleep = CalendarEventItem::sleepBlock({ QUuid::createUuid(), QStringLiteral("Sleep"),
        at(2026, 3, 2, 22, 0), at(2026, 3, 3, 7, 0), Qt::gray });
    EXPECT_EQ(splitMultiDayItems({ lateNight, open, sleep }, { 7, 0 }, { 22, 0 }, berlin).size(), 3);
}

TEST(DailyPiecesTest, PiecesThatWakingHoursTurnInsideOutKeepTheDaysOwnBounds)
{
    // 23:00 to 01:00: after bed time on the first day, before wake time on the second.
    const auto pieces = splitMultiDayItems(
        { task(at(2026, 3, 2, 23, 0), at(2026, 3, 3, 1, 0)) }, { 7, 0 }, { 22, 0 }, berlin);
    EXPECT_EQ(spans(pieces),
        QStringList({ "2026-03-02 23:00 – 2026-03-03 00:00", "2026-03-03 00:00 – 2026-03-03 01:00" }));
    // Ending exactly at midnight leaves no piece on the day that starts there.
    EXPECT_EQ(spans(splitMultiDayItems(
                  { task(at(2026, 3, 2, 9, 0), at(2026, 3, 3, 0, 0)) }, { 7, 0 }, { 22, 0 }, berlin)),
        QStringList({ "2026-03-02 09:00 – 2026-03-02 22:00" }));
}

struct CutCase
{
    const char* name;
    QDateTime start;
    QDateTime end;
    QStringList pieces;
};

QStringList piecesOf(const QList<CalendarEventItem>& pieces, const QUuid& id, const QTimeZone& zone)
{
    QStringList texts;
    for (const CalendarEventItem& piece : pieces)
        if (piece.id() == id)
            texts.append(
                local(piece.startDate(), zone) + QStringLiteral(" – ") + local(*piece.endDate(), zone));
    return texts;
}

// All cases are cut in one call, in an order that jumps back and forth over
// more offset changes than one call keeps track of at a time, so a day is never
// taken from the offset of another stretch.
void expectCutsTogether(const QList<CutCase>& cases, const QTimeZone& zone)
{
    QList<CalendarEventItem> items;
    for (const CutCase& c : cases)
        items.append(task(c.start, c.end));
    const auto pieces = splitMultiDayItems(items, { 7, 0 }, { 22, 0 }, zone);
    for (qsizetype k = 0; k < cases.size(); ++k)
        EXPECT_EQ(piecesOf(pieces, items[k].id(), zone), cases[k].pieces) << cases[k].name;
}

TEST(DailyPiecesTest, DaysAreTheZonesOwnAcrossMidnightsAndClockChanges)
{
    expectCutsTogether(
        {
            { "CrossesMidnightIntoTheSpringChange", at(2026, 3, 28, 21, 0), at(2026, 3, 29, 9, 0),
                { "2026-03-28 21:00 – 2026-03-28 22:00", "2026-03-29 07:00 – 2026-03-29 09:00" } },
            { "LastMinuteOfAWinterDay", at(2026, 1, 10, 23, 0), at(2026, 1, 10, 23, 59),
                { "2026-01-10 23:00 – 2026-01-10 23:59" } },
            { "StaysInTheNightOfTheSpringChange", at(2026, 3, 29, 0, 30), at(2026, 3, 29, 4, 0),
                { "2026-03-29 00:30 – 2026-03-29 04:00" } },
            { "SummerBeforeMidnightToAfterIt", at(2025, 7, 1, 23, 30), at(2025, 7, 2, 0, 30),
                { "2025-07-01 23:30 – 2025-07-02 00:00", "2025-07-02 00:00 – 2025-07-02 00:30" } },
            { "EndsOnTheMidnightAfterTheAutumnChange", at(2026, 10, 25, 9, 0), at(2026, 10, 26, 0, 0),
                { "2026-10-25 09:00 – 2026-10-25 22:00" } },
            { "CrossesTheNightOfTheAutumnChange", at(2026, 10, 24, 20, 0), at(2026, 10, 25, 8, 0),
                { "2026-10-24 20:00 – 2026-10-24 22:00", "2026-10-25 07:00 – 2026-10-25 08:00" } },
            { "LateEveningIntoTheNextSpringChange", at(2027, 3, 27, 22, 30), at(2027, 3, 28, 6, 30),
                { "2027-03-27 22:30 – 2027-03-28 00:00", "2027-03-28 00:00 – 2027-03-28 06:30" } },
            { "BackInWinterAfterTheOthers", at(2026, 2, 3, 21, 0), at(2026, 2, 4, 8, 0),
                { "2026-02-03 21:00 – 2026-02-03 22:00", "2026-02-04 07:00 – 2026-02-04 08:00" } },
        },
        berlin);
}

TEST(DailyPiecesTest, AnHourRepeatedAcrossMidnightBelongsToTheDayItShows)
{
    // São Paulo's clocks went back from midnight to 23:00 on 18 February 2018,
    // so 23:30 came twice on the 17th: once before midnight, once after it.
    const QTimeZone saoPaulo("America/Sao_Paulo");
    ASSERT_TRUE(saoPaulo.isValid());
    const auto utc = [](int day, int hour, int minute) {
        return QDateTime(QDate(2018, 2, day), QTime(hour, minute), Qt::UTC);
    };
    expectCutsTogether(
        {
            { "InsideTheRepeatedHour", utc(18, 1, 30), utc(18, 2, 30),
                { "2018-02-17 23:30 – 2018-02-17 23:30" } },
            { "FromTheRepeatedHourIntoTheNextDay", utc(18, 2, 30), utc(18, 4, 0),
                { "2018-02-17 23:30 – 2018-02-18 00:00", "2018-02-18 00:00 – 2018-02-18 01:00" } },
        },
        saoPaulo);
}

TEST(PeriodItemsTest, NightsRunFromMidnightToWakeAndFromBedToTheDaysEnd)
{
    const VisibleRange day { at(2026, 3, 10, 0, 0), at(2026, 3, 11, 0, 0) };
    const auto nights = sleepItems(day, { 7, 0 }, { 22, 0 }, berlin);
    // The day starting at the range's end counts too.
    ASSERT_EQ(nights.size(), 4);
    EXPECT_EQ(local(nights[0].startDate()), "2026-03-10 00:00");
    EXPECT_EQ(local(*nights[0].endDate()), "2026-03-10 07:00");
    EXPECT_EQ(local(nights[1].startDate()), "2026-03-10 22:00");
    EXPECT_EQ(nights[1].endDate()->toTimeZone(berlin).time(), QTime(23, 59, 59));
    EXPECT_EQ(nights[0].typeLabel(), "Sleep");
    // A night owl who goes to bed after midnight gets the morning block only.
    EXPECT_EQ(sleepItems(day, { 9, 0 }, { 1, 0 }, berlin).size(), 2);
}

TEST(PeriodItemsTest, UnavailableBlocksShowOnTheirWeekdaysOrEveryDay)
{
    const VisibleRange week { at(2026, 3, 2, 0, 0), at(2026, 3, 9, 0, 0) };
    const HabitUnavailableBlock mondays { QUuid::createUuid(), {}, QStringLiteral("12:00"),
        QStringLiteral("13:00"), { 1 } };
    const HabitUnavailableBlock daily { QUuid::createUuid(), QStringLiteral("Gym"), QStringLiteral("18:00"),
        QStringLiteral("19:00"), {} };
    const HabitUnavailableBlock broken { QUuid::createUuid(), {}, QStringLiteral("noon"),
        QStringLiteral("13:00"), {} };
    const auto items = unavailableItems({ mondays, daily, broken }, week, berlin);
    // Mondays 2 and 9 March (the range's end day counts), and eight days of the gym.
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items[0].title(), "Unavailable");
    EXPECT_EQ(local(items[1].startDate()), "2026-03-09 12:00");
    EXPECT_EQ(items[2].title(), "Gym");
    EXPECT_EQ(items[2].typeLabel(), "Unavailable");
}

struct FilterCase
{
    const char* name;
    std::optional<QUuid> category;
    QList<QUuid> tags;
    bool passes;
};

const QUuid work = QUuid::createUuid();
const QUuid home = QUuid::createUuid();
const QUuid urgent = QUuid::createUuid();
const QUuid later = QUuid::createUuid();

class FilterTest : public testing::TestWithParam<FilterCase>
{ };

TEST_P(FilterTest, HidesWhatIsSwitchedOff)
{
    const FilterCase& c = GetParam();
    CalendarFilterSelection filter = CalendarFilterSelection::everything();
    filter.hiddenCategoryIds = { work };
    filter.hiddenTagIds = { urgent };
    const auto item = CalendarEventItem::goal({ QUuid::createUuid(), {}, at(2026, 3, 2, 9, 0), std::nullopt,
        Qt::red, c.category, c.tags, false, false, QUuid::createUuid() });
    EXPECT_EQ(filter.passes(item), c.passes);
}

INSTANTIATE_TEST_SUITE_P(Rules, FilterTest,
    testing::Values(FilterCase { "Plain", std::nullopt, {}, true },
        FilterCase { "ShownCategory", home, {}, true },
        FilterCase { "HiddenCategoryWithShownTag", work, { later }, false },
        FilterCase { "ShownCategoryWithHiddenTag", home, { later, urgent }, false },
        FilterCase { "NoCategoryShownTag", std::nullopt, { later }, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterTest, PeriodsPassWhateverIsHidden)
{
    CalendarFilterSelection filter;
    filter.hiddenCategoryIds = { work };
    EXPECT_TRUE(filter.passes(CalendarEventItem::sleepBlock({ QUuid::createUuid(), QStringLiteral("Sleep"),
        at(2026, 3, 2, 0, 0), at(2026, 3, 2, 7, 0), Qt::gray })));
}

TEST(SortTest, HandPlacedItemsComeFirstAndEqualsKeepTheirOrder)
{
    auto autoMorning = CalendarEventItem::task({ QUuid::createUuid(), QStringLiteral("auto"),
        at(2026, 3, 2, 8, 0), std::nullopt, Qt::blue, std::nullopt, {}, false, true, QUuid::createUuid() });
    const auto evening = task(at(2026, 3, 2, 17, 0), std::nullopt, QStringLiteral("evening"));
    const auto first = task(at(2026, 3, 2, 12, 0), std::nullopt, QStringLiteral("first"));
    const auto second = task(at(2026, 3, 2, 12, 0), std::nullopt, QStringLiteral("second"));
    QList<CalendarEventItem> items { autoMorning, evening, first, second };
    sortCalendarItems(items);
    QStringList titles;
    for (const auto& item : items)
        titles.append(item.title());
    EXPECT_EQ(titles, QStringList({ "first", "second", "evening", "auto" }));
}

struct StatusCase
{
    const char* name;
    std::optional<QString> status;
    const char* label;
};

class StatusLabelTest : public testing::TestWithParam<StatusCase>
{ };

TEST_P(StatusLabelTest, ReadsAsWords)
{
    EXPECT_EQ(statusLabel(GetParam().status), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Statuses, StatusLabelTest,
    testing::Values(StatusCase { "Absent", std::nullopt, "None" },
        StatusCase { "TodoInCapitals", QStringLiteral("TODO"), "Not Started" },
        StatusCase { "NotStarted", QStringLiteral("not_started"), "Not Started" },
        StatusCase { "InProgressInCapitals", QStringLiteral("IN_PROGRESS"), "In Progress" },
        StatusCase { "StrayUnderscores", QStringLiteral("_in__review_"), "In Review" },
        StatusCase { "Empty", QString(), "" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
