#include "CalendarScreenTest.h"

#include "Support/SilentServer.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/State/ThemeColors.h"

#include <functional>

// Dragging, dropping and resizing blocks on the calendar's grids, driven like
// a user, and what a drop writes.
namespace {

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

// A payload may name an item the range on show holds nothing of (one dated
// weeks away, dragged from another list): the drop still finds it and moves
// it to the slot, a step with its goal.
TEST_F(CalendarScreenTest, AnItemFromBeyondTheShownRangeLandsOnTheSlot)
{
    open(CalendarViewMode::day);
    auto* later
        = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Tax return"), std::nullopt);
    later->setStartDate(berlin(30, 9));
    later->setTargetDate(berlin(30, 10));
    auto* thesis
        = ui.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Thesis"), std::nullopt);
    thesis->setTargetDate(berlin(31, 12));
    auto* chapter = ui.context().create<LocalStep>(
        QUuid::createUuid(), thesis->localId(), QStringLiteral("Chapter"), std::nullopt);
    chapter->setStartDate(berlin(30, 14));
    thesis->setSteps({ chapter });
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    const auto kind = [](const QString& title, const QDateTime& start, const QUuid& original) {
        return CalendarEventItem::Kind { .id = QUuid::createUuid(),
            .title = title,
            .startDate = start,
            .endDate = start.addSecs(3600),
            .color = Qt::blue,
            .categoryId = std::nullopt,
            .tagIds = {},
            .isRecurring = false,
            .isAutoScheduled = false,
            .original = original };
    };
    const struct
    {
        const char* name;
        CalendarEventItem item;
        std::function<std::optional<QDateTime>()> start;
    } cases[] {
        { "a task",
            CalendarEventItem::task(kind(QStringLiteral("Tax return"), berlin(30, 9), later->localId())),
            [&] { return later->startDate(); } },
        { "a goal's step",
            CalendarEventItem::goalStep({ .id = QUuid::createUuid(),
                .title = QStringLiteral("Chapter"),
                .startDate = berlin(30, 14),
                .endDate = berlin(30, 15),
                .color = Qt::green,
                .categoryId = std::nullopt,
                .tagIds = {},
                .isAutoScheduled = false,
                .originalParent = thesis->localId(),
                .originalStep = chapter->localId() }),
            [&] { return chapter->startDate(); } },
    };
    int hour = 14;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(block(c.item.title()), nullptr) << "the day on show holds nothing of it";
        dropOn(DraggableCalendarEvent::fromItem(c.item), pointAt(20, hour));
        EXPECT_EQ(c.start(), std::optional(berlin(2, hour)));
        ASSERT_TRUE(Ui::waitUntil([&] { return block(c.item.title()) != nullptr; }));
        hour += 2;
    }
    EXPECT_EQ(later->targetDate(), berlin(2, 15)) << "the task keeps its length";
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

// The log follows a drop from its call to the sync it asks for; a drop whose
// save fails asks for no sync and says none.
TEST_F(CalendarScreenTest, ADropLogsItsCallThenTheRebuildAndSyncItStarts)
{
    open(CalendarViewMode::day);
    const auto payload = DraggableCalendarEvent::fromItem(block(QStringLiteral("Design review"))->item);
    const QString called
        = QStringLiteral("[CalendarMainView] performReschedule called for event type: task, id: ")
        + fixture.review->localId().toString(QUuid::WithoutBraces).toUpper();
    const QStringList saved { called,
        QStringLiteral("[CalendarMainView] Updating refresh trigger to force calendar refresh"),
        QStringLiteral("[CalendarMainView] Triggering sync after reschedule") };
    const struct
    {
        const char* name;
        bool refused;
        QStringList expected;
    } cases[] = { { "saved", false, saved }, { "refused", true, { called } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        Log::setSink([&lines](const QString& line) {
            if (line.startsWith(u"[CalendarMainView]") && !line.contains(u"recomputing events"))
                lines.append(line);
        });
        if (c.refused) {
            RefusedSaves refused(ui.container().path());
            ui.prompter.answerChoice(0);
            dropOn(payload, pointAt(20, 12));
            ASSERT_TRUE(Ui::waitUntil([&] { return ui.prompter.allAnswersUsed(); }));
        } else {
            dropOn(payload, pointAt(20, 15));
        }
        Log::setSink({});
        QStringList said;
        for (const QString& line : std::as_const(lines))
            if (!line.contains(u"Save failed"))
                said.append(line);
        EXPECT_EQ(said, c.expected);
    }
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

// A move the store refuses stays on the sheet in words, with its new time
// still there to try again; the next try that saves closes it.
TEST_F(CalendarScreenTest, AnEventsSheetKeepsAFailedMoveInItsWords)
{
    open(CalendarViewMode::day);
    dropOn(DraggableCalendarEvent::fromItem(block(QStringLiteral("Team lunch"))->item), pointAt(20, 15));
    QPointer<RescheduleSheet> sheet;
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return bool((sheet = screen->findChild<RescheduleSheet*>()) && sheet->isVisible()); }));
    {
        RefusedSaves refused(ui.container().path());
        Ui::click(*sheet, QStringLiteral("rescheduleConfirm"));
        Ui::settle();
    }
    ASSERT_TRUE(sheet && sheet->isVisible()) << "a failed move keeps the sheet";
    auto* error = Ui::find<QLabel>(*sheet, QStringLiteral("rescheduleError"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->text().contains(u"could not be saved")) << error->text().toStdString();
    EXPECT_TRUE(ui.prompter.askedTitles().isEmpty()) << "told on the sheet, not in a second dialog";
    EXPECT_EQ(fixture.lunch->startDate(), berlin(2, 12, 30));
    EXPECT_EQ(sheet->newStart(), berlin(2, 15));
    ASSERT_TRUE(Ui::find<QPushButton>(*sheet, QStringLiteral("rescheduleConfirm"))->isEnabled());

    Ui::click(*sheet, QStringLiteral("rescheduleConfirm"));
    ASSERT_TRUE(Ui::waitUntil([&] { return !sheet || !sheet->isVisible(); }));
    EXPECT_EQ(fixture.lunch->startDate(), berlin(2, 15));
}

// On a short screen the fields scroll under the band, the buttons with them;
// with room the sheet opens whole.
TEST_F(CalendarScreenTest, TheSheetsFieldsScrollUnderItsBandWhereTheScreenIsShort)
{
    const auto payload = DraggableCalendarEvent { QStringLiteral("event"), QUuid::createUuid(),
        QStringLiteral("Team lunch"), berlin(2, 12, 30), false, false, 60, std::nullopt };
    RescheduleSheet sheet(payload, berlin(2, 15), {});
    sheet.setWindowFlags(Qt::Widget);
    Ui::show(sheet);
    auto* scroll = Ui::find<QScrollArea>(sheet, QStringLiteral("rescheduleScroll"));
    auto* band = Ui::find<QWidget>(sheet, QStringLiteral("rescheduleNotice"));
    EXPECT_FALSE(scroll->isAncestorOf(band)) << "the band stays above the scrolling fields";
    EXPECT_TRUE(scroll->isAncestorOf(Ui::find<QPushButton>(sheet, QStringLiteral("rescheduleConfirm"))));
    sheet.resize(sheet.sizeHint());
    Ui::settle();
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "with room, nothing scrolls";
    sheet.resize(sheet.width(), 300);
    Ui::settle();
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << "its bar shows that more is below";
}

// An appointment whose start the server moves: a server that holds its answer.
struct HeldServer
{
    SilentServer server;
};

class CalendarHeldServerTest : protected HeldServer, public CalendarScreenTest
{
protected:
    CalendarHeldServerTest()
        : CalendarScreenTest(QUrl(server.url()))
    { }

