#include "CalendarScreenTest.h"

#include "Veyrune/Theme/TextStyle.h"

#include "Support/DesktopLocale.h"

// The calendar screen's day and week grids, driven like a user: where they
// open, how their blocks and bands look, their painted parts for a screen
// reader and the keyboard over them.
namespace {

// The day and week grids open with the hour before now at the top on a
// period that holds today, eight o'clock on any other; the hour's label shows
// whole at the top, not cut in half by the edge. Paging keeps the hours where
// the user left them.
TEST_F(CalendarScreenTest, TheGridsOpenOnTheHourBeforeNowOnTodayAndOnEightElsewhere)
{
    const auto labelTopOf = [this](const QString& label) {
        for (const PaintedMark& mark : static_cast<const PaintedMarks&>(screen->timeGrid()).paintedMarks())
            if (mark.name == label)
                return mark.rect.top();
        return -1;
    };
    const auto scrolled = [this] {
        return Ui::find<QScrollArea>(*screen, QStringLiteral("calendarTimeGridScroll"))
            ->verticalScrollBar()
            ->value();
    };
    const auto labelOf = [](int hour) {
        return QStringLiteral("%1 %2").arg(hour % 12 ? hour % 12 : 12).arg(hour < 12 ? "AM" : "PM");
    };
    const auto expectTopHour = [&](int hour, const char* where) {
        // The grid opens on its hour a moment after it shows; the checks below say what is wrong.
        [[maybe_unused]] const bool opened = QTest::qWaitFor([&] {
            const int label = labelTopOf(labelOf(hour));
            return hour == 0 ? scrolled() == 0 : label >= scrolled() && label - scrolled() < 30;
        });
        const int top = scrolled();
        if (hour == 0) {
            EXPECT_EQ(top, 0) << where;
            return;
        }
        const int label = labelTopOf(labelOf(hour));
        ASSERT_GE(label, 0) << where;
        EXPECT_GE(label, top) << where << ": the label starts inside the view";
        EXPECT_LT(label - top, screen->timeGrid().hourHeight() / 2) << where << ": at its top";
    };
    for (const CalendarViewMode mode : { CalendarViewMode::day, CalendarViewMode::week }) {
        SCOPED_TRACE(int(mode));
        Clock::setNow(now());
        open(mode);
        expectTopHour(8, "today at 09:30");
        screen->state().showNext();
        Ui::settle();
        expectTopHour(8, "the next period, the hours left as they were");
        screen->state().showPrevious();
        Ui::settle();
        expectTopHour(8, "and back");
        screen.reset();
        Clock::setNow(now().addSecs(4 * 3600 + 40 * 60));
        showScreen(mode);
        expectTopHour(13, "today at 14:10");
        screen.reset();
        Clock::setNow(QDateTime(now().date(), QTime(0, 20), now().timeZone()));
        showScreen(mode);
        expectTopHour(0, "today at 00:20");
        screen.reset();
    }
    Clock::setNow(now());
}

TEST_F(CalendarScreenTest, TheWeekShowsOverlapsSideBySideAndTheNightsBehind)
{
    open(CalendarViewMode::week);
    const auto* review = block(QStringLiteral("Design review"));
    const auto* dentist = block(QStringLiteral("Dentist"));
    const auto* lunch = block(QStringLiteral("Team lunch"));
    ASSERT_TRUE(review && dentist && lunch);
    EXPECT_DOUBLE_EQ(review->rect.top(), 10 * 80.0) << "a week's hours are 80 points, a day's 60";
    EXPECT_DOUBLE_EQ(review->rect.height(), 1.5 * 80.0);
    EXPECT_GE(screen->timeGrid().height(), 24 * 80) << "the whole night still scrolls into view";
    EXPECT_NEAR(review->rect.width(), dentist->rect.width(), 0.01);
    EXPECT_LT(review->rect.right(), dentist->rect.left());
    EXPECT_GT(lunch->rect.width(), review->rect.width() * 1.5);
    EXPECT_TRUE(block(QStringLiteral("Sleep")));
    // The three-day task stands in its three days.
    int conference = 0;
    for (const auto& b : screen->timeGrid().blocks())
        conference += b.item.title() == u"Conference";
    EXPECT_EQ(conference, 3);
    // The step due on Wednesday and the habit sit in the all-day row.
    QStringList allDay;
    for (const auto& chip : screen->allDayRow().chips())
        allDay.append(chip.item.displayTitle());
    EXPECT_TRUE(allDay.contains(QStringLiteral("Due: Outline")));
    EXPECT_TRUE(allDay.contains(QStringLiteral("Walk (1x/day)")));
    QStringList rowWords;
    for (const PaintedMark& mark : screen->allDayRow().paintedMarks())
        rowWords.append(mark.name);
    EXPECT_TRUE(rowWords.contains("All Day")) << "the row says what it holds";
    const int withItems = screen->allDayRow().sizeHint().height();

    // A week with nothing all-day (before every item and habit) has no all-day row.
    screen->state().setSelectedDate(berlin(2, 10).addYears(-3));
    Ui::settle();
    EXPECT_TRUE(screen->allDayRow().chips().isEmpty());
    rowWords.clear();
    for (const PaintedMark& mark : screen->allDayRow().paintedMarks())
        rowWords.append(mark.name);
    EXPECT_FALSE(rowWords.contains("All Day"));
    EXPECT_LT(screen->allDayRow().sizeHint().height(), withItems) << "and takes no room";
}

// The week washes today's column in the theme's colour, and a drag's slot
// too; the day marks a drag's slot in a faint blue whatever the theme.
TEST_F(CalendarScreenTest, TheWeekTintsTodayAndTheDragSlotInTheThemesColour)
{
    const auto near = [](const QColor& seen, const QColor& meant) {
        return std::abs(seen.red() - meant.red()) <= 2 && std::abs(seen.green() - meant.green()) <= 2
            && std::abs(seen.blue() - meant.blue()) <= 2;
    };
    ui.theme().setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
    open(CalendarViewMode::week);
    TimeGridView& grid = screen->timeGrid();
    const QColor base = grid.palette().color(QPalette::Base);
    const qsizetype today = grid.columns().days.indexOf(berlin(2, 10).date());
    ASSERT_GE(today, 0);
    // Late in the afternoon, where today holds no item.
    const QPoint free(int(grid.columns().left(today) + grid.columns().columnWidth() / 2), int(16.5 * 80));
    const QColor teal = ColorNames::colorFromName(QStringLiteral("teal"));
    EXPECT_TRUE(near(Ui::render(grid).pixelColor(free), ReadableColor::blend(base, teal, 0.05)));
    ui.theme().setTheme(VeyruneTheme::Forest, ThemeManager::Write::PublishOnly);
    const QColor green = ColorNames::colorFromName(QStringLiteral("green"));
    EXPECT_TRUE(near(Ui::render(grid).pixelColor(free), ReadableColor::blend(base, green, 0.05)))
        << "the wash follows the theme";

    const auto slotColour = [&](CalendarViewMode mode, int day) {
        screen.reset();
        showScreen(mode);
        TimeGridView& shown = screen->timeGrid();
        // Dragged over 17:00 of the day, in from outside the program.
        auto payload = DraggableCalendarEvent::fromItem(block(QStringLiteral("Team lunch"))->item);
        std::unique_ptr<QMimeData> data(payload.toMimeData());
        const double left = shown.columns().left(shown.columns().days.indexOf(berlin(day, 10).date()));
        const QPointF at(left + 20, 17 * shown.hourHeight() + 5);
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&shown, &enter);
        const QColor seen = Ui::render(shown).pixelColor((at + QPointF(10, 3)).toPoint());
        QDragLeaveEvent leave;
        QApplication::sendEvent(&shown, &leave);
        return std::pair { seen, shown.palette().color(QPalette::Base) };
    };
    const auto [weekSlot, weekBase] = slotColour(CalendarViewMode::week, 7);
    EXPECT_TRUE(near(weekSlot, ReadableColor::blend(weekBase, green, 0.2))) << "the theme's colour on a week";
    const auto [daySlot, dayBase] = slotColour(CalendarViewMode::day, 2);
    EXPECT_TRUE(
        near(daySlot, ReadableColor::blend(dayBase, ColorNames::colorFromName(QStringLiteral("blue")), 0.1)))
        << "a faint blue on a day";
}

