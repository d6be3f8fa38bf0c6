#include "CalendarScreenTest.h"

// Holidays on the calendar screen: in the all-day row, the month and the year.
namespace {

// Holidays as a test chooses them: one on Tuesday 3 March.
class OneHoliday final : public HolidaySource
{
public:
    QList<CalendarEventItem> holidaysOn(QDate day) override
    {
        if (day != QDate(2026, 3, 3))
            return {};
        return { CalendarEventItem::holiday({ QUuid::createUuid(), QStringLiteral("Founders' Day"),
            QDateTime(day, QTime(0, 0), QTimeZone("Europe/Berlin")), QStringLiteral("XX"), {} }) };
    }
};

TEST_F(CalendarScreenTest, HolidaysStandInTheAllDayRowTheMonthAndTheYear)
{
    open(CalendarViewMode::week);
    OneHoliday holidays;
    screen->state().setHolidaySource(holidays);
    Ui::settle();
    const auto& chips = screen->allDayRow().chips();
    const auto founders = std::find_if(chips.cbegin(), chips.cend(),
        [](const AllDayHeader::Chip& chip) { return chip.item.title() == u"Founders' Day"; });
    ASSERT_NE(founders, chips.cend());
    EXPECT_EQ(founders->item.typeLabel(), "Holiday");
    window.calendarFilters().setViewMode(CalendarViewMode::month);
    Ui::settle();
    const auto& monthChips = screen->monthView().chips();
    EXPECT_TRUE(std::any_of(monthChips.cbegin(), monthChips.cend(),
        [](const MonthView::Chip& chip) { return chip.item.title() == u"Founders' Day"; }));
    window.calendarFilters().setViewMode(CalendarViewMode::year);
    Ui::settle();
    const auto markers = screen->yearView().markersOf(QDate(2026, 3, 3));
    EXPECT_TRUE(std::any_of(
        markers.cbegin(), markers.cend(), [](const DayMarker& m) { return m.kind == u"holiday"; }));
}

// A week's column lists its all-day items in the calendar's order and its
// holidays after them, under the day's title; a day has no title of its own.
TEST_F(CalendarScreenTest, AWeekColumnListsItsHolidaysLastAndADayHasNoDayTitle)
{
    open(CalendarViewMode::week);
    OneHoliday holidays;
    screen->state().setHolidaySource(holidays);
    Ui::settle();
    QStringList tuesday;
    for (const AllDayHeader::Chip& chip : screen->allDayRow().chips())
        if (chip.day == QDate(2026, 3, 3))
            tuesday.append(chip.item.displayTitle());
    ASSERT_GE(tuesday.size(), 2);
    EXPECT_EQ(tuesday.last(), QStringLiteral("Founders' Day"));
    const auto words = [this] {
        QStringList shown;
        for (const PaintedMark& mark : screen->allDayRow().paintedMarks())
            shown.append(mark.name);
        return shown;
    };
    const QString weekday = QLocale().dayName(Qt::Tuesday, QLocale::ShortFormat);
    EXPECT_TRUE(words().contains(weekday));

    window.calendarFilters().setViewMode(CalendarViewMode::day);
    screen->state().setSelectedDate(berlin(3, 10));
    Ui::settle();
    EXPECT_TRUE(words().contains(QStringLiteral("Founders' Day")));
    EXPECT_FALSE(words().contains(weekday));
    EXPECT_FALSE(words().contains(QStringLiteral("3")));

    // A step's row shows its checklist beside the bar.
    screen->state().setSelectedDate(berlin(4, 10));
    Ui::settle();
    EXPECT_TRUE(words().contains(QStringLiteral("Due: Outline")));
    EXPECT_TRUE(words().contains(QStringLiteral("checklist")));
}

TEST_F(CalendarScreenTest, APickedHolidayIsFoundWithItsTexts)
{
    open(CalendarViewMode::week);
    QSignalSpy picked(screen.get(), &CalendarScreen::holidayPicked);
    OneHoliday founders;
    screen->state().setHolidaySource(founders);
    Ui::settle();
    const QList<AllDayHeader::Chip> chips = screen->allDayRow().chips();
    const auto chip = std::find_if(chips.cbegin(), chips.cend(),
        [](const AllDayHeader::Chip& each) { return each.item.title() == u"Founders' Day"; });
    ASSERT_NE(chip, chips.cend());
    Ui::click(screen->allDayRow(), chip->rect.center().toPoint());
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.first().at(0).toUuid(), chip->item.id());
    EXPECT_EQ(picked.first().at(1).toDate(), QDate(2026, 3, 3));

    // The program's source finds a day's holiday again by the id it gave it.
    HolidayPreferencesManager preferences(ui.defaults());
    ServiceHolidays holidays(preferences);
    const QList<CalendarEventItem> july = holidays.holidaysOn(QDate(2026, 7, 4));
    ASSERT_EQ(july.size(), 1);
    const std::optional<EnrichedHoliday> found = holidays.find(july.first().id(), QDate(2026, 7, 4));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->holiday.name, QStringLiteral("Independence Day"));
    EXPECT_TRUE(found->historicalInfo);
    EXPECT_FALSE(holidays.find(july.first().id(), QDate(2026, 7, 5)));
}

} // namespace
