#include "CalendarScreenTest.h"

#include "Veyrune/Calendar/State/MonthGrid.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QLocale>

// The calendar screen's month and year views, driven like a user: the chips,
// their marks and popovers, and opening a day or a month.
namespace {

// Whether the chip's mark shows `shade`: a dot is filled with it through its
// middle, a step's checklist symbol somewhere in its strokes.
namespace {

// Whether the chip's mark shows `shade` over `ground`: a dot is filled with it
// through its middle; a step's checklist symbol, whose thin strokes are
// smoothed into the cell, covers some pixel at least half with it.
bool showsMark(const QImage& painted, const MonthView::Chip& chip, const QColor& shade, const QColor& ground,
    qreal ratio)
{
    const QPointF middle(chip.rect.left() + 6, chip.rect.center().y());
    if (!chip.item.isStep())
        return painted.pixelColor((middle * ratio).toPoint()).rgb() == shade.rgb();
    const std::array<int, 3> to { shade.red(), shade.green(), shade.blue() };
    const std::array<int, 3> from { ground.red(), ground.green(), ground.blue() };
    const auto covered = [&](const QColor& pixel) {
        const std::array<int, 3> seen { pixel.red(), pixel.green(), pixel.blue() };
        std::size_t widest = 0;
        for (std::size_t c = 1; c < 3; ++c)
            if (std::abs(to[c] - from[c]) > std::abs(to[widest] - from[widest]))
                widest = c;
        if (to[widest] == from[widest])
            return false;
        const double share = double(seen[widest] - from[widest]) / (to[widest] - from[widest]);
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(from[c] + share * (to[c] - from[c]) - seen[c]) > 24)
                return false;
        return share >= 0.5;
    };
    const QRect pixels = QRectF((middle - QPointF(4, 4)) * ratio, QSizeF(8, 8) * ratio).toAlignedRect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (covered(painted.pixelColor(x, y)))
                return true;
    return false;
}

} // namespace

TEST_F(CalendarScreenTest, MonthChipsShowTheirMarkInTheItemsColourAndTheirTitle)
{
    open(CalendarViewMode::month);
    MonthView& month = screen->monthView();
    const QImage painted = Ui::render(month);
    int checked = 0;
    for (const MonthView::Chip& chip : month.chips()) {
        if (chip.item.isAutoScheduled())
            continue;
        // The item's hue, in the shade that stands out from the day's cell.
        const QColor shown
            = ReadableColor::markOn(chip.item.color(), CalendarPainter::cellGround(month.palette()));
        EXPECT_TRUE(showsMark(painted, chip, shown, CalendarPainter::cellGround(month.palette()), 1))
            << chip.item.title().toStdString();
        EXPECT_EQ(chip.face.title.text(), chip.item.displayTitle());
        ++checked;
    }
    EXPECT_GT(checked, 20);
    // Each chip stands 4 inside its day and its mark, 4 points square, 4 inside the chip; the first
    // column's days start on a whole point.
    int inFirstColumn = 0;
    for (const PaintedMark& mark : month.paintedMarks()) {
        if (mark.kind != PaintedMark::Kind::mark || mark.rect.left() >= month.cells()[1].rect.left())
            continue;
        EXPECT_EQ(mark.rect.size(), QSize(4, 4)) << mark.name.toStdString();
        EXPECT_EQ(mark.rect.left(), 8);
        ++inFirstColumn;
    }
    EXPECT_GT(inFirstColumn, 0);
}