// A week outlines each of its days, the first and the last on their outer
// sides too; a day's hours are lines across it alone.
TEST_F(CalendarScreenTest, TheWeekOutlinesEveryDayAndTheDayOnlyItsHours)
{
    const auto drawn = [](TimeGridView& grid, double x) {
        // Late in the afternoon, where no item of the days looked at lies.
        const QPoint at(int(std::round(x)), int(16.5 * grid.hourHeight()));
        return Ui::render(grid).pixelColor(at) != grid.palette().color(QPalette::Base);
    };
    open(CalendarViewMode::week);
    TimeGridView& week = screen->timeGrid();
    const GridColumns& days = week.columns();
    ASSERT_EQ(days.days.size(), 7);
    for (const qsizetype edge : { qsizetype(0), qsizetype(3), qsizetype(7) }) {
        SCOPED_TRACE(edge);
        EXPECT_TRUE(drawn(week, days.left(edge)));
    }
    EXPECT_FALSE(drawn(week, days.left(4) + days.columnWidth() / 2)) << "nothing inside a day";
    screen.reset();
    showScreen(CalendarViewMode::day);
    EXPECT_FALSE(drawn(screen->timeGrid(), GridColumns::gutter)) << "no line down a day";
}

// A week's days share the width beside the hours to its right edge, a day's
// keeps 8 clear on its right; the grid's lines are the secondary ink at a
// fifth, one pixel on a plain screen and half a point, one device pixel, on a
// dense one, in the light scheme and the dark.
TEST_F(CalendarScreenTest, TheWeeksDaysRunToTheEdgeAndTheGridLinesAreHalfAPointOfFaintInk)
{
    open(CalendarViewMode::week);
    TimeGridView& week = screen->timeGrid();
    EXPECT_DOUBLE_EQ(week.columns().columnWidth(), (week.width() - 68.0) / 7);
    for (const bool dark : { false, true }) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QPalette palette = week.palette();
        palette.setColor(QPalette::Base, dark ? QColor(30, 30, 30) : QColor(255, 255, 255));
        palette.setColor(QPalette::WindowText, dark ? QColor(235, 235, 235) : QColor(20, 20, 20));
        week.setPalette(palette);
        const QColor secondary = TextStyle::color(TextStyle::Color::Secondary, week.palette());
        const QColor line = ReadableColor::blend(
            palette.color(QPalette::Base), QColor(secondary.rgb()), secondary.alphaF() * 0.2);
        // Late in the afternoon, inside the fifth day, where no item lies.
        const double x = week.columns().left(4) + week.columns().columnWidth() / 2;
        const double y = 17 * week.hourHeight();
        for (const qreal ratio : { 1.0, 2.0 }) {
            SCOPED_TRACE(ratio);
            const QImage painted = Ui::render(week, ratio);
            const QPoint on = QPointF(x * ratio, y * ratio).toPoint();
            EXPECT_EQ(painted.pixelColor(on).rgb(), line.rgb());
            EXPECT_EQ(painted.pixelColor(on + QPoint(0, 1)).rgb(), palette.color(QPalette::Base).rgb());
            EXPECT_EQ(painted.pixelColor(on - QPoint(0, 1)).rgb(), palette.color(QPalette::Base).rgb());
            // The last day's outer side stands inside the grid's right edge.
            EXPECT_EQ(painted.pixelColor(painted.width() - 1, on.y() + 8).rgb(), line.rgb());
        }
        EXPECT_GE(ReadableColor::contrast(line, palette.color(QPalette::Base)), 1.1);
    }
    screen.reset();
    showScreen(CalendarViewMode::day);
    TimeGridView& day = screen->timeGrid();
    EXPECT_DOUBLE_EQ(day.columns().columnWidth(), day.width() - 76.0);
}

