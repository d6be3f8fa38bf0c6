#include "CalendarScreenTest.h"

#include "Support/DesktopLocale.h"

// Getting about the calendar screen, driven like a user: the mode and the
// period, the titles, taps on blocks and slots and the grid blocks' popovers.
namespace {

// The toolbar's picker chooses the mode in the window's state; the screen follows.
TEST_F(CalendarScreenTest, TheChosenModeSwitchesThePageAndThePeriod)
{
    open(CalendarViewMode::week);
    EXPECT_EQ(title(), "2 Mar 2026 - 8 Mar 2026") << "the week's first and seventh day";
    Ui::click(*screen, QStringLiteral("calendarPrevious"));
    EXPECT_EQ(title(), "23 Feb 2026 - 1 Mar 2026");
    Ui::click(*screen, QStringLiteral("calendarToday"));
    auto* pages = screen->findChild<QStackedWidget*>();
    window.calendarFilters().setViewMode(CalendarViewMode::month);
    EXPECT_EQ(screen->state().viewMode(), CalendarViewMode::month);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(title(), "March 2026");
    Ui::click(*screen, QStringLiteral("calendarNext"));
    EXPECT_EQ(title(), "April 2026");
    Ui::click(*screen, QStringLiteral("calendarToday"));
    window.calendarFilters().setViewMode(CalendarViewMode::year);
    EXPECT_EQ(title(), "2026");
    EXPECT_EQ(pages->currentIndex(), 2);
    window.calendarFilters().setViewMode(CalendarViewMode::day);
    EXPECT_EQ(title(), "Monday, 2 March 2026");
    Ui::click(*screen, QStringLiteral("calendarPrevious"));
    EXPECT_EQ(title(), "Sunday, 1 March 2026");
}

// A divider parts the header from the view in every mode.
TEST_F(CalendarScreenTest, ADividerStandsBetweenTheHeaderAndTheView)
{
    open(CalendarViewMode::week);
    auto* divider = Ui::find<QFrame>(*screen, "calendarHeaderDivider");
    auto* pages = screen->findChild<QStackedWidget*>();
    const QWidget* header = Ui::find(*screen, "calendarToday");
    for (CalendarViewMode mode :
        { CalendarViewMode::week, CalendarViewMode::month, CalendarViewMode::year, CalendarViewMode::day }) {
        window.calendarFilters().setViewMode(mode);
        Ui::settle();
        EXPECT_TRUE(divider->isVisible());
        const int below = header->mapTo(screen.get(), QPoint(0, header->height())).y();
        EXPECT_GE(divider->mapTo(screen.get(), QPoint()).y(), below);
        EXPECT_LE(divider->mapTo(screen.get(), QPoint(0, divider->height())).y(),
            pages->mapTo(screen.get(), QPoint()).y());
    }
}

// The month and year pages hide the hour grid and its all-day row: while either shows, those
// lay out none of the many items of its period; back on the week they show the week's again.
TEST_F(CalendarScreenTest, TheHiddenHourGridAndAllDayRowLayOutNothing)
{
    open(CalendarViewMode::week);
    const auto laidOut
        = [this] { return screen->timeGrid().blocks().size() + screen->allDayRow().chips().size(); };
    const qsizetype inTheWeek = laidOut();
    ASSERT_GT(screen->timeGrid().blocks().size(), 0);
    ASSERT_GT(screen->allDayRow().chips().size(), 0);
    for (const CalendarViewMode hidden : { CalendarViewMode::month, CalendarViewMode::year }) {
        window.calendarFilters().setViewMode(hidden);
        Ui::settle();
        // The year counts its items instead of building them (see YearMarks).
        if (hidden == CalendarViewMode::month)
            ASSERT_GT(screen->state().items().size(), 0);
        else
            ASSERT_FALSE(screen->state().yearMarks().days().isEmpty());
        EXPECT_EQ(screen->timeGrid().blocks().size(), 0);
        EXPECT_EQ(screen->allDayRow().chips().size(), 0);
        window.calendarFilters().setViewMode(CalendarViewMode::week);
        Ui::settle();
        EXPECT_EQ(laidOut(), inTheWeek);
    }
}

// While the year shows, a save (Quick Create's) brings its dot at once, from the
// store's count: no item of the year is built as for the other views.
TEST_F(CalendarScreenTest, AYearsDotsFollowASaveWithoutBuildingItsItems)
{
    open(CalendarViewMode::year);
    YearView& year = screen->yearView();
    const QDate day(2026, 11, 17);
    const auto kinds = [&year, day] {
        QStringList shown;
        for (const DayMarker& marker : year.markersOf(day))
            shown.append(marker.kind);
        return shown;
    };
    ASSERT_FALSE(kinds().contains(QStringLiteral("task")));
    const int before = screen->state().yearMarks().countOn(day);
    auto* call
        = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Call the bank"), std::nullopt);
    call->setStartDate(LocalCalendar::at(day, QTime(0, 30), QTimeZone("Europe/Berlin")));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(kinds().value(0), u"task") << "the day's first item";
    EXPECT_EQ(screen->state().yearMarks().countOn(day), before + 1);
    EXPECT_TRUE(screen->state().items().isEmpty());
}

// The day's and the week's titles are the locale's full and medium dates, in
// its order of day, month and year.
TEST_F(CalendarScreenTest, TheTitlesWriteDatesAsTheLocaleDoes)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    open(CalendarViewMode::week);
    const QString week = title();
    window.calendarFilters().setViewMode(CalendarViewMode::day);
    const QString day = title();
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(week, "Mar 1, 2026 - Mar 7, 2026") << "a week of this locale starts on Sunday";
    EXPECT_EQ(day, "Monday, March 2, 2026");
}