// A day's all-day items stand as rows 12 in from the gutter and the right
// edge, each its caption line with 3 above and below and 4 between rows; a
// week's as chips of their caption-2 line with 2 above and below, 1 apart.
TEST_F(CalendarScreenTest, TheAllDayItemsStandAsTheDaysRowsOrTheWeeksChips)
{
    fixture = CalendarFixture::fill(ui.context());
    auto* trip = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Trip"), std::nullopt);
    trip->setStartDate(berlin(2, 0));
    ASSERT_TRUE(ui.context().save().ok());
    const struct
    {
        const char* name;
        CalendarViewMode mode;
        TextStyle::Size words;
        double padding;
        double gap;
        double side;
        double top;
    } cases[] = {
        { "day", CalendarViewMode::day, TextStyle::Size::Caption, 6, 4, 12, 6 },
        { "week", CalendarViewMode::week, TextStyle::Size::Caption2, 4, 1, 2, 64 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showScreen(c.mode);
        const AllDayHeader& row = screen->allDayRow();
        QList<QRectF> monday;
        for (const AllDayHeader::Chip& chip : row.chips())
            if (chip.day == berlin(2, 0).date())
                monday.append(chip.rect);
        ASSERT_GE(monday.size(), 2);
        const double line = QFontMetricsF(TextStyle::font(c.words, row.font())).height();
        const GridColumns& columns = screen->timeGrid().columns();
        const qsizetype column
            = c.mode == CalendarViewMode::day ? 0 : columns.days.indexOf(berlin(2, 0).date());
        EXPECT_DOUBLE_EQ(monday[0].height(), line + c.padding);
        EXPECT_DOUBLE_EQ(monday[0].top(), c.top);
        EXPECT_DOUBLE_EQ(monday[1].top() - monday[0].bottom(), c.gap);
        EXPECT_DOUBLE_EQ(monday[0].left() - columns.left(column), c.side);
        EXPECT_NEAR(columns.left(column) + columns.columnWidth() - monday[0].right(), c.side, 0.01);
    }
}

// A week's all-day chip leads with its mark, 5 points square, 3 inside the
// chip; the first day's chips start on a whole point, their rows on none.
TEST_F(CalendarScreenTest, AWeeksAllDayChipsLeadWithTheirSmallMark)
{
    open(CalendarViewMode::week);
    const AllDayHeader& row = screen->allDayRow();
    ASSERT_FALSE(row.chips().isEmpty());
    const QDate firstDay = row.chips().first().day;
    QList<int> firstDayLefts;
    for (const AllDayHeader::Chip& chip : row.chips()) {
        if (chip.day == firstDay)
            firstDayLefts.append(qRound(chip.rect.left()));
    }
    int marks = 0;
    for (const PaintedMark& mark : row.paintedMarks()) {
        if (mark.kind != PaintedMark::Kind::mark || !firstDayLefts.contains(mark.rect.left() - 3))
            continue;
        EXPECT_EQ(mark.rect.width(), 5) << mark.name.toStdString();
        EXPECT_LE(mark.rect.height(), 6) << mark.name.toStdString();
        ++marks;
    }
    EXPECT_GT(marks, 0) << "no mark 3 inside a chip of the first day";
}

// The month's chips set their titles at nine points to the body's thirteen
// and tell an auto-scheduled item by a half-filled, dashed dot; a week's
// all-day chips keep the caption-2 size and fill every item's dot alike.
TEST_F(CalendarScreenTest, MonthAndWeekChipsEachKeepTheirOwnTitleSizeAndDot)
{
    fixture = CalendarFixture::fill(ui.context());
    auto* retreat
        = ui.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Retreat"), std::nullopt);
    retreat->setStartDate(berlin(2, 0));
    retreat->setIsAutoScheduled(true);
    ASSERT_TRUE(ui.context().save().ok());

    showScreen(CalendarViewMode::week);
    AllDayHeader& row = screen->allDayRow();
    const QImage painted = Ui::render(row);
    EXPECT_EQ(row.chipTitleFont().pointSizeF(),
        TextStyle::font(TextStyle::Size::Caption2, row.font()).pointSizeF());
    int weekDots = 0;
    for (const AllDayHeader::Chip& chip : row.chips()) {
        if (chip.item.isStep() || !chip.item.isAutoScheduled())
            continue;
        const QPoint middle = QPointF(chip.rect.left() + 5.5, chip.rect.center().y()).toPoint();
        EXPECT_EQ(painted.pixelColor(middle).rgb(), chip.face.color.rgb()) << chip.item.title().toStdString();
        ++weekDots;
    }
    EXPECT_GT(weekDots, 0);

    showScreen(CalendarViewMode::month);
    MonthView& month = screen->monthView();
    const QImage monthPainted = Ui::render(month);
    EXPECT_EQ(month.chipTitleFont().pointSizeF(), TextStyle::smallest(month.font()).pointSizeF());
    int monthDots = 0;
    for (const MonthView::Chip& chip : month.chips()) {
        if (chip.item.isStep() || !chip.item.isAutoScheduled())
            continue;
        const QPoint middle = QPointF(chip.rect.left() + 6, chip.rect.center().y()).toPoint();
        EXPECT_NE(monthPainted.pixelColor(middle).rgb(), chip.face.color.rgb())
            << chip.item.title().toStdString();
        ++monthDots;
    }
    EXPECT_GT(monthDots, 0);
}

// A day of many items makes its week far taller than a screen: every chip
// still stands over the cells under it, in a whole paint, in a paint of a strip
// across the week or inside one day, at a denser pixel ratio and in a new
// palette.
TEST_F(CalendarScreenTest, ChipsOfATallWeekStandOverItsCells)
{
    fixture = CalendarFixture::fill(ui.context());
    const QTimeZone berlin("Europe/Berlin");
    // Made last first, so that the day's order is the month's own doing.
    for (int i = 59; i >= 0; --i) {
        auto* errand = ui.context().create<LocalTask>(
            QUuid::createUuid(), QStringLiteral("Errand %1").arg(i), std::nullopt);
        const QDateTime start = LocalCalendar::at(QDate(2026, 3, 11), QTime(7, 0).addSecs(i * 600), berlin);
        errand->setStartDate(start);
        errand->setTargetDate(start.addSecs(1800));
    }
    ASSERT_TRUE(ui.context().save().ok());
    showScreen(CalendarViewMode::month);
    MonthView& month = screen->monthView();
    ASSERT_GT(month.height(), 1000);
    QStringList errands;
    for (const MonthView::Chip& chip : month.chips())
        if (chip.item.title().startsWith(u"Errand"))
            errands.append(chip.item.title());
    ASSERT_EQ(errands.size(), 60);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(errands[i], QStringLiteral("Errand %1").arg(i));
    // The chips whose mark lies in `area` and does not show in the item's hue shaded for the cell.
    const auto unmarked = [&](const QImage& painted, const QRect& area, qreal ratio) {
        QStringList wrong;
        const QColor ground = CalendarPainter::cellGround(month.palette());
        for (const MonthView::Chip& chip : month.chips()) {
            const QPoint mark = QPointF(chip.rect.left() + 6, chip.rect.center().y()).toPoint();
            if (chip.item.isAutoScheduled() || !area.contains(mark))
                continue;
            if (!showsMark(painted, chip, ReadableColor::markOn(chip.item.color(), ground), ground, ratio))
                wrong.append(chip.item.displayTitle());
        }
        return wrong;
    };
    EXPECT_EQ(unmarked(Ui::render(month), month.rect(), 1), QStringList());
    EXPECT_EQ(unmarked(Ui::render(month, 2), month.rect(), 2), QStringList());

    const QRect strip(0, month.height() / 2 - 37, month.width(), 203);
    QImage part(month.size(), QImage::Format_ARGB32_Premultiplied);
    part.fill(Qt::transparent);
    month.render(&part, strip.topLeft(), QRegion(strip));
    EXPECT_GE(std::count_if(month.chips().cbegin(), month.chips().cend(),
                  [&](const MonthView::Chip& chip) { return strip.contains(chip.rect.toAlignedRect()); }),
        10);
    EXPECT_EQ(unmarked(part, strip, 1), QStringList());
    // A strip inside one day's cell, as when a single chip is repainted.
    const auto busyDay = std::find_if(month.cells().cbegin(), month.cells().cend(),
        [](const MonthView::Cell& cell) { return cell.day == QDate(2026, 3, 11); });
    const QRect inDay = busyDay->rect.toAlignedRect().adjusted(3, 300, -3, -300);
    part.fill(Qt::transparent);
    month.render(&part, inDay.topLeft(), QRegion(inDay));
    EXPECT_EQ(unmarked(part, inDay, 1), QStringList());

    QPalette dark = month.palette();
    dark.setColor(QPalette::Window, QColor(0x1c, 0x1c, 0x1e));
    dark.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf7));
    month.setPalette(dark);
    EXPECT_EQ(unmarked(Ui::render(month), month.rect(), 1), QStringList()) << "shaded for the dark cell";
}