// A day's sleep lies over the items it crosses, veiling them, while a
// week's lies under them.
TEST_F(CalendarScreenTest, ADaysSleepVeilsTheItemsItCrossesAndAWeeksLiesUnderThem)
{
    fixture = CalendarFixture::fill(ui.context());
    fixture.review->setStartDate(berlin(2, 1));
    fixture.review->setTargetDate(berlin(2, 2));
    ASSERT_TRUE(ui.context().save().ok());
    for (const CalendarViewMode mode : { CalendarViewMode::day, CalendarViewMode::week }) {
        SCOPED_TRACE(mode == CalendarViewMode::day ? "day" : "week");
        screen.reset();
        showScreen(mode);
        const TimeGridView::Block* review = block(QStringLiteral("Design review"));
        ASSERT_TRUE(review);
        const QPoint inside = (review->rect.bottomRight() - QPointF(6, 6)).toPoint();
        const auto& blocks = screen->timeGrid().blocks();
        ASSERT_TRUE(std::any_of(blocks.cbegin(), blocks.cend(), [&](const TimeGridView::Block& each) {
            return each.item.isPeriod() && each.rect.contains(inside);
        })) << "the night covers the item";
        const QColor seen = Ui::render(screen->timeGrid()).pixelColor(inside);
        const QColor card = review->face.fill;
        const bool bare = std::abs(seen.red() - card.red()) <= 2 && std::abs(seen.green() - card.green()) <= 2
            && std::abs(seen.blue() - card.blue()) <= 2;
        EXPECT_EQ(bare, mode == CalendarViewMode::week);
    }
}

