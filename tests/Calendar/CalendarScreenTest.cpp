#include "CalendarFixture.h"

#include "Support/NoSpecialDays.h"
#include "Support/StoreFile.h"
#include "Support/UiTest.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Calendar/ItemDetail/CalendarItemDetail.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Calendar/Views/AllDayHeader.h"
#include "Veyrune/Calendar/Views/CalendarScreen.h"
#include "Veyrune/Calendar/Views/MonthView.h"
#include "Veyrune/Calendar/Views/RescheduleSheet.h"
#include "Veyrune/Calendar/Views/ServiceHolidays.h"
#include "Veyrune/Calendar/Views/TimeGridView.h"
#include "Veyrune/Calendar/Views/YearView.h"
#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/MainWindow/Sidebar/CalendarFilterPanel.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/MainWindow/State/SpecialDays.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/Widgets/SplitBlockModal.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/ColorWell.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/PanelLayers.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/TintedChip.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <array>

// The calendar screen on real widgets, driven like a user.
namespace {

class CalendarScreenTest : public UiTest
{
protected:
    void open(CalendarViewMode mode)
    {
        fixture = CalendarFixture::fill(ui.context());
        showScreen(mode);
    }

    // The screen over what the store holds now.
    void showScreen(CalendarViewMode mode)
    {
        window.calendarFilters().setViewMode(mode);
        screen = std::make_unique<CalendarScreen>(window);
        screen->resize(900, 700);
        Ui::show(*screen);
        Ui::settle();
    }

    // Presses the row of the block popover a tap or Return opened.
    void pressPopoverRow()
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return bool(screen->timeGrid().popover()); }));
        Ui::click(*screen->timeGrid().popover(), QStringLiteral("popoverRow"));
    }

    // Taps the item's block, then its popover's row, and waits for its detail sheet.
    CalendarItemDetail* openDetail(const QString& title)
    {
        Ui::click(screen->timeGrid(), block(title)->rect.center().toPoint());
        pressPopoverRow();
        CalendarItemDetail* detail = nullptr;
        EXPECT_TRUE(Ui::waitUntil([&] {
            return bool((detail = screen->findChild<CalendarItemDetail*>()) && detail->isVisible());
        }));
        return detail;
    }

    const TimeGridView::Block* block(const QString& title) const
    {
        for (const auto& block : screen->timeGrid().blocks())
            if (block.item.title() == title)
                return &block;
        return nullptr;
    }

    QString title() const { return Ui::find<QLabel>(*screen, QStringLiteral("calendarTitle"))->text(); }

    // Drops the payload on the grid, as a drag from any calendar view ends.
    void dropOn(const DraggableCalendarEvent& payload, QPointF at)
    {
        auto& grid = screen->timeGrid();
        std::unique_ptr<QMimeData> data(payload.toMimeData());
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &drop);
        Ui::settle();
    }

    // Presses the grid at `at` and pulls the pointer `by` away, as a drag begins.
    void pull(QPointF at, QPointF by)
    {
        auto& grid = screen->timeGrid();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
        const QPointF to = at + by;
        QMouseEvent move(
            QEvent::MouseMove, to, grid.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &move);
    }

    void release(QPointF at)
    {
        auto& grid = screen->timeGrid();
        QMouseEvent up(QEvent::MouseButtonRelease, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(&grid, &up);
        Ui::settle();
    }

    // A drag in progress moves over the grid to `at`; whether the grid would take a drop there.
    bool dragOver(const QMimeData* data, QPointF at)
    {
        QDragMoveEvent move(at.toPoint(), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&screen->timeGrid(), &move);
        return move.isAccepted();
    }

    // A point of the week grid, `offset` below the start of `hour` on `day`.
    QPointF weekPoint(QDate day, int hour, double offset = 1) const
    {
        const GridColumns& columns = screen->timeGrid().columns();
        const qsizetype column = columns.days.indexOf(day);
        EXPECT_GE(column, 0) << day.toString(Qt::ISODate).toStdString();
        return { columns.left(column) + 10, hour * screen->timeGrid().hourHeight() + offset };
    }

    // Chooses an entry of the block's context menu.
    void choose(const CalendarEventItem& item, const QString& entry)
    {
        std::unique_ptr<QMenu> menu(screen->menuFor(item));
        for (QAction* action : menu->actions())
            if (action->text() == entry) {
                action->trigger();
                Ui::settle();
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }

    static QStringList entries(CalendarScreen& screen, const CalendarEventItem& item)
    {
        std::unique_ptr<QMenu> menu(screen.menuFor(item));
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts.append(action->text());
        return texts;
    }

    // The split sheet the block menu opened, answered with `count` blocks (0: Cancel).
    void answerSplit(int count)
    {
        // The screen lets go of the sheet once it is answered, so it is watched, not held.
        QPointer<SplitBlockModal> modal = screen->findChild<SplitBlockModal*>();
        ASSERT_TRUE(modal && modal->isVisible());
        QPushButton* button = count ? modal->optionButton(count)
                                    : Ui::find<QPushButton>(*modal, QStringLiteral("splitCancel"));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        Ui::settle();
        EXPECT_TRUE(!modal || !modal->isVisible());
    }

    int storedBlocks()
    {
        auto count = ui.context().fetchCount<LocalTimeBlock>();
        return count.ok() ? count.value() : -1;
    }

    QPointF pointAt(double column, int hour, int minute = 0) const
    {
        return { GridColumns::gutter + column, (hour + minute / 60.0) * screen->timeGrid().hourHeight() + 1 };
    }

    static QDateTime berlin(int day, int hour, int minute = 0)
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
    }

    NoSpecialDays days;
    MainWindowState window { ui.env(), days, {} };
    CalendarFixture::Items fixture;
    std::unique_ptr<CalendarScreen> screen;
};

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

// From the keyboard: Tab lands on the first block in view with the theme's
// ring round it, the arrows walk the blocks, Return opens one, and Alt with
// an arrow moves it as a drop there would, the focus staying on it.
TEST_F(CalendarScreenTest, TheKeyboardWalksOpensAndMovesTheBlocks)
{
    open(CalendarViewMode::day);
    auto& grid = screen->timeGrid();
    QApplication::setActiveWindow(screen.get());
    const auto focusedName = [&] {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&grid);
        for (int i = 0; i < face->childCount(); ++i)
            if (face->child(i)->state().focused)
                return face->child(i)->text(QAccessible::Name);
        return QString();
    };
    EXPECT_TRUE(grid.focusPolicy() & Qt::TabFocus);
    grid.setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(focusedName().startsWith(u"Design review")) << focusedName().toStdString();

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
        EXPECT_TRUE(focusedName().startsWith(expected)) << focusedName().toStdString();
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
    EXPECT_TRUE(focusedName().startsWith(u"Design review")) << "the moved block keeps the focus";
    QTest::keyClick(&grid, Qt::Key_Right, Qt::AltModifier);
    ASSERT_TRUE(Ui::waitUntil([&] { return fixture.review->startDate() == berlin(3, 10, 15); }));
}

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