// A day more crowded than a cell shows its first chips in the day's order and counts the rest,
// in its painted words and its name; the count opens the day, where all of them stand.
TEST_F(CalendarScreenTest, ACrowdedDayCountsWhatItsChipsLeaveOut)
{
    fixture = CalendarFixture::fill(ui.context());
    const QTimeZone berlin("Europe/Berlin");
    const int crowd = monthChipsPerDay + 25;
    for (int i = crowd - 1; i >= 0; --i) {
        auto* errand = ui.context().create<LocalTask>(
            QUuid::createUuid(), QStringLiteral("Errand %1").arg(i, 3, 10, QLatin1Char('0')), std::nullopt);
        // Late in the day, after the fixture's own items of the day.
        const QDateTime start = LocalCalendar::at(QDate(2026, 3, 12), QTime(22, 0).addSecs(i * 10), berlin);
        errand->setStartDate(start);
        errand->setTargetDate(start.addSecs(1800));
    }
    ASSERT_TRUE(ui.context().save().ok());
    showScreen(CalendarViewMode::month);
    MonthView& month = screen->monthView();
    const auto cell = std::find_if(month.cells().cbegin(), month.cells().cend(),
        [](const MonthView::Cell& c) { return c.day == QDate(2026, 3, 12); });
    ASSERT_NE(cell, month.cells().cend());
    QStringList errands;
    qsizetype chips = 0;
    for (const MonthView::Chip& chip : month.chips()) {
        if (chip.day != cell->day)
            continue;
        ++chips;
        if (chip.item.title().startsWith(u"Errand"))
            errands.append(chip.item.title());
    }
    EXPECT_EQ(chips, monthChipsPerDay);
    ASSERT_FALSE(errands.isEmpty());
    for (qsizetype i = 0; i < errands.size(); ++i)
        EXPECT_EQ(errands[i], QStringLiteral("Errand %1").arg(i, 3, 10, QLatin1Char('0')));
    const int more = cell->more;
    EXPECT_EQ(more, crowd - errands.size());
    const QString words = QStringLiteral("+%1 more").arg(more);
    const QList<PaintedMark> marks = month.paintedMarks();
    EXPECT_TRUE(
        std::any_of(marks.cbegin(), marks.cend(), [&](const PaintedMark& m) { return m.name == words; }));
    const int part = int(month.chips().size() + (cell - month.cells().cbegin()));
    EXPECT_TRUE(month.partName(part).endsWith(words)) << month.partName(part).toStdString();

    Ui::click(month, cell->moreRect.center().toPoint());
    EXPECT_EQ(screen->state().viewMode(), CalendarViewMode::day);
    EXPECT_EQ(title(), "Thursday, 12 March 2026");
}