    // The fixture's appointment with its first start committed: the server moves it.
    LocalAppointment* committedDentist()
    {
        auto found = ui.context().fetch<LocalAppointment>();
        if (!found.ok() || found.value().isEmpty())
            return nullptr;
        LocalAppointment* dentist = found.value()[0];
        dentist->setOriginalStartDate(dentist->startDate());
        dentist->setPending(false);
        EXPECT_TRUE(ui.context().save().ok());
        return dentist;
    }

    // The sheet after its confirm, while the server has not answered.
    void expectWaiting(QPointer<RescheduleSheet> shown)
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return server.waitingRequests() == 1; }));
        ASSERT_TRUE(shown && shown->isVisible()) << "the sheet stays while the server moves it";
        RescheduleSheet& sheet = *shown;
        auto* confirm = Ui::find<QPushButton>(sheet, QStringLiteral("rescheduleConfirm"));
        EXPECT_FALSE(confirm->isEnabled());
        EXPECT_TRUE(confirm->text().isEmpty()) << "the ring stands in place of the words";
        auto* ring = confirm->findChild<BusyRing*>();
        ASSERT_TRUE(ring && ring->isVisible());
        EXPECT_EQ(ring->color(), ThemeColors::onFill());
        EXPECT_FALSE(Ui::find<QPushButton>(sheet, QStringLiteral("rescheduleCancel"))->isEnabled());
        QTest::keyClick(&sheet, Qt::Key_Escape);
        Ui::settle();
        EXPECT_TRUE(sheet.isVisible()) << "Escape waits for the move as Cancel does";
    }
};