TEST_F(CalendarScreenTest, TappingABlockSelectsItsItemAndAnEmptySlotAsksToCreate)
{
    // An American desktop: its 12-hour clock.
    const DesktopLocale desktop(DesktopLocale::american());
    open(CalendarViewMode::day);
    QSignalSpy create(screen.get(), &CalendarScreen::quickCreateRequested);
    auto& grid = screen->timeGrid();
    const auto* review = block(QStringLiteral("Design review"));
    ASSERT_TRUE(review);
    Ui::click(grid, review->rect.center().toPoint());
    pressPopoverRow();
    CalendarItemDetail* detail = nullptr;
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return bool((detail = screen->findChild<CalendarItemDetail*>()) && detail->isVisible()); }));
    EXPECT_EQ(Ui::find<QLabel>(*detail, QStringLiteral("itemDetailKind"))->text(), "Task");
    EXPECT_EQ(Ui::find<QLabel>(*detail, QStringLiteral("itemDetail:Start"))->text(), "Mar 2, 2026, 10:00 AM");
    EXPECT_EQ(Ui::find<QLabel>(*detail, QStringLiteral("itemDetail:Status"))->text(), "Not Started");
    EXPECT_FALSE(window.selection(ItemKind::task));
    Ui::click(*detail, QStringLiteral("itemDetailEdit"));
    EXPECT_EQ(window.selection(ItemKind::task), fixture.review->localId());
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->findChild<CalendarItemDetail*>(); }));
    Ui::click(grid, QPoint(int(GridColumns::gutter + 20), int(16.6 * screen->timeGrid().hourHeight())));
    ASSERT_EQ(create.size(), 1);
    EXPECT_EQ(
        create[0][0].toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(16, 30), QTimeZone("Europe/Berlin")));
}

TEST_F(CalendarScreenTest, ASavedMoveRedrawsTheGridOnTheNextTurn)
{
    open(CalendarViewMode::day);
    fixture.review->setStartDate(QDateTime(QDate(2026, 3, 2), QTime(14, 0), QTimeZone("Europe/Berlin")));
    fixture.review->setTargetDate(QDateTime(QDate(2026, 3, 2), QTime(15, 0), QTimeZone("Europe/Berlin")));
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(Ui::waitUntil([&] {
        const auto* review = block(QStringLiteral("Design review"));
        return review && review->rect.top() == 14 * 60.0;
    }));
}