// The detail's row acts on the task behind the item: its timer aims at the
// target, its check marks it done, its notes open over the detail.
TEST_F(CalendarScreenTest, TheDetailListsATasksPropertiesInTheirGroups)
{
    open(CalendarViewMode::day);
    auto* work = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF8800"), std::nullopt);
    fixture.review->setCategoryId(work->localId());
    fixture.review->setPriority(3);
    fixture.review->setTimeOfDayType(QStringLiteral("custom"));
    fixture.review->setCustomStartTime(QDateTime(QDate(2026, 3, 2), QTime(7, 5), QTimeZone("Europe/Berlin")));
    ASSERT_TRUE(ui.context().save().ok());
    screen->state().rebuild();
    Ui::settle();
    Ui::click(screen->timeGrid(), block(QStringLiteral("Design review"))->rect.center().toPoint());
    pressPopoverRow();
    CalendarItemDetail* detail = nullptr;
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return bool((detail = screen->findChild<CalendarItemDetail*>()) && detail->isVisible()); }));
    const auto label = [&](const QString& name) { return Ui::find<QLabel>(*detail, name); };
    const auto ink = [](const QLabel* shown) { return shown->palette().color(QPalette::WindowText); };

    // An absent description is a dimmed "None"; a status always reads as text.
    EXPECT_EQ(label(QStringLiteral("itemDetail:Description"))->text(), "None");
    EXPECT_NE(ink(label(QStringLiteral("itemDetail:Description"))),
        ink(label(QStringLiteral("itemDetail:Priority"))));
    EXPECT_EQ(label(QStringLiteral("itemDetail:Status"))->text(), "Not Started");
    EXPECT_EQ(
        ink(label(QStringLiteral("itemDetail:Status"))), ink(label(QStringLiteral("itemDetail:Priority"))));
    EXPECT_EQ(label(QStringLiteral("itemDetail:Priority"))->text(), "3");
    // Every value starts in one column, whatever its label's length.
    EXPECT_EQ(label(QStringLiteral("itemDetail:Description"))->mapTo(detail, QPoint()).x(),
        label(QStringLiteral("itemDetail:Custom Start"))->mapTo(detail, QPoint()).x());
    EXPECT_EQ(label(QStringLiteral("itemDetail:Custom Start"))->text(), "7:05 AM");
    EXPECT_EQ(label(QStringLiteral("itemDetail:Custom End"))->text(), "None");
    // The custom times are rows of the column like the time of day above them, not a group of two.
    const auto top
        = [&](const char* name) { return label(QString::fromLatin1(name))->mapTo(detail, QPoint()).y(); };
    EXPECT_EQ(top("itemDetail:Custom End") - top("itemDetail:Custom Start"),
        top("itemDetail:Custom Start") - top("itemDetail:Time of Day"));

    EXPECT_GT(label(QStringLiteral("itemDetailHeading:Scheduling"))->font().pointSizeF(),
        label(QStringLiteral("itemDetail:Start"))->font().pointSizeF());
    EXPECT_EQ(label(QStringLiteral("itemDetail:End"))->text(), "Mar 2, 2026, 11:30 AM");
    EXPECT_EQ(label(QStringLiteral("itemDetailCategory"))->text(), "Work");
    const QImage dot = label(QStringLiteral("itemDetailCategoryColor"))->pixmap().toImage();
    EXPECT_EQ(dot.pixelColor(dot.width() / 2, dot.height() / 2), QColor(0xFF, 0x88, 0x00));
    EXPECT_FALSE(detail->findChild<QLabel*>(QStringLiteral("itemDetailHeading:Recurrence")));
    EXPECT_TRUE(detail->findChild<QLabel*>(QStringLiteral("itemDetailNone:Accountability Partner")));
    EXPECT_FALSE(detail->findChild<QLabel*>(QStringLiteral("itemDetail:Auto-scheduled")));
}

// An open sheet follows saves made elsewhere: the record's fields, its
// category's name and colour, the clock setting, and a record that went.
TEST_F(CalendarScreenTest, AnOpenDetailFollowsWhatIsSaved)
{
    open(CalendarViewMode::day);
    auto* work = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF8800"), std::nullopt);
    fixture.review->setCategoryId(work->localId());
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    Ui::click(screen->timeGrid(), block(QStringLiteral("Design review"))->rect.center().toPoint());
    pressPopoverRow();
    CalendarItemDetail* detail = nullptr;
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return bool((detail = screen->findChild<CalendarItemDetail*>()) && detail->isVisible()); }));
    const auto text = [&](const QString& name) {
        const auto* label = detail->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("(gone)");
    };
    EXPECT_EQ(text(QStringLiteral("itemDetail:Priority")), "None");
    EXPECT_EQ(text(QStringLiteral("itemDetailHeading:Recurrence")), "(gone)");

    fixture.review->setPriority(7);
    fixture.review->setRepeatsEnabled(true);
    fixture.review->setRepeatsCount(2);
    fixture.review->setRepeatsPer(QStringLiteral("day"));
    work->setName(QStringLiteral("Office"));
    work->setColorHex(QStringLiteral("#00F"));
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(Ui::waitUntil([&] { return text(QStringLiteral("itemDetail:Priority")) == u"7"; }));
    EXPECT_EQ(text(QStringLiteral("itemDetail:Pattern")), "Every 2 days");
    EXPECT_EQ(text(QStringLiteral("itemDetailCategory")), "Office");
    const QImage dot
        = detail->findChild<QLabel*>(QStringLiteral("itemDetailCategoryColor"))->pixmap().toImage();
    EXPECT_EQ(dot.pixelColor(dot.width() / 2, dot.height() / 2), QColor(0, 0, 0xFF));
    EXPECT_EQ(detail->findChildren<QLabel*>(QStringLiteral("itemDetail:Priority")).size(), 1);

    // The clock setting picks the date's form too.
    EXPECT_EQ(text(QStringLiteral("itemDetail:Start")), "Mar 2, 2026, 10:00 AM");
    ui.defaults().set(QStringLiteral("profile.use24HourFormat"), true);
    ASSERT_TRUE(
        Ui::waitUntil([&] { return text(QStringLiteral("itemDetail:Start")) == u"2 Mar 2026, 10:00"; }));

    fixture.review->setDeletedAt(QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(Ui::waitUntil([&] { return text(QStringLiteral("itemDetail:Priority")) == u"(gone)"; }));
    EXPECT_TRUE(detail->isVisible());
}