TEST_F(CalendarHeldServerTest, AnAppointmentsSheetWaitsForTheServerAndSaysWhyItKeepsItsStart)
{
    ui.signInOffline(QUuid::createUuid());
    fixture = CalendarFixture::fill(ui.context());
    LocalAppointment* dentist = committedDentist();
    ASSERT_TRUE(dentist);
    showScreen(CalendarViewMode::day);
    dropOn(DraggableCalendarEvent::fromItem(block(QStringLiteral("Dentist"))->item), pointAt(20, 15));
    QPointer<RescheduleSheet> sheet;
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return bool((sheet = screen->findChild<RescheduleSheet*>()) && sheet->isVisible()); }));
    EXPECT_EQ(sheet->windowTitle(), "Reschedule Appointment");

    Ui::click(*sheet, QStringLiteral("rescheduleConfirm"));
    expectWaiting(sheet);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(dentist->startDate(), berlin(2, 10, 30)) << "nothing moves before the server has";
    auto* confirm = Ui::find<QPushButton>(*sheet, QStringLiteral("rescheduleConfirm"));
    auto* error = Ui::find<QLabel>(*sheet, QStringLiteral("rescheduleError"));
    server.answerOne(R"({"message":"unavailable"})", 503);
    ASSERT_TRUE(Ui::waitUntil([&] { return error->isVisible(); }));
    ASSERT_TRUE(sheet && sheet->isVisible()) << "a failure never reads as success";
    EXPECT_TRUE(error->text().startsWith(u"The appointment keeps its start: "))
        << error->text().toStdString();
    EXPECT_EQ(dentist->startDate(), berlin(2, 10, 30));
    EXPECT_TRUE(confirm->isEnabled());
    EXPECT_EQ(confirm->text(), "Confirm Reschedule");
    EXPECT_TRUE(ui.prompter.askedTitles().isEmpty()) << "told on the sheet, not in a second dialog";

    Ui::click(*sheet, QStringLiteral("rescheduleConfirm"));
    expectWaiting(sheet);
    EXPECT_FALSE(error->isVisible()) << "the new try is not shown as failed";
    server.answerOne("{}");
    ASSERT_TRUE(Ui::waitUntil([&] { return !sheet || !sheet->isVisible(); }));
    EXPECT_EQ(dentist->startDate(), berlin(2, 15)) << "moved here once the server has";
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

// A day's drag shows a small patch at the pointer, not the block: the
// quarter hour under the pointer is where the item starts, wherever on the
// block it was held.
TEST_F(CalendarScreenTest, ADayDragLandsOnTheQuarterHourUnderThePointer)
{
    open(CalendarViewMode::day);
    auto& grid = screen->timeGrid();
    const QRectF rect = block(QStringLiteral("Design review"))->rect;
    bool ran = false;
    grid.setDragRunner([&](QDrag& drag) {
        ran = true;
        const QPointF landing = pointAt(20, 14, 15);
        QDragEnterEvent enter(
            landing.toPoint(), Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &enter);
        EXPECT_TRUE(dragOver(drag.mimeData(), landing));
        EXPECT_EQ(grid.drag().slot(), berlin(2, 14, 15)) << "the tinted quarter is the pointer's";
        QDropEvent drop(landing, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &drop);
        EXPECT_TRUE(drop.isAccepted());
    });
    // Held 45 minutes below its top.
    pull(rect.center(), QPointF(0, 20));
    ASSERT_TRUE(ran);
    Ui::settle();
    EXPECT_EQ(fixture.review->startDate(), berlin(2, 14, 15));
    EXPECT_EQ(fixture.review->targetDate(), berlin(2, 15, 45));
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

} // namespace