TEST_F(CalendarScreenTest, TheMonthOpensADayAndTheYearOpensAMonth)
{
    open(CalendarViewMode::month);
    auto& month = screen->monthView();
    EXPECT_EQ(month.cells().size(), 42);
    QStringList mondayChips;
    for (const auto& chip : month.chips())
        if (chip.rect.intersects(month.cells()[0].rect) || chip.item.startDate().date() == QDate(2026, 3, 2))
            mondayChips.append(chip.item.displayTitle());
    EXPECT_TRUE(mondayChips.contains(QStringLiteral("Design review")));
    EXPECT_FALSE(mondayChips.contains(QStringLiteral("Sleep")));
    const auto cell = std::find_if(month.cells().cbegin(), month.cells().cend(),
        [](const MonthView::Cell& c) { return c.day == QDate(2026, 3, 11); });
    Ui::click(month, QPoint(int(cell->rect.right()) - 4, int(cell->rect.bottom()) - 4));
    EXPECT_EQ(screen->state().viewMode(), CalendarViewMode::day);
    EXPECT_EQ(title(), "Wednesday, 11 March 2026");

    window.calendarFilters().setViewMode(CalendarViewMode::year);
    Ui::settle();
    auto& year = screen->yearView();
    ASSERT_EQ(year.cards().size(), 12);
    // Cards stand 16 apart in a row and 20 from row to row, each month 12 inside its card.
    EXPECT_NEAR(year.cards()[1].rect.left() - year.cards()[0].rect.right(), 16, 1e-6);
    const auto rowEdge = [&year](int first, bool bottom) {
        double edge = bottom ? year.cards()[first].rect.bottom() : year.cards()[first].rect.top();
        for (int m = first; m < first + 3; ++m)
            edge = bottom ? std::max(edge, year.cards()[m].rect.bottom())
                          : std::min(edge, year.cards()[m].rect.top());
        return edge;
    };
    EXPECT_NEAR(rowEdge(3, false) - rowEdge(0, true), 20, 1e-6);
    const QList<PaintedMark> yearMarks = year.paintedMarks();
    const auto january = std::find_if(yearMarks.cbegin(), yearMarks.cend(),
        [](const PaintedMark& mark) { return mark.name == QLocale().monthName(1); });
    ASSERT_NE(january, yearMarks.cend());
    EXPECT_EQ(january->rect.topLeft(), (year.cards()[0].rect.topLeft() + QPointF(12, 12)).toPoint());
    const auto markers = year.markersOf(QDate(2026, 3, 2));
    ASSERT_FALSE(markers.isEmpty());
    EXPECT_LE(markers.size(), 3);
    Ui::click(year, year.cards()[5].rect.center().toPoint());
    EXPECT_EQ(screen->state().viewMode(), CalendarViewMode::month);
    EXPECT_EQ(title(), "June 2026");
}