TEST_F(CalendarScreenTest, TheDetailsActionsDriveTheTimerTheCheckAndTheNotes)
{
    open(CalendarViewMode::day);
    QSignalSpy notes(screen.get(), &CalendarScreen::notesRequested);

    fixture.review->setTargetDurationValue(90);
    fixture.review->setTargetDurationUnit(QStringLiteral("minutes"));
    CalendarItemDetail* detail = openDetail(QStringLiteral("Design review"));
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->findChild<QToolButton*>(QStringLiteral("itemDetailComplete")));
    EXPECT_FALSE(detail->findChild<QToolButton*>(QStringLiteral("itemDetailFiles")));
    Ui::click(*detail, QStringLiteral("itemDetailTimer"));
    ASSERT_EQ(ui.timers.starts().size(), 1);
    EXPECT_EQ(ui.timers.starts()[0].kind, "task");
    EXPECT_EQ(ui.timers.starts()[0].itemId, fixture.review->localId());
    EXPECT_EQ(ui.timers.starts()[0].targetDurationSeconds, 5400);
    Ui::click(*detail, QStringLiteral("itemDetailNotes"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0][0].value<ItemKind>(), ItemKind::task);
    EXPECT_EQ(notes[0][1].toUuid(), fixture.review->localId());
    Ui::click(*detail, QStringLiteral("itemDetailClose"));
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->findChild<CalendarItemDetail*>(); }));

    fixture.review->setTargetDurationUnit(QStringLiteral("weeks"));
    fixture.review->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    detail = openDetail(QStringLiteral("Design review"));
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->findChild<QToolButton*>(QStringLiteral("itemDetailTimer")));
    Ui::click(*detail, QStringLiteral("itemDetailComplete"));
    EXPECT_EQ(fixture.review->status(), "done");
    EXPECT_TRUE(fixture.review->completedAt());
    EXPECT_TRUE(fixture.review->pending());
    EXPECT_FALSE(ui.context().hasChanges());
}

// A task's check whose save fails says so in the store's own words and leaves
// the task open, with nothing left for a later save to write.
TEST_F(CalendarScreenTest, ATaskCheckThatCannotBeSavedSaysSoAndLeavesTheTaskOpen)
{
    fixture = CalendarFixture::fill(ui.context());
    fixture.review->setTargetDurationUnit(QStringLiteral("weeks"));
    ASSERT_TRUE(ui.context().save().ok());
    showScreen(CalendarViewMode::day);
    CalendarItemDetail* detail = openDetail(QStringLiteral("Design review"));
    ASSERT_TRUE(detail);
    {
        RefusedSaves refused(ui.container().path());
        ui.prompter.answerChoice(0);
        Ui::click(*detail, QStringLiteral("itemDetailComplete"));
        Ui::settle();
    }
    ASSERT_FALSE(ui.prompter.askedQuestions().isEmpty());
    EXPECT_EQ(ui.prompter.askedQuestions().last().text, StoreWrite::failureText(QStringLiteral("disk full")));
    EXPECT_FALSE(fixture.review->completedAt());
    EXPECT_NE(fixture.review->status(), "done");
    EXPECT_FALSE(ui.context().hasChanges());
}

// The header marks a repeating and an auto-scheduled item with their symbols
// alone, named for a screen reader, between the kind and "Close"; the round
// edit button in the theme's colour sits in the sheet's corner and opens the
// record, from the keyboard too.
TEST_F(CalendarScreenTest, TheDetailMarksItsItemWithSymbolsAndItsRoundButtonEditsIt)
{
    fixture = CalendarFixture::fill(ui.context());
    fixture.review->setRepeatsEnabled(true);
    fixture.review->setRepeatsCount(1);
    fixture.review->setRepeatsPer(QStringLiteral("day"));
    fixture.review->setIsAutoScheduled(true);
    ASSERT_TRUE(ui.context().save().ok());
    showScreen(CalendarViewMode::day);

    CalendarItemDetail* detail = openDetail(QStringLiteral("Design review"));
    ASSERT_TRUE(detail);
    auto* repeats = Ui::find<QLabel>(*detail, QStringLiteral("itemDetailMark:repeat"));
    auto* auto_ = Ui::find<QLabel>(*detail, QStringLiteral("itemDetailMark:sparkles"));
    for (QLabel* mark : { repeats, auto_ }) {
        EXPECT_TRUE(mark->text().isEmpty()) << "a symbol alone";
        EXPECT_FALSE(mark->pixmap().isNull());
    }
    EXPECT_EQ(repeats->accessibleName(), "Repeats");
    EXPECT_EQ(auto_->accessibleName(), "Auto-scheduled");
    const int kind = Ui::find<QLabel>(*detail, QStringLiteral("itemDetailKind"))->geometry().right();
    const QRect close = Ui::find<QPushButton>(*detail, QStringLiteral("itemDetailClose"))->geometry();
    EXPECT_LT(kind, repeats->geometry().left());
    EXPECT_LT(repeats->geometry().right(), auto_->geometry().left());
    EXPECT_LT(auto_->geometry().right(), close.left());
    EXPECT_LT(close.bottom(), Ui::find<QLabel>(*detail, QStringLiteral("itemDetailTitle"))->geometry().top())
        << "Close stands in the header";

    auto* edit = Ui::find<QToolButton>(*detail, QStringLiteral("itemDetailEdit"));
    EXPECT_EQ(edit->accessibleName(), "Edit");
    EXPECT_EQ(edit->geometry().bottomRight() + QPoint(1, 1),
        QPoint(detail->width(), detail->height()) - QPoint(24, 24));
    EXPECT_EQ(ButtonLook::hueOf(edit), VeyruneThemes::accentColor(ui.theme().theme(), edit->palette()));
    ui.theme().setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
    EXPECT_EQ(ButtonLook::hueOf(edit), ColorNames::colorFromName(QStringLiteral("teal")));
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Space);
    EXPECT_EQ(window.selection(ItemKind::task), fixture.review->localId());
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->findChild<CalendarItemDetail*>(); }));

    detail = openDetail(QStringLiteral("Team lunch"));
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->findChild<QLabel*>(QStringLiteral("itemDetailMark:repeat")));
    EXPECT_FALSE(detail->findChild<QLabel*>(QStringLiteral("itemDetailMark:sparkles")));
}

// The check of a goal counted in units records them as the goal's own screen
// does: one unit of a stored unit, the amount typed for a unit of its own,
// refusing what is no whole number of 1 or more.
TEST_F(CalendarScreenTest, TheDetailsCheckRecordsAGoalsUnitsAsItsScreenDoes)
{
    open(CalendarViewMode::week);
    auto goals = ui.context().fetch<LocalGoal>();
    ASSERT_TRUE(goals.ok());
    LocalGoal* chapter = nullptr;
    for (LocalGoal* goal : goals.value())
        if (goal->title() == u"Write chapter")
            chapter = goal;
    ASSERT_TRUE(chapter);

    chapter->setTargetDurationValue(2);
    chapter->setTargetDurationUnit(QStringLiteral("days"));
    ASSERT_TRUE(ui.context().save().ok());
    CalendarItemDetail* detail = openDetail(QStringLiteral("Write chapter"));
    ASSERT_TRUE(detail);
    Ui::click(*detail, QStringLiteral("itemDetailComplete"));
    EXPECT_EQ(ui.timers.loggedSessions(), QList<qint64> { 86'400 });
    Ui::click(*detail, QStringLiteral("itemDetailClose"));
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->findChild<CalendarItemDetail*>(); }));

    chapter->setTargetDurationUnit(QStringLiteral("custom"));
    chapter->setTargetDurationCustomUnit(QStringLiteral("pages"));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    detail = openDetail(QStringLiteral("Write chapter"));
    ASSERT_TRUE(detail);
    const auto answer = [&](const QString& amount) {
        Ui::click(*detail, QStringLiteral("itemDetailComplete"));
        QDialog* sheet = nullptr;
        ASSERT_TRUE(Ui::waitUntil([&] {
            return bool(
                (sheet = detail->findChild<QDialog*>(QStringLiteral("unitAmount"))) && sheet->isVisible());
        }));
        auto* field = Ui::find<QLineEdit>(*sheet, QStringLiteral("amountField"));
        field->setText(amount);
        QTest::keyClick(field, Qt::Key_Return);
        Ui::settle();
    };
    ui.prompter.answerChoice(0);
    answer(QStringLiteral("0"));
    ASSERT_FALSE(ui.prompter.askedQuestions().isEmpty());
    EXPECT_EQ(ui.prompter.askedQuestions().last().text, "Enter a whole number of 1 or more.");
    answer(QStringLiteral("3"));
    EXPECT_EQ(ui.timers.loggedSessions(), QList<qint64>({ 86'400, 10'800 }))
        << "a unit of its own counts an hour";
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
    const auto markers = year.markersOf(QDate(2026, 3, 2));
    ASSERT_FALSE(markers.isEmpty());
    EXPECT_LE(markers.size(), 3);
    Ui::click(year, year.cards()[5].rect.center().toPoint());
    EXPECT_EQ(screen->state().viewMode(), CalendarViewMode::month);
    EXPECT_EQ(title(), "June 2026");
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

