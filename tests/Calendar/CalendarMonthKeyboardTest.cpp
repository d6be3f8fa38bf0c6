#include "CalendarScreenTest.h"

#include "Support/XDisplay.h"

#include <QLocale>

// The month view from the keyboard alone, on an X display, heard as a screen
// reader hears it: Tab reaches it, the arrows walk its days and chips, the
// one the keyboard is on is ringed and named, and Return opens it.
namespace {

const QDate monday(2026, 3, 2);

class CalendarMonthKeyboardTest : public CalendarScreenTest
{
protected:
    void SetUp() override
    {
        if (!XDisplay::missing().isEmpty())
            GTEST_SKIP() << "The month is walked on an X display; " << XDisplay::missing().toStdString();
        open(CalendarViewMode::month);
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    QString focusedName() const { return focusedPartName(screen->monthView()); }

    // The chips of `day`, top to bottom.
    QList<MonthView::Chip> chipsOf(QDate day) const
    {
        QList<MonthView::Chip> chips;
        for (const MonthView::Chip& chip : screen->monthView().chips())
            if (chip.day == day)
                chips.append(chip);
        return chips;
    }

    static QString dayName(QDate day) { return QLocale().toString(day, QLocale::LongFormat); }
    static QString chipName(const MonthView::Chip& chip)
    {
        return chip.item.displayTitle() + QStringLiteral(", ") + dayName(chip.day);
    }
};

TEST_F(CalendarMonthKeyboardTest, TabReachesTheMonthAndTheArrowsWalkItsDaysAndChips)
{
    MonthView& month = screen->monthView();
    for (int press = 0; press < 40 && QApplication::focusWidget() != &month; ++press)
        QTest::keyClick(
            QApplication::focusWidget() ? QApplication::focusWidget() : screen.get(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &month) << "Tab never reaches the month";
    EXPECT_EQ(focusedName(), dayName(monday)) << "it enters on the selected day";

    const QList<MonthView::Chip> mondays = chipsOf(monday);
    ASSERT_GE(mondays.size(), 2);
    QTest::keyClick(&month, Qt::Key_Down);
    EXPECT_EQ(focusedName(), chipName(mondays[0]));
    QTest::keyClick(&month, Qt::Key_Down);
    EXPECT_EQ(focusedName(), chipName(mondays[1]));
    QTest::keyClick(&month, Qt::Key_Up);
    QTest::keyClick(&month, Qt::Key_Up);
    EXPECT_EQ(focusedName(), dayName(monday));
    // Up from a day's number: the last chip of the day above.
    const QDate weekBefore = monday.addDays(-7);
    const QList<MonthView::Chip> before = chipsOf(weekBefore);
    QTest::keyClick(&month, Qt::Key_Up);
    EXPECT_EQ(focusedName(), before.isEmpty() ? dayName(weekBefore) : chipName(before.last()));
    QTest::keyClick(&month, Qt::Key_Down);
    QTest::keyClick(&month, Qt::Key_Right);
    EXPECT_EQ(focusedName(), dayName(monday.addDays(1)));

    // The theme's ring stands round the day the keyboard is on.
    const auto cell = std::find_if(month.cells().cbegin(), month.cells().cend(),
        [](const MonthView::Cell& c) { return c.day == monday.addDays(1); });
    const QImage shown = Ui::render(month);
    const QColor drawn = shown.pixelColor(int(cell->rect.left()), int(cell->rect.center().y()));
    EXPECT_LT(ReadableColor::contrast(drawn, VeyruneStyle::focusRing(month.palette())), 1.2)
        << drawn.name().toStdString();
}

TEST_F(CalendarMonthKeyboardTest, ReturnOpensAChipsPopoverAndADay)
{
    MonthView& month = screen->monthView();
    month.setFocus(Qt::TabFocusReason);
    const QList<MonthView::Chip> mondays = chipsOf(monday);
    ASSERT_FALSE(mondays.isEmpty());
    QTest::keyClick(&month, Qt::Key_Down);
    EXPECT_EQ(focusedName(), chipName(mondays[0]));
    QTest::keyClick(&month, Qt::Key_Return);
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(month.popover()); }));
    EXPECT_EQ(month.popoverItemId(), mondays[0].item.id());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(Ui::waitUntil([&] { return !month.popover(); }));

    month.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&month, Qt::Key_Up);
    QTest::keyClick(&month, Qt::Key_Right);
    EXPECT_EQ(focusedName(), dayName(monday.addDays(1)));
    QTest::keyClick(&month, Qt::Key_Return);
    EXPECT_EQ(screen->state().viewMode(), CalendarViewMode::day);
    EXPECT_EQ(title(), QLocale().toString(monday.addDays(1), QStringLiteral("dddd, d MMMM yyyy")));
}

} // namespace