// The year's cards are as high as their weeks need, whatever the window's
// height, and a window too short for the year scrolls it.
TEST_F(CalendarScreenTest, TheYearsCardsAreAsHighAsTheirWeeksAndThePageScrolls)
{
    open(CalendarViewMode::year);
    YearView& year = screen->yearView();
    ASSERT_EQ(year.cards().size(), 12);
    const auto weeksOf = [&](const YearView::Card& card) {
        return int(monthGridDays(card.month, screen->state().firstDayOfWeek()).size() / 7);
    };
    // Where each card stands down the page and how high it is (a scroll bar
    // coming or going only narrows or widens them).
    const auto rects = [&year] {
        QList<std::pair<double, double>> all;
        for (const YearView::Card& card : year.cards())
            all.append({ card.rect.top(), card.rect.height() });
        return all;
    };
    const YearView::Card& january = year.cards()[0];
    double lowest = 0;
    for (const YearView::Card& card : year.cards()) {
        // A week more is a row of days 20 high, 2 under the one above.
        EXPECT_NEAR(card.rect.height() - january.rect.height(), (weeksOf(card) - weeksOf(january)) * 22, 1e-6)
            << card.month.toString().toStdString();
        // A card shorter than its neighbours stands in the middle of their row.
        const YearView::Card& rowFirst = year.cards()[card.month.month() - 1 - (card.month.month() - 1) % 3];
        double top = rowFirst.rect.top(), bottom = rowFirst.rect.bottom();
        for (int m = 0; m < 3; ++m) {
            top = std::min(top, year.cards()[rowFirst.month.month() - 1 + m].rect.top());
            bottom = std::max(bottom, year.cards()[rowFirst.month.month() - 1 + m].rect.bottom());
        }
        EXPECT_NEAR(card.rect.center().y(), (top + bottom) / 2, 1e-6) << card.month.toString().toStdString();
        lowest = std::max(lowest, card.rect.bottom());
    }
    // Under the name, 8 apart: the weekday letters, then the weeks of days 20 high and 2 apart.
    const QList<PaintedMark> marks = year.paintedMarks();
    const auto markOf = [&marks, &january](const QString& name, int after) {
        int seen = 0;
        for (const PaintedMark& mark : marks)
            if (mark.name == name && january.rect.contains(QRectF(mark.rect)) && seen++ == after)
                return mark.rect;
        return QRect();
    };
    const QRect name = markOf(QLocale().monthName(1), 0);
    const QDate firstShown = monthGridDays(january.month, screen->state().firstDayOfWeek()).first();
    // The second week's days, the first whose every day is the card's own.
    const QRect secondWeek = markOf(QString::number(firstShown.addDays(7).day()), 0);
    const QRect weekLater = markOf(QString::number(firstShown.addDays(14).day()), 0);
    const QRect letter
        = markOf(QLocale().dayName(int(screen->state().firstDayOfWeek()), QLocale::ShortFormat).left(1), 0);
    ASSERT_FALSE(name.isNull());
    ASSERT_FALSE(letter.isNull());
    ASSERT_FALSE(secondWeek.isNull());
    ASSERT_FALSE(weekLater.isNull());
    const auto under
        = [](const QRect& above, const QRect& below) { return below.y() - (above.y() + above.height()); };
    EXPECT_NEAR(under(name, letter), 8, 1);
    // A day's number, 12 high over its dots' row, stands 1.5 inside its 20.
    EXPECT_NEAR(under(letter, secondWeek) - 22, 8 + 1.5, 1.5);
    EXPECT_NEAR(weekLater.top() - secondWeek.top(), 22, 1);
    EXPECT_NEAR(january.rect.bottom() - 12 - (secondWeek.top() + (weeksOf(january) - 2) * 22), 18.5, 1.5);

    const QList<std::pair<double, double>> shown = rects();
    screen->resize(900, 1500);
    Ui::settle();
    EXPECT_EQ(rects(), shown) << "the cards keep their height in a taller window";
    EXPECT_NEAR(year.minimumHeight(), lowest + 16, 1) << "the year asks for the room its cards take";
    QWidget* around = year.parentWidget();
    while (around && !qobject_cast<QScrollArea*>(around))
        around = around->parentWidget();
    auto* page = qobject_cast<QScrollArea*>(around);
    ASSERT_TRUE(page);
    screen->resize(900, 400);
    Ui::settle();
    EXPECT_EQ(rects(), shown) << "and in a shorter one";
    EXPECT_GT(page->verticalScrollBar()->maximum(), 0);
}