TEST_F(CalendarScreenTest, ADroppedTaskMovesAndIsMarkedForSync)
{
    open(CalendarViewMode::day);
    fixture.review->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    dropOn(DraggableCalendarEvent::fromItem(block(QStringLiteral("Design review"))->item), pointAt(20, 15));
    EXPECT_EQ(fixture.review->startDate(), berlin(2, 15));
    EXPECT_EQ(fixture.review->targetDate(), berlin(2, 16, 30));
    EXPECT_TRUE(fixture.review->pending());
    ASSERT_TRUE(Ui::waitUntil([&] {
        const auto* review = block(QStringLiteral("Design review"));
        return review && review->rect.top() == 15 * screen->timeGrid().hourHeight();
    }));
    EXPECT_TRUE(ui.prompter.askedTitles().isEmpty());
}

// A payload from another program names whatever start it likes: the record
// still lands on the slot the drop points at, with its own length.
TEST_F(CalendarScreenTest, AnOutsidePayloadsStartDoesNotMoveTheRecordPastTheSlot)
{
    open(CalendarViewMode::day);
    for (const qint64 forgedBy : { -3 * 3600, 26 * 3600 }) {
        SCOPED_TRACE(forgedBy);
        auto forged = DraggableCalendarEvent::fromItem(block(QStringLiteral("Design review"))->item);
        forged.startDate = forged.startDate.addSecs(forgedBy);
        dropOn(forged, pointAt(20, 15));
        EXPECT_EQ(fixture.review->startDate(), berlin(2, 15));
        EXPECT_EQ(fixture.review->targetDate(), berlin(2, 16, 30));
        dropOn(
            DraggableCalendarEvent::fromItem(block(QStringLiteral("Design review"))->item), pointAt(20, 10));
        ASSERT_EQ(fixture.review->startDate(), berlin(2, 10)) << "the calendar's own payload shifts as shown";
    }
}

// A drop whose save fails: the block stays where it was, the calendar says
// why, and the same drop once the store writes again moves it.
TEST_F(CalendarScreenTest, ADropWhoseSaveFailsLeavesTheBlockAndSaysSo)
{
    open(CalendarViewMode::day);
    const auto payload = DraggableCalendarEvent::fromItem(block(QStringLiteral("Design review"))->item);
    {
        RefusedSaves refused(ui.container().path());
        ui.prompter.answerChoice(0);
        dropOn(payload, pointAt(20, 15));
        ASSERT_TRUE(Ui::waitUntil([&] { return ui.prompter.allAnswersUsed(); }));
    }
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList { CalendarDropFlow::rescheduleFailedTitle() });
    EXPECT_TRUE(ui.prompter.askedQuestions()[0].text.contains(u"could not be saved"));
    EXPECT_EQ(fixture.review->startDate(), berlin(2, 10));
    EXPECT_FALSE(ui.context().hasChanges());
    Ui::settle();
    EXPECT_EQ(block(QStringLiteral("Design review"))->rect.top(), 10 * screen->timeGrid().hourHeight());

    dropOn(payload, pointAt(20, 15));
    EXPECT_EQ(fixture.review->startDate(), berlin(2, 15));
    EXPECT_EQ(fixture.review->targetDate(), berlin(2, 16, 30));
}

TEST_F(CalendarScreenTest, ADroppedOccurrenceOfARepeatingTaskAsksFirst)
{
    fixture = CalendarFixture::fill(ui.context());
    fixture.review->setRepeatsEnabled(true);
    fixture.review->setRepeatsCount(1);
    fixture.review->setRepeatsPer(QStringLiteral("day"));
    ASSERT_TRUE(ui.context().save().ok());
    showScreen(CalendarViewMode::day);
    const auto payload = DraggableCalendarEvent::fromItem(block(QStringLiteral("Design review"))->item);
    ASSERT_TRUE(payload.isRecurring);

    ui.prompter.answerChoice(2);
    dropOn(payload, pointAt(20, 15));
    EXPECT_EQ(fixture.review->startDate(), berlin(2, 10));
    ui.prompter.answerChoice(1);
    dropOn(payload, pointAt(20, 15));
    EXPECT_EQ(ui.prompter.askedTitles(),
        QStringList({ "Reschedule Recurring Event", "Reschedule Recurring Event" }));
    EXPECT_EQ(fixture.review->startDate(), berlin(2, 15));
}

// A repeating reminder has one date to move: it is asked about like every
// series, and either answer moves that date; only Cancel keeps it.
TEST_F(CalendarScreenTest, ADroppedRepeatingReminderAsksAndEitherAnswerMovesIt)
{
    fixture = CalendarFixture::fill(ui.context());
    auto reminders = ui.context().fetch<LocalReminder>();
    ASSERT_TRUE(reminders.ok());
    LocalReminder* bank = reminders.value()[0];
    bank->setRepeatsEnabled(true);
    bank->setRepeatsCount(1);
    bank->setRepeatsPer(QStringLiteral("week"));
    ASSERT_TRUE(ui.context().save().ok());
    showScreen(CalendarViewMode::day);

    struct Answer
    {
        int choice;
        int dropHour;
        int movedTo;
    };
    // Cancel, This Occurrence Only, All Occurrences.
    for (const Answer answer : { Answer { 2, 16, 15 }, Answer { 0, 17, 17 }, Answer { 1, 18, 18 } }) {
        SCOPED_TRACE(answer.choice);
        Ui::settle();
        const auto* shown = block(QStringLiteral("Call the bank"));
        ASSERT_TRUE(shown);
        const auto payload = DraggableCalendarEvent::fromItem(shown->item);
        ASSERT_TRUE(payload.isRecurring);
        ui.prompter.answerChoice(answer.choice);
        dropOn(payload, pointAt(20, answer.dropHour));
        EXPECT_EQ(bank->targetDate(), berlin(2, answer.movedTo));
    }
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList(3, QStringLiteral("Reschedule Recurring Event")));
}