// A block on the grids names its item in a popover first, as a month chip
// does; only the popover's row opens the detail. A timed block's popover
// closes itself after five untouched seconds, a reminder's stays open.
TEST_F(CalendarScreenTest, AGridBlocksPopoverNamesTheItemAndOnlyATimedOneClosesItself)
{
    open(CalendarViewMode::day);
    TimeGridView& grid = screen->timeGrid();
    Ui::click(grid, block(QStringLiteral("Design review"))->rect.center().toPoint());
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(grid.popover()); }));
    EXPECT_EQ(Ui::find<QLabel>(*grid.popover(), QStringLiteral("popoverTitle"))->text(), "Design review");
    EXPECT_FALSE(screen->findChild<CalendarItemDetail*>()) << "the tap alone opens no detail";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !grid.popover(); }, TimeGridView::PopoverCloseMs + 3000));
    EXPECT_FALSE(screen->findChild<CalendarItemDetail*>());

    Ui::click(grid, block(QStringLiteral("Call the bank"))->rect.center().toPoint());
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(grid.popover()); }));
    EXPECT_EQ(Ui::find<QLabel>(*grid.popover(), QStringLiteral("popoverTitle"))->text(), "Call the bank");
    QTest::qWait(TimeGridView::PopoverCloseMs + 1000);
    ASSERT_TRUE(grid.popover()) << "a reminder's popover waits for the user";
    Ui::click(*grid.popover(), QStringLiteral("popoverRow"));
    CalendarItemDetail* detail = nullptr;
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return bool((detail = screen->findChild<CalendarItemDetail*>()) && detail->isVisible()); }));
    EXPECT_EQ(detail->item().title(), "Call the bank");
    EXPECT_FALSE(grid.popover());
    Ui::click(*detail, QStringLiteral("itemDetailClose"));
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->findChild<CalendarItemDetail*>(); }));
}

// A reminder's marker only opens its popover: a right-click, the menu key
// and a pull that would drag a block do nothing to it.
TEST_F(CalendarScreenTest, AReminderMarkerOffersNoMenuAndNoDrag)
{
    open(CalendarViewMode::day);
    TimeGridView& grid = screen->timeGrid();
    QSignalSpy menus(&grid, &TimeGridView::menuRequested);
    bool dragged = false;
    grid.setDragRunner([&](QDrag&) { dragged = true; });
    const auto rightClick = [&](const QString& title) {
        const QPoint at = block(title)->rect.center().toPoint();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid.mapToGlobal(at));
        QApplication::sendEvent(&grid, &menu);
    };

    const QRectF marker = block(QStringLiteral("Call the bank"))->rect;
    rightClick(QStringLiteral("Call the bank"));
    EXPECT_EQ(menus.count(), 0);
    pull(marker.center(), QPointF(0, 20));
    release(marker.center() + QPointF(0, 20));
    EXPECT_FALSE(dragged);

    rightClick(QStringLiteral("Design review"));
    EXPECT_EQ(menus.count(), 1) << "a timed block keeps its menu";

    // The keyboard may not move what the pointer may not drag.
    QSignalSpy drops(&grid, &TimeGridView::dropped);
    QApplication::setActiveWindow(screen.get());
    grid.setFocus(Qt::TabFocusReason);
    for (int step = 0; step < grid.blocks().size() && !focusedBlockName().startsWith(u"Call the bank");
         ++step)
        QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_TRUE(focusedBlockName().startsWith(u"Call the bank")) << focusedBlockName().toStdString();
    for (const Qt::Key key : { Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left })
        QTest::keyClick(&grid, key, Qt::AltModifier);
    EXPECT_EQ(drops.count(), 0) << "Alt with an arrow moved the reminder";
}

} // namespace