// What a block shows is made when it is laid out and kept across layouts:
// its colours must follow the palette, its title the width and the record.
TEST_F(CalendarScreenTest, BlocksShowTheirColoursAndTitleAndFollowThePaletteWidthAndRecord)
{
    open(CalendarViewMode::week);
    // Both items of today are still to come: their cards are their colour at 60 %.
    const auto washed = [](const QColor& color, const QColor& base) {
        return QColor::fromRgbF(color.redF() * 0.6f + base.redF() * 0.4f,
            color.greenF() * 0.6f + base.greenF() * 0.4f, color.blueF() * 0.6f + base.blueF() * 0.4f);
    };
    const auto near = [](const QColor& seen, const QColor& meant) {
        return std::abs(seen.red() - meant.red()) <= 2 && std::abs(seen.green() - meant.green()) <= 2
            && std::abs(seen.blue() - meant.blue()) <= 2;
    };
    // Pixels of the title's line brighter than the card (light ink) or darker (dark ink).
    const auto inkIn = [](const QImage& painted, const QRectF& rect, bool light) {
        const QColor card = painted.pixelColor((rect.bottomRight() - QPointF(6, 6)).toPoint());
        int count = 0;
        for (int x = int(rect.left()) + 8; x < int(rect.right()) - 4; ++x)
            for (int y = int(rect.top()) + 3; y < int(rect.top()) + 14; ++y) {
                const int lightness = painted.pixelColor(x, y).lightness();
                count += light ? lightness > card.lightness() + 60 : lightness < card.lightness() - 60;
            }
        return count;
    };
    TimeGridView& grid = screen->timeGrid();
    const auto look = [&](const QString& title) {
        const TimeGridView::Block* shown = block(title);
        const QImage painted = Ui::render(grid);
        return std::tuple { shown->rect, shown->item.color(),
            painted.pixelColor(QPoint(int(std::ceil(shown->rect.left())), int(shown->rect.center().y()))),
            painted.pixelColor((shown->rect.bottomRight() - QPointF(6, 6)).toPoint()), painted };
    };

    auto [rect, color, edge, body, painted] = look(QStringLiteral("Design review"));
    const QColor lightBase = grid.palette().color(QPalette::Base);
    EXPECT_TRUE(near(edge, color)) << "today's item is outlined in its colour";
    EXPECT_TRUE(near(body, washed(color, lightBase))) << "the card is its colour washed over the base";
    EXPECT_GT(inkIn(painted, rect, false), 10) << "a dark title on a light card";
    const auto [lunchRect, lunchColor, lunchEdge, lunchBody, unused] = look(QStringLiteral("Team lunch"));
    EXPECT_TRUE(near(lunchEdge, lunchColor)) << "another colour is another card";
    EXPECT_FALSE(near(lunchEdge, color));

    QPalette dark = grid.palette();
    dark.setColor(QPalette::Base, QColor(0x1c, 0x1c, 0x1e));
    dark.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf7));
    screen->setPalette(dark);
    std::tie(rect, color, edge, body, painted) = look(QStringLiteral("Design review"));
    EXPECT_TRUE(near(body, washed(color, dark.color(QPalette::Base)))) << "washed over the new base";
    EXPECT_GT(inkIn(painted, rect, true), 10) << "a light title on a dark card";

    EXPECT_EQ(block(QStringLiteral("Team lunch"))->face.title.text(), u"Team lunch");
    screen->resize(400, 700);
    Ui::settle();
    const QString narrow = block(QStringLiteral("Team lunch"))->face.title.text();
    EXPECT_TRUE(narrow.endsWith(QChar(0x2026)) && narrow.startsWith(u"T")) << narrow.toStdString();
    screen->resize(900, 700);
    Ui::settle();
    EXPECT_EQ(block(QStringLiteral("Team lunch"))->face.title.text(), u"Team lunch");

    fixture.lunch->setTitle(QStringLiteral("Lunch"));
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(block(QStringLiteral("Lunch"))); }));
    EXPECT_EQ(block(QStringLiteral("Lunch"))->face.title.text(), u"Lunch");
}