TEST_F(CalendarScreenTest, ADroppedEventIsConfirmedOnTheSheetAtTheTimeChosenThere)
{
    open(CalendarViewMode::day);
    auto events = ui.context().fetch<LocalEvent>();
    ASSERT_TRUE(events.ok());
    LocalEvent* lunch = events.value()[0];
    const auto payload = DraggableCalendarEvent::fromItem(block(QStringLiteral("Team lunch"))->item);

    dropOn(payload, pointAt(20, 15));
    RescheduleSheet* sheet = nullptr;
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return bool((sheet = screen->findChild<RescheduleSheet*>()) && sheet->isVisible()); }));
    EXPECT_EQ(sheet->windowTitle(), "Reschedule Event");
    EXPECT_EQ(sheet->newStart(), berlin(2, 15));
    // The sheets' own foot: Cancel leading, the action filled at the trailing edge.
    auto* cancel = Ui::find<QPushButton>(*sheet, QStringLiteral("rescheduleCancel"));
    auto* confirm = Ui::find<QPushButton>(*sheet, QStringLiteral("rescheduleConfirm"));
    EXPECT_LT(cancel->geometry().right(), confirm->geometry().left());
    EXPECT_EQ(ButtonLook::lookOf(confirm), ButtonLook::Look::filled);
    Ui::click(*sheet, QStringLiteral("rescheduleCancel"));
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->findChild<RescheduleSheet*>(); }));
    EXPECT_EQ(lunch->startDate(), berlin(2, 12, 30));

    dropOn(payload, pointAt(20, 15));
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return bool((sheet = screen->findChild<RescheduleSheet*>()) && sheet->isVisible()); }));
    Ui::find<QDateTimeEdit>(*sheet, QStringLiteral("rescheduleNewDate"))
        ->setDateTime(berlin(3, 13).toLocalTime());
    Ui::click(*sheet, QStringLiteral("rescheduleConfirm"));
    Ui::settle();
    EXPECT_EQ(lunch->startDate(), berlin(3, 13));
    EXPECT_EQ(lunch->targetDate(), berlin(3, 14));
    EXPECT_EQ(lunch->lifecycleStatus(), "scheduled");
}