// A year's card sets its neighbouring months' days faint, as disabled words
// are, its own at 4.5:1, and names the current month in the desktop's accent,
// not in its link colour, in the light scheme and the dark.
TEST_F(CalendarScreenTest, AYearsCardDimsItsNeighboursDaysAndNamesTheCurrentMonthInTheAccent)
{
    open(CalendarViewMode::year);
    YearView& year = screen->yearView();
    const QLocale locale;
    for (const bool dark : { false, true }) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QPalette palette = year.palette();
        palette.setColor(QPalette::Base, dark ? QColor(30, 30, 30) : QColor(255, 255, 255));
        palette.setColor(QPalette::WindowText, dark ? QColor(235, 235, 235) : QColor(20, 20, 20));
        palette.setColor(QPalette::Highlight, dark ? QColor(60, 200, 60) : QColor(0, 110, 0));
        palette.setColor(QPalette::Link, QColor(220, 0, 0));
        year.setPalette(palette);
        const QImage painted = Ui::render(year);
        const QColor base = palette.color(QPalette::Base);
        const auto strongest = [&](const QRect& rect) {
            double most = 1;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    most = std::max(most, ReadableColor::contrast(painted.pixelColor(x, y), base));
            return most;
        };
        // A card's marks: its name, its weekday letters, then its own days in
        // order; the neighbouring months' days, faint on purpose, stand beside
        // its first and last day in their rows.
        int outside = 0, inside = 0, cards = 0;
        const PaintedMark* previous = nullptr;
        const auto faintBeside = [&](const QRect& from, const QRect& to) {
            const QRect between(from.right() + 2, to.top(), to.left() - from.right() - 4, to.height());
            if (between.width() < 8)
                return;
            EXPECT_LT(strongest(between), 1.8) << between.x() << "," << between.y();
            EXPECT_GT(strongest(between), 1.05) << "the neighbours' days are drawn";
            ++outside;
        };
        for (const PaintedMark& mark : year.paintedMarks()) {
            if (mark.kind != PaintedMark::Kind::text)
                continue;
            if (cards < 12 && mark.name == locale.monthName(cards + 1, QLocale::LongFormat)) {
                if (previous) {
                    const QRectF card = year.cards()[cards - 1].rect;
                    faintBeside(previous->rect,
                        QRect(int(card.right()) - 3, previous->rect.top(), 1, previous->rect.height()));
                }
                const QDate month = year.cards()[cards++].month;
                previous = nullptr;
                if (month.year() != Clock::now().date().year()
                    || month.month() != Clock::now().date().month())
                    continue;
                bool accent = false, link = false;
                for (int y = mark.rect.top(); y <= mark.rect.bottom(); ++y)
                    for (int x = mark.rect.left(); x <= mark.rect.right(); ++x) {
                        const QColor pixel = painted.pixelColor(x, y);
                        accent |= pixel.green() > pixel.red() + 40;
                        link |= pixel.red() > pixel.green() + 60;
                    }
                EXPECT_TRUE(accent) << mark.name.toStdString();
                EXPECT_FALSE(link) << mark.name.toStdString();
                continue;
            }
            if (!mark.name.front().isDigit())
                continue;
            EXPECT_GE(strongest(mark.rect), 4.5) << mark.name.toStdString();
            ++inside;
            if (mark.name == QStringLiteral("1")) {
                const QRectF card = year.cards()[cards - 1].rect;
                faintBeside(QRect(int(card.left()) + 2, mark.rect.top(), 1, mark.rect.height()), mark.rect);
            }
            previous = &mark;
        }
        EXPECT_EQ(cards, 12);
        EXPECT_GT(outside, 10);
        EXPECT_GT(inside, 300);
    }
}