// A block fades once its item has started, and its outline says when and how
// it was placed: solid in its colour for an item of today (auto-scheduled or
// not), dashed for an auto-scheduled one of another day, none otherwise.
TEST_F(CalendarScreenTest, BlocksFadeOnceStartedAndAreOutlinedOnTodayOrDashedWhenAutoScheduled)
{
    using Edge = CalendarPainter::Face::Edge;
    struct Case
    {
        const char* title;
        int hoursLater; // how far the clock is moved from this morning
        bool faded;
        Edge edge;
    };
    const Case cases[] {
        { "Design review", 0, false, Edge::solid },
        { "Design review", 2, true, Edge::solid },
        { "Write chapter", 0, false, Edge::dashed },
        { "Write chapter", 24, true, Edge::solid },
        { "Write chapter", 48, true, Edge::dashed },
        { "Conference", 0, false, Edge::none },
    };
    fixture = CalendarFixture::fill(ui.context());
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.title) + " +" + std::to_string(each.hoursLater) + "h");
        Clock::setNow(now().addSecs(qint64(each.hoursLater) * 3600));
        showScreen(CalendarViewMode::week);
        screen->state().setSelectedDate(berlin(2, 10));
        Ui::settle();
        const TimeGridView::Block* shown = block(QString::fromLatin1(each.title));
        ASSERT_TRUE(shown);
        const QColor base = screen->timeGrid().palette().color(QPalette::Base);
        const double alpha = each.faded ? 0.3 : 0.6;
        const QColor color = shown->item.color();
        const QColor meant = QColor::fromRgbF(color.redF() * alpha + base.redF() * (1 - alpha),
            color.greenF() * alpha + base.greenF() * (1 - alpha),
            color.blueF() * alpha + base.blueF() * (1 - alpha));
        EXPECT_NEAR(shown->face.fill.red(), meant.red(), 2);
        EXPECT_NEAR(shown->face.fill.green(), meant.green(), 2);
        EXPECT_NEAR(shown->face.fill.blue(), meant.blue(), 2);
        EXPECT_EQ(shown->face.edge, each.edge);
        screen.reset();
    }
    Clock::setNow(now());
}

// The screen stands on the background chosen for the calendar's right panel,
// following it as it changes; the hour grid keeps its own sheet.
TEST_F(CalendarScreenTest, TheScreenWearsTheRightPanelsBackground)
{
    using Write = ThemeManager::Write;
    const BackgroundImagePanel panel = BackgroundImagePanel::CalendarRightPanel;
    const QColor blue(0x20, 0x40, 0x80);
    ui.theme().setPanelBackgroundColors(panel, { { QStringLiteral("#204080"), 1.0 } }, Write::PublishOnly);
    ui.theme().setPanelBackgroundImageURL(panel, QStringLiteral("user/calendar_right.jpg"));
    QImage red(120, 80, QImage::Format_RGB32);
    red.fill(Qt::red);
    ui.images().serve(PanelLayers(ui.theme(), ui.backend().storage(), panel).pictureAddress(), red);
    open(CalendarViewMode::month);
    screen->resize(900, 1000);
    Ui::settle();
    const QPoint header(screen->width() / 2, 4);
    const MonthView& month = screen->monthView();
    const QPoint belowMonth = month.mapTo(
        screen.get(), QPoint(month.width() / 2, int(month.cells().constLast().rect.bottom()) + 12));
    ASSERT_LT(belowMonth.y(), screen->height()) << "room under the month's weeks";
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::pixel(*screen, belowMonth).green() < 0x30; }));
    for (const QPoint& spot : { header, belowMonth }) {
        EXPECT_NEAR(Ui::pixel(*screen, spot).red(), (0xFF + 0x20) / 2, 2)
            << "red at half opacity over the colour";
        EXPECT_NEAR(Ui::pixel(*screen, spot).blue(), 0x80 / 2, 2);
    }

    ui.theme().setPanelBackgroundImageURL(panel, std::nullopt);
    EXPECT_EQ(Ui::pixel(*screen, header), blue);
    EXPECT_EQ(Ui::pixel(*screen, belowMonth), blue);
    const QPoint inCell = screen->monthView().mapTo(
        screen.get(), screen->monthView().cells().constFirst().rect.center().toPoint());
    EXPECT_LT(std::abs(Ui::pixel(*screen, inCell).blue() - 0x80), 16) << "under the cells' faint wash";
    ui.theme().setPanelBackgroundColors(panel, {}, Write::PublishOnly);
    EXPECT_EQ(Ui::pixel(*screen, belowMonth), screen->palette().color(QPalette::Window))
        << "the theme's alone";

    ui.theme().setPanelBackgroundColors(panel, { { QStringLiteral("#204080"), 1.0 } }, Write::PublishOnly);
    window.calendarFilters().setViewMode(CalendarViewMode::week);
    Ui::settle();
    const TimeGridView& grid = screen->timeGrid();
    // Sunday at half past noon, where nothing stands.
    const QPoint sheet
        = grid.mapTo(screen.get(), QPoint(grid.width() - 30, int(12.5 * screen->timeGrid().hourHeight())));
    EXPECT_EQ(Ui::pixel(*screen, header), blue);
    EXPECT_EQ(Ui::pixel(*screen, sheet), grid.palette().color(QPalette::Base))
        << "the hours keep their sheet";
}