TEST_F(CalendarScreenTest, TheGridTakesOnlyCalendarPayloads)
{
    open(CalendarViewMode::day);
    QMimeData text;
    text.setText(QStringLiteral("Design review"));
    QDragEnterEvent enter(pointAt(20, 15).toPoint(), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&screen->timeGrid(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// A dragged block's words are dimmed, its card keeps its colour, and the quarter hour its top would land on
// is tinted; resting at the week's right or left edge pages a week that way, once per entry, without
// scrolling the hours, and the block drops on a slot of the week it paged to.
TEST_F(CalendarScreenTest, ADragPagesTheWeekAtEitherEdgeAndDropsThere)
{
    open(CalendarViewMode::week);
    auto& grid = screen->timeGrid();
    CalendarScreenState& state = screen->state();
    QScrollBar* hours
        = Ui::find<QScrollArea>(*screen, QStringLiteral("calendarTimeGridScroll"))->verticalScrollBar();
    const int scrolled = hours->value();
    const QRectF rect = block(QStringLiteral("Design review"))->rect;
    const QPoint fill
        = QPointF(rect.center().x() + rect.width() / 4, rect.top() + 0.75 * rect.height()).toPoint();
    const QColor card = grid.grab().toImage().pixelColor(fill);
    // The darkest ink of the title's line: dark words on the light card.
    const auto darkest = [&] {
        const QImage painted = grid.grab().toImage();
        int lowest = 255;
        for (int x = int(rect.left()) + 3; x < int(rect.right()) - 3; ++x)
            for (int y = int(rect.top()) + 2; y < int(rect.top()) + 12; ++y)
                lowest = std::min(lowest, painted.pixelColor(x, y).lightness());
        return lowest;
    };
    const int undimmed = darkest();
    // The pointer holds the block half way down, so its top is that much above the pointer.
    const double held = rect.height() / 2;
    QSignalSpy paged(&state, &CalendarScreenState::selectedDateChanged);
    bool ran = false;
    grid.setDragRunner([&](QDrag& drag) {
        ran = true;
        const QMimeData* data = drag.mimeData();
        EXPECT_TRUE(grid.drag().isRunning());
        const int dimmed = darkest();
        EXPECT_GT(dimmed, undimmed + 20) << "the dragged block's words are dimmed";
        EXPECT_EQ(grid.grab().toImage().pixelColor(fill), card) << "its card keeps its colour";

        const QPointF tuesday = weekPoint(QDate(2026, 3, 3), 14, held + 1);
        QDragEnterEvent enter(tuesday.toPoint(), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(grid.drag().slot(), berlin(3, 14));
        const QPoint slotSpot = weekPoint(QDate(2026, 3, 3), 14, 7).toPoint();
        EXPECT_NE(grid.grab().toImage().pixelColor(slotSpot), grid.palette().color(QPalette::Base))
            << "the slot is tinted";

        const QPointF rightEdge(grid.width() - 10, tuesday.y());
        EXPECT_FALSE(dragOver(data, rightEdge)) << "nothing lands on the zone";
        EXPECT_FALSE(grid.drag().slot());
        ASSERT_TRUE(paged.wait(10'000));
        Ui::settle();
        EXPECT_EQ(title(), "9 Mar 2026 - 15 Mar 2026");
        dragOver(data, rightEdge + QPointF(4, 30));
        EXPECT_FALSE(grid.drag().isPaging()) << "resting longer pages no further";

        dragOver(data, weekPoint(QDate(2026, 3, 10), 14, held + 1));
        EXPECT_FALSE(dragOver(data, QPointF(10, tuesday.y())));
        ASSERT_TRUE(paged.wait(10'000));
        Ui::settle();
        EXPECT_EQ(title(), "2 Mar 2026 - 8 Mar 2026");
        EXPECT_EQ(darkest(), dimmed) << "back on its week, still dimmed";

        dragOver(data, weekPoint(QDate(2026, 3, 3), 14, held + 1));
        dragOver(data, rightEdge);
        ASSERT_TRUE(paged.wait(10'000));
        Ui::settle();
        const QPointF landing = weekPoint(QDate(2026, 3, 10), 14, held + 1);
        EXPECT_TRUE(dragOver(data, landing));
        QDropEvent drop(landing, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &drop);
        EXPECT_TRUE(drop.isAccepted());
    });
    pull(rect.center(), QPointF(0, 20));
    ASSERT_TRUE(ran);
    Ui::settle();
    EXPECT_EQ(paged.count(), 3);
    EXPECT_EQ(hours->value(), scrolled) << "paging while dragging leaves the hours where they were";
    EXPECT_FALSE(grid.drag().isRunning());
    EXPECT_FALSE(grid.drag().slot());
    EXPECT_EQ(fixture.review->startDate(), berlin(10, 14));
    EXPECT_EQ(fixture.review->targetDate(), berlin(10, 15, 30));
}

// A day block's drag carries the item's title over its time in white on a
// patch of its colour, smaller than the block.
TEST_F(CalendarScreenTest, ADayBlocksDragCarriesItsTitleOnAPatchOfItsColour)
{
    open(CalendarViewMode::day);
    auto& grid = screen->timeGrid();
    const TimeGridView::Block* review = block(QStringLiteral("Design review"));
    const QRectF rect = review->rect;
    const QColor color = review->item.color();
    QImage carried;
    grid.setDragRunner([&](QDrag& drag) { carried = drag.pixmap().toImage(); });
    pull(rect.center(), QPointF(0, 20));
    Ui::settle();
    ASSERT_FALSE(carried.isNull());
    EXPECT_LT(carried.width(), rect.width() * carried.devicePixelRatio());
    const QColor patch = carried.pixelColor(2, carried.height() / 2);
    EXPECT_NEAR(patch.red(), color.red(), 3);
    EXPECT_NEAR(patch.green(), color.green(), 3);
    EXPECT_NEAR(patch.blue(), color.blue(), 3);
    EXPECT_NEAR(patch.alphaF(), 0.9, 0.02);
    int white = 0;
    for (int x = 0; x < carried.width(); ++x)
        for (int y = 0; y < carried.height(); ++y)
            white += carried.pixelColor(x, y).lightness() > 240;
    EXPECT_GT(white, 20) << "the words are white";
}

TEST_F(CalendarScreenTest, ADropOnAnEdgeZoneLandsNowhereAndEndsItsWait)
{
    open(CalendarViewMode::week);
    auto& grid = screen->timeGrid();
    const QRectF rect = block(QStringLiteral("Design review"))->rect;
    QSignalSpy paged(&screen->state(), &CalendarScreenState::selectedDateChanged);
    grid.setDragRunner([&](QDrag& drag) {
        const QPointF edge(grid.width() - 10, rect.center().y());
        QDragEnterEvent enter(
            edge.toPoint(), Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &enter);
        EXPECT_TRUE(grid.drag().isPaging());
        QDropEvent drop(edge, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &drop);
        EXPECT_FALSE(drop.isAccepted());
        EXPECT_FALSE(grid.drag().isPaging());
    });
    pull(rect.center(), QPointF(0, 20));
    Ui::settle();
    EXPECT_EQ(paged.count(), 0);
    EXPECT_EQ(fixture.review->startDate(), berlin(2, 10));
}

// A habit's entry stands for every day of the habit: it is not dragged,
// moved from the keyboard or moved a week, so the habit keeps its start and
// every day's entry.
TEST_F(CalendarScreenTest, AHabitsEntryIsNeitherDraggedNorMoved)
{
    open(CalendarViewMode::week);
    auto* stretch = ui.context().create<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
    stretch->setStartDate(berlin(2, 14));
    stretch->setTargetValue(1);
    stretch->setTargetPer(QStringLiteral("day"));
    stretch->setDurationValue(30);
    stretch->setDurationUnit(QStringLiteral("minutes"));
    stretch->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    const auto entryOn = [this](QDate day) -> const TimeGridView::Block* {
        for (const auto& b : screen->timeGrid().blocks())
            if (b.item.title() == u"Stretch" && b.day == day)
                return &b;
        return nullptr;
    };
    ASSERT_TRUE(Ui::waitUntil([&] { return entryOn(QDate(2026, 3, 4)) != nullptr; }));
    const CalendarEventItem wednesday = entryOn(QDate(2026, 3, 4))->item;
    const QPointF at = entryOn(QDate(2026, 3, 4))->rect.center();

    auto& grid = screen->timeGrid();
    bool ran = false;
    grid.setDragRunner([&](QDrag&) { ran = true; });
    QSignalSpy create(screen.get(), &CalendarScreen::quickCreateRequested);
    pull(at, QPointF(0, 40));
    EXPECT_FALSE(ran) << "no drag starts";
    EXPECT_FALSE(grid.drag().isRunning());
    release(at + QPointF(0, 40));
    EXPECT_FALSE(screen->findChild<CalendarItemDetail*>()) << "the pull was no tap";
    EXPECT_EQ(create.count(), 0);

    EXPECT_EQ(entries(*screen, wednesday), QStringList({ "Delete" }));

    QApplication::setActiveWindow(screen.get());
    grid.setFocus(Qt::TabFocusReason);
    for (int step = 0;
         step < 40 && grid.focusedPart() >= 0 && grid.blocks()[grid.focusedPart()].item.title() != u"Stretch";
         ++step)
        QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_GE(grid.focusedPart(), 0);
    ASSERT_EQ(grid.blocks()[grid.focusedPart()].item.title(), "Stretch");
    QTest::keyClick(&grid, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::AltModifier);
    Ui::settle();

    EXPECT_EQ(stretch->startDate(), berlin(2, 14));
    EXPECT_FALSE(stretch->pending());
    EXPECT_TRUE(entryOn(QDate(2026, 3, 2)) && entryOn(QDate(2026, 3, 4))) << "every day keeps its entry";
}

TEST_F(CalendarScreenTest, DraggingABlocksLowerEdgeResizesItInQuarterHours)
{
    open(CalendarViewMode::day);
    auto& grid = screen->timeGrid();
    const QRectF rect = block(QStringLiteral("Design review"))->rect;
    const QPointF edge(rect.center().x(), rect.bottom() - 2);
    QMouseEvent press(QEvent::MouseButtonPress, edge, grid.mapToGlobal(edge), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(&grid, &press);
    const QPointF moved = edge + QPointF(0, 0.5 * screen->timeGrid().hourHeight() + 3);
    QMouseEvent move(
        QEvent::MouseMove, moved, grid.mapToGlobal(moved), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, moved, grid.mapToGlobal(moved), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &release);
    Ui::settle();
    EXPECT_EQ(fixture.review->startDate(), berlin(2, 10));
    EXPECT_EQ(fixture.review->targetDate(), berlin(2, 12));
    EXPECT_EQ(fixture.review->targetDurationValue(), 2);
    EXPECT_EQ(fixture.review->targetDurationUnit(), "hours");
}

TEST_F(CalendarScreenTest, TheHoursKeepTheirPlaceWhenTheDateChangesAndLabelMidnight)
{
    open(CalendarViewMode::week);
    auto* scroll = Ui::find<QScrollArea>(*screen, QStringLiteral("calendarTimeGridScroll"));
    ASSERT_TRUE(Ui::waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 3);
    const int scrolled = scroll->verticalScrollBar()->value();
    screen->state().setSelectedDate(berlin(2, 10).addDays(7));
    Ui::settle();
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled) << "a new week keeps the hours in view";

    QStringList labels;
    for (const PaintedMark& mark : static_cast<const PaintedMarks&>(screen->timeGrid()).paintedMarks())
        labels.append(mark.name);
    EXPECT_TRUE(labels.contains(QStringLiteral("12 AM"))) << "midnight has its label too";
}

// A week's move is seven days on the calendar: the item keeps its time of
// day across the night the clocks go forward.
TEST_F(CalendarScreenTest, AWeekMoveKeepsTheTimeOfDayAcrossAClockChange)
{
    fixture = CalendarFixture::fill(ui.context());
    fixture.review->setStartDate(berlin(26, 10));
    fixture.review->setTargetDate(berlin(26, 11, 30));
    ASSERT_TRUE(ui.context().save().ok());
    showScreen(CalendarViewMode::week);
    screen->state().setSelectedDate(berlin(26, 10));
    Ui::settle();
    ASSERT_TRUE(block(QStringLiteral("Design review")));
    choose(block(QStringLiteral("Design review"))->item, QStringLiteral("Move to Next Week"));
    EXPECT_EQ(
        fixture.review->startDate(), QDateTime(QDate(2026, 4, 2), QTime(10, 0), QTimeZone("Europe/Berlin")));
}

TEST_F(CalendarScreenTest, TheBlockMenuMovesSplitsMergesAndDeletes)
{
    open(CalendarViewMode::week);
    const CalendarEventItem review = block(QStringLiteral("Design review"))->item;
    EXPECT_EQ(entries(*screen, review),
        QStringList({ "Move to Previous Week", "Move to Next Week", "Split into Blocks", "Delete" }));
    EXPECT_EQ(entries(*screen, block(QStringLiteral("Sleep"))->item),
        QStringList({ "Move to Previous Week", "Move to Next Week" }));
    {
        // Each entry shows a symbol of its own beside its title.
        std::unique_ptr<QMenu> menu(screen->menuFor(review));
        QList<QImage> symbols;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QImage symbol = action->icon().pixmap(16).toImage();
            EXPECT_FALSE(symbol.isNull()) << action->text().toStdString();
            EXPECT_FALSE(symbols.contains(symbol)) << action->text().toStdString();
            symbols.append(symbol);
        }
    }

    choose(review, QStringLiteral("Move to Next Week"));
    EXPECT_EQ(fixture.review->startDate(), berlin(9, 10));
    choose(review, QStringLiteral("Move to Previous Week"));
    EXPECT_EQ(fixture.review->startDate(), berlin(2, 10));

    choose(block(QStringLiteral("Design review"))->item, QStringLiteral("Split into Blocks"));
    answerSplit(3);
    EXPECT_EQ(storedBlocks(), 3);
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(block(QStringLiteral("Design review (2/3)"))); }));
    const CalendarEventItem part = block(QStringLiteral("Design review (2/3)"))->item;
    EXPECT_EQ(entries(*screen, part),
        QStringList({ "Move to Previous Week", "Move to Next Week", "Merge Blocks", "Delete" }));
    choose(part, QStringLiteral("Merge Blocks"));
    EXPECT_EQ(storedBlocks(), 0);
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(block(QStringLiteral("Design review"))); }));

    choose(block(QStringLiteral("Design review"))->item, QStringLiteral("Delete"));
    // The window's one deletion path: the server is asked first, then the store.
    ASSERT_TRUE(Ui::waitUntil([&] { return fixture.review->deletedAt().has_value(); }));
    EXPECT_TRUE(fixture.review->pending());
    ASSERT_TRUE(Ui::waitUntil([&] { return !block(QStringLiteral("Design review")); }));
}

// The pointer over a block that can be split shows a split button in its
// bottom right corner, which opens the split sheet instead of the popover.
TEST_F(CalendarScreenTest, TheSplitButtonOfAHoveredBlockOpensTheSplitSheet)
{
    open(CalendarViewMode::day);
    TimeGridView& grid = screen->timeGrid();
    const auto corner = [&](const QString& title) {
        const QRectF rect = block(title)->rect;
        QTest::mouseMove(&grid, rect.center().toPoint());
        Ui::settle();
        return QPoint(int(rect.right() - 8), int(rect.bottom() - 8));
    };
    const QPoint split = corner(QStringLiteral("Design review"));
    QTest::mouseMove(&grid, split);
    Ui::click(grid, split);
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(screen->findChild<SplitBlockModal*>()); }));
    EXPECT_FALSE(grid.popover()) << "the button splits, it does not name the item";
    answerSplit(2);
    EXPECT_EQ(storedBlocks(), 2);
}