// A chip names its item in a popover first; only the popover's row opens
// the detail. Escape, and five untouched seconds, only close it.
TEST_F(CalendarScreenTest, AMonthChipsPopoverNamesTheItemAndItsRowOpensTheDetail)
{
    open(CalendarViewMode::month);
    auto& month = screen->monthView();
    const auto chipOf = [&month](const QString& title) {
        return *std::find_if(month.chips().cbegin(), month.chips().cend(),
            [&title](const MonthView::Chip& chip) { return chip.item.title() == title; });
    };
    const MonthView::Chip review = chipOf(QStringLiteral("Design review"));
    Ui::click(month, review.rect.center().toPoint());
    Ui::settle();
    ASSERT_TRUE(month.popover());
    EXPECT_EQ(month.popoverItemId(), review.item.id());
    EXPECT_EQ(Ui::find<QLabel>(*month.popover(), QStringLiteral("popoverTitle"))->text(), "Design review");
    EXPECT_FALSE(screen->findChild<CalendarItemDetail*>());
    EXPECT_EQ(screen->state().viewMode(), CalendarViewMode::month);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Ui::settle();
    EXPECT_FALSE(month.popover());
    EXPECT_FALSE(screen->findChild<CalendarItemDetail*>());

    // The keyboard's way: a screen reader's press on the chip, then Return on the row.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&month);
    const int index = int(std::distance(month.chips().cbegin(),
        std::find_if(month.chips().cbegin(), month.chips().cend(),
            [&review](const MonthView::Chip& chip) { return chip.item.id() == review.item.id(); })));
    face->child(index)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Ui::settle();
    ASSERT_TRUE(month.popover());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    CalendarItemDetail* detail = nullptr;
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return bool((detail = screen->findChild<CalendarItemDetail*>()) && detail->isVisible()); }));
    EXPECT_EQ(detail->item().title(), "Design review");
    EXPECT_FALSE(month.popover());
    Ui::click(*detail, QStringLiteral("itemDetailClose"));
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->findChild<CalendarItemDetail*>(); }));

    Ui::click(month, review.rect.center().toPoint());
    ASSERT_TRUE(month.popover());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !month.popover(); }, MonthView::PopoverCloseMs + 3000));
    EXPECT_FALSE(screen->findChild<CalendarItemDetail*>());
}

} // namespace