TEST_F(CalendarScreenTest, PaintedBlocksAndChipsAreAccessibleControls)
{
    // An American desktop: its 12-hour clock.
    const DesktopLocale desktop(DesktopLocale::american());
    open(CalendarViewMode::day);
    auto& grid = screen->timeGrid();
    QAccessibleInterface* gridFace = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_TRUE(gridFace);
    ASSERT_EQ(gridFace->childCount(), grid.blocks().size());
    QAccessibleInterface* review = nullptr;
    for (int i = 0; i < gridFace->childCount(); ++i)
        if (gridFace->child(i)->text(QAccessible::Name) == u"Design review, 10:00 AM - 11:30 AM")
            review = gridFace->child(i);
    ASSERT_TRUE(review);
    EXPECT_EQ(review->role(), QAccessible::Button);
    EXPECT_EQ(gridFace->indexOfChild(review),
        int(std::distance(grid.blocks().cbegin(),
            std::find_if(grid.blocks().cbegin(), grid.blocks().cend(),
                [](const auto& b) { return b.item.title() == u"Design review"; }))));
    review->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(grid.popover()); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(screen->findChild<CalendarItemDetail*>()); }));
    EXPECT_EQ(screen->findChild<CalendarItemDetail*>()->item().title(), "Design review");
    Ui::click(*screen->findChild<CalendarItemDetail*>(), QStringLiteral("itemDetailClose"));
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->findChild<CalendarItemDetail*>(); }));

    window.calendarFilters().setViewMode(CalendarViewMode::month);
    Ui::settle();
    QAccessibleInterface* monthFace = QAccessible::queryAccessibleInterface(&screen->monthView());
    ASSERT_EQ(
        monthFace->childCount(), screen->monthView().chips().size() + screen->monthView().cells().size());
    EXPECT_FALSE(monthFace->child(0)->text(QAccessible::Name).isEmpty());
}

// A screen reader hears each block's time beside its title, in the day and
// the week: a timed block its hours, a reminder's marker its moment.
TEST_F(CalendarScreenTest, EveryBlockTellsItsTime)
{
    // An American desktop: its 12-hour clock.
    const DesktopLocale desktop(DesktopLocale::american());
    fixture = CalendarFixture::fill(ui.context());
    const QString monday = QLocale().toString(QDate(2026, 3, 2), QLocale::LongFormat);
    struct Case
    {
        CalendarViewMode mode;
        QString title;
        QString told;
    };
    for (const Case& test : std::vector<Case> {
             { CalendarViewMode::day, QStringLiteral("Design review"),
                 QStringLiteral("Design review, 10:00 AM - 11:30 AM") },
             { CalendarViewMode::day, QStringLiteral("Call the bank"),
                 QStringLiteral("Call the bank, 3:00 PM") },
             { CalendarViewMode::week, QStringLiteral("Call the bank"),
                 QStringLiteral("Call the bank, 3:00 PM, ") + monday },
         }) {
        SCOPED_TRACE(test.told.toStdString());
        showScreen(test.mode);
        QAccessibleInterface* gridFace = QAccessible::queryAccessibleInterface(&screen->timeGrid());
        ASSERT_TRUE(gridFace);
        QStringList names;
        for (int i = 0; i < gridFace->childCount(); ++i)
            names.append(gridFace->child(i)->text(QAccessible::Name));
        const auto titled = std::find_if(names.cbegin(), names.cend(),
            [&](const QString& name) { return name.startsWith(test.title + u','); });
        ASSERT_NE(titled, names.cend()) << names.join(u'|').toStdString();
        EXPECT_EQ(*titled, test.told);
    }
}