TEST_F(CalendarScreenTest, TheSplitSheetNamesTheItemAndClosesOnlyThroughItsButtons)
{
    open(CalendarViewMode::week);
    choose(block(QStringLiteral("Design review"))->item, QStringLiteral("Split into Blocks"));
    auto* modal = screen->findChild<SplitBlockModal*>();
    ASSERT_TRUE(modal && modal->isVisible());
    EXPECT_EQ(Ui::find<QLabel>(*modal, QStringLiteral("splitSubtitle"))->text(),
        QStringLiteral("Split \"Design review\" into multiple blocks"));
    for (int count = 2; count <= 5; ++count)
        EXPECT_EQ(modal->optionButton(count)->accessibleName(), QStringLiteral("%1 Blocks").arg(count));
    QTest::keyClick(modal, Qt::Key_Escape);
    EXPECT_FALSE(modal->close());
    Ui::settle();
    EXPECT_TRUE(modal->isVisible());
    answerSplit(0);
    EXPECT_EQ(storedBlocks(), 0);
    EXPECT_TRUE(ui.prompter.askedQuestions().isEmpty());

    // The keyboard picks a count as well as the mouse.
    choose(block(QStringLiteral("Design review"))->item, QStringLiteral("Split into Blocks"));
    modal = screen->findChild<SplitBlockModal*>();
    ASSERT_TRUE(modal);
    modal->optionButton(2)->setFocus();
    QTest::keyClick(modal->optionButton(2), Qt::Key_Space);
    Ui::settle();
    EXPECT_EQ(storedBlocks(), 2);
}

// An item with a start and no end: the week view splits the hour after its
// start; the day view splits nothing.
TEST_F(CalendarScreenTest, AnItemWithoutAnEndSplitsAsAnHourOnlyInTheWeekView)
{
    struct Case
    {
        CalendarViewMode mode;
        QStringList spans;
    };
    for (const Case& row : { Case { CalendarViewMode::day, {} },
             Case {
                 CalendarViewMode::week, { "15:00-15:15", "15:15-15:30", "15:30-15:45", "15:45-16:00" } } }) {
        SCOPED_TRACE(CalendarViewModes::rawValue(row.mode).toStdString());
        auto* call
            = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Call"), std::nullopt);
        call->setStartDate(berlin(2, 15));
        ASSERT_TRUE(ui.context().save().ok());
        open(row.mode);
        const auto* shown = block(QStringLiteral("Call"));
        ASSERT_TRUE(shown);
        choose(shown->item, QStringLiteral("Split into Blocks"));
        answerSplit(4);
        auto blocks = ui.context().fetch<LocalTimeBlock>();
        ASSERT_TRUE(blocks.ok());
        QStringList spans;
        for (const LocalTimeBlock* part : blocks.value())
            spans.append(part->startDate().toTimeZone(QTimeZone("Europe/Berlin")).toString(u"HH:mm") + u'-'
                + part->endDate().toTimeZone(QTimeZone("Europe/Berlin")).toString(u"HH:mm"));
        spans.sort();
        EXPECT_EQ(spans, row.spans);
        for (LocalTimeBlock* part : blocks.value())
            ui.context().remove(part);
        ui.context().remove(call);
        ASSERT_TRUE(ui.context().save().ok());
        screen.reset();
    }
}

TEST_F(CalendarScreenTest, DeletingAHabitAsksFirstBecauseEveryDayGoes)
{
    open(CalendarViewMode::week);
    const auto& chips = screen->allDayRow().chips();
    const auto walk = std::find_if(chips.cbegin(), chips.cend(), [](const AllDayHeader::Chip& chip) {
        return chip.item.itemCase() == CalendarEventItem::Case::habit;
    });
    ASSERT_NE(walk, chips.cend());
    const CalendarEventItem habit = walk->item;
    ui.prompter.answerChoice(0);
    choose(habit, QStringLiteral("Delete"));
    ASSERT_EQ(ui.prompter.askedQuestions().size(), 1);
    EXPECT_TRUE(ui.prompter.askedQuestions()[0].text.contains(u"every day"));
    auto habits = ui.context().fetch<LocalHabit>();
    ASSERT_TRUE(habits.ok());
    EXPECT_FALSE(habits.value()[0]->deletedAt());
    ui.prompter.answerChoice(1);
    choose(habit, QStringLiteral("Delete"));
    EXPECT_TRUE(Ui::waitUntil([&] { return habits.value()[0]->deletedAt().has_value(); }));
}

TEST_F(CalendarScreenTest, TheFilterPanelHidesKindsAndCategoriesAtOnce)
{
    auto* work = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF0000"), std::nullopt);
    open(CalendarViewMode::day);
    fixture.review->setCategoryId(work->localId());
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(Ui::waitUntil([&] {
        return bool(block(QStringLiteral("Design review"))
            && block(QStringLiteral("Design review"))->item.color() == QColor(Qt::red));
    }));
    CalendarFilterPanel panel(window);
    Ui::show(panel);
    Ui::settle();

    Ui::find<QCheckBox>(panel, QStringLiteral("entityType:Task"))->click();
    ASSERT_TRUE(Ui::waitUntil([&] { return !block(QStringLiteral("Design review")); }));
    EXPECT_TRUE(block(QStringLiteral("Dentist")));
    Ui::find<QCheckBox>(panel, QStringLiteral("entityType:Task"))->click();
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(block(QStringLiteral("Design review"))); }));

    QCheckBox* workBox = nullptr;
    for (QCheckBox* box : panel.findChildren<QCheckBox*>())
        if (box->text() == u"Work")
            workBox = box;
    ASSERT_TRUE(workBox);
    // Categories hold what is switched off: a shown category is ticked.
    EXPECT_TRUE(workBox->isChecked());
    workBox->click();
    EXPECT_TRUE(window.calendarFilters().selectedCategoryIds().contains(work->localId()));
    ASSERT_TRUE(Ui::waitUntil([&] { return !block(QStringLiteral("Design review")); }));
    EXPECT_TRUE(block(QStringLiteral("Sleep")));
}

// The panel counts what the calendar hides and shows everything again; the
// kinds' and categories' colour wells store what is picked.
TEST_F(CalendarScreenTest, TheFilterPanelCountsWhatIsHiddenAndStoresPickedColours)
{
    auto* work = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF0000"), std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    open(CalendarViewMode::day);
    CalendarFilterPanel panel(window);
    Ui::show(panel);
    Ui::settle();
    const auto count = [&] { return Ui::find<QLabel>(panel, QStringLiteral("calendarFilterCount")); };
    const auto clearAll
        = [&] { return Ui::find<QPushButton>(panel, QStringLiteral("calendarClearAllFilters")); };
    EXPECT_FALSE(count()->isVisible());
    EXPECT_FALSE(clearAll()->isVisible());
    QStringList texts;
    for (const QLabel* label : panel.findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("No tags")));

    Ui::click(panel, QStringLiteral("entityTypes:deselectAll"));
    EXPECT_TRUE(window.calendarFilters().selectedEntityTypes().isEmpty());
    EXPECT_FALSE(Ui::find<QCheckBox>(panel, QStringLiteral("entityType:Goal"))->isChecked());
    Ui::click(panel, QStringLiteral("categories:deselectAll"));
    EXPECT_EQ(count()->text(), "8");
    EXPECT_TRUE(clearAll()->isVisible());
    // The badge wears the theme's colour: the desktop's accent for classic, then the theme's own.
    const auto badge
        = [&] { return Ui::find<TintedChip>(panel, QStringLiteral("calendarFilterCount"))->hue(); };
    EXPECT_EQ(badge(), panel.palette().color(QPalette::Highlight));
    for (const auto& [theme, hue] : { std::pair { VeyruneTheme::Dark, "purple" },
             std::pair { VeyruneTheme::Ocean, "teal" }, std::pair { VeyruneTheme::Forest, "green" } }) {
        ui.theme().setTheme(theme, ThemeManager::Write::PublishOnly);
        EXPECT_EQ(badge(), ColorNames::colorFromName(QString::fromLatin1(hue))) << hue;
    }
    ASSERT_TRUE(Ui::waitUntil([&] { return !block(QStringLiteral("Design review")); }));

    Ui::click(panel, QStringLiteral("calendarClearAllFilters"));
    EXPECT_EQ(window.calendarFilters().activeFilterCount(), 0);
    EXPECT_TRUE(Ui::find<QCheckBox>(panel, QStringLiteral("entityType:Goal"))->isChecked());
    EXPECT_FALSE(count()->isVisible());
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(block(QStringLiteral("Design review"))); }));

    ui.prompter.answerColor(QColor(0x12, 0x34, 0x56));
    Ui::click(panel, QStringLiteral("entityTypeColor:Task"));
    auto kinds = ui.context().fetch<LocalEntityTypeColor>();
    ASSERT_TRUE(kinds.ok());
    ASSERT_EQ(kinds.value().size(), 1);
    EXPECT_EQ(kinds.value()[0]->entityType(), "task");
    EXPECT_EQ(kinds.value()[0]->colorHex(), "#123456");
    EXPECT_TRUE(kinds.value()[0]->pending());
    ui.prompter.answerColor(std::nullopt);
    ColorWell* workWell = nullptr;
    for (ColorWell* well : panel.findChildren<ColorWell*>())
        if (well->accessibleName() == u"Work Color")
            workWell = well;
    ASSERT_TRUE(workWell);
    workWell->click();
    EXPECT_EQ(work->colorHex(), "#FF0000") << "a cancelled choice writes nothing";
    ui.prompter.answerColor(QColor(0x00, 0x80, 0x00));
    workWell->click();
    EXPECT_EQ(work->colorHex(), "#008000");
    EXPECT_FALSE(ui.context().hasChanges());
}

// The second habit switch belongs to spreading: hidden while it is off, its value kept.
TEST_F(CalendarScreenTest, AvoidingConflictsShowsOnlyWhileHabitsAreSpread)
{
    open(CalendarViewMode::day);
    CalendarFilterPanel panel(window);
    Ui::show(panel);
    Ui::settle();
    auto* spread = Ui::find<QCheckBox>(panel, QStringLiteral("calendar.spreadHabitOccurrences"));
    auto* avoid = Ui::find<QCheckBox>(panel, QStringLiteral("calendar.habitAvoidConflicts"));
    EXPECT_FALSE(avoid->isVisible());
    spread->click();
    EXPECT_TRUE(avoid->isVisible());
    avoid->click();
    spread->click();
    EXPECT_FALSE(avoid->isVisible());
    EXPECT_TRUE(window.settings().calendarOption(QStringLiteral("calendar.habitAvoidConflicts")));
}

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