// From the keyboard: Tab lands on the first block in view with the theme's
// ring round it, the arrows walk the blocks, Return opens one, and Alt with
// an arrow moves it as a drop there would, the focus staying on it.
TEST_F(CalendarScreenTest, TheKeyboardWalksOpensAndMovesTheBlocks)
{
    open(CalendarViewMode::day);
    auto& grid = screen->timeGrid();
    QApplication::setActiveWindow(screen.get());
    EXPECT_TRUE(grid.focusPolicy() & Qt::TabFocus);
    grid.setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(focusedBlockName().startsWith(u"Design review")) << focusedBlockName().toStdString();

    const QRectF ring = block(QStringLiteral("Design review"))->rect;
    const QImage shown = Ui::render(grid);
    const QColor drawn = shown.pixelColor(int(ring.left()) - 1, int(ring.center().y()));
    EXPECT_LT(ReadableColor::contrast(drawn, VeyruneStyle::focusRing(grid.palette())), 1.2)
        << drawn.name().toStdString();

    for (const auto& [key, expected] : std::vector<std::pair<Qt::Key, QString>> {
             { Qt::Key_Down, QStringLiteral("Dentist") }, { Qt::Key_Down, QStringLiteral("Team lunch") },
             { Qt::Key_Up, QStringLiteral("Dentist") }, { Qt::Key_Up, QStringLiteral("Design review") },
             { Qt::Key_Up, QStringLiteral("Design review") } }) {
        QTest::keyClick(&grid, key);
        EXPECT_TRUE(focusedBlockName().startsWith(expected)) << focusedBlockName().toStdString();
    }

    QTest::keyClick(&grid, Qt::Key_Return);
    pressPopoverRow();
    CalendarItemDetail* detail = nullptr;
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return bool((detail = screen->findChild<CalendarItemDetail*>()) && detail->isVisible()); }));
    EXPECT_EQ(detail->item().title(), "Design review");
    Ui::click(*detail, QStringLiteral("itemDetailClose"));
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->findChild<CalendarItemDetail*>(); }));

    QApplication::setActiveWindow(screen.get());
    grid.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Ui::waitUntil([&] { return fixture.review->startDate() == berlin(2, 10, 15); }));
    EXPECT_EQ(fixture.review->targetDate(), berlin(2, 11, 45)) << "the length stays";
    ASSERT_TRUE(Ui::waitUntil([&] {
        const auto* review = block(QStringLiteral("Design review"));
        return review && review->rect.top() == 10.25 * screen->timeGrid().hourHeight();
    }));
    EXPECT_TRUE(focusedBlockName().startsWith(u"Design review")) << "the moved block keeps the focus";
    QTest::keyClick(&grid, Qt::Key_Right, Qt::AltModifier);
    ASSERT_TRUE(Ui::waitUntil([&] { return fixture.review->startDate() == berlin(3, 10, 15); }));
}

TEST_F(CalendarScreenTest, TheHoursKeepTheirPlaceWhenTheDateChangesAndLabelMidnight)
{
    open(CalendarViewMode::week);
    auto* scroll = Ui::find<QScrollArea>(*screen, QStringLiteral("calendarTimeGridScroll"));
    ASSERT_TRUE(Ui::waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    // Scrolled as a person does (a page down on the bar), so that the opening
    // hour, set a moment after the screen shows, no longer applies however
    // late that moment comes on a busy machine.
    scroll->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    Ui::settle();
    const int scrolled = scroll->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    screen->state().setSelectedDate(berlin(2, 10).addDays(7));
    Ui::settle();
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled) << "a new week keeps the hours in view";

    QStringList labels;
    for (const PaintedMark& mark : static_cast<const PaintedMarks&>(screen->timeGrid()).paintedMarks())
        labels.append(mark.name);
    EXPECT_TRUE(labels.contains(QStringLiteral("12 AM"))) << "midnight has its label too";
}

} // namespace
