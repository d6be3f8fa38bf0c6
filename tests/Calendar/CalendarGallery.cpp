#include "CalendarFixture.h"

#include "Support/Gallery.h"
#include "Support/NoSpecialDays.h"
#include "Support/StoreFile.h"
#include "Support/UiEnvironment.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/App/SpecialDays.h"
#include "Veyrune/Calendar/ItemDetail/CalendarItemDetail.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Calendar/Views/CalendarScreen.h"
#include "Veyrune/Calendar/Views/MonthView.h"
#include "Veyrune/Calendar/Views/RescheduleSheet.h"
#include "Veyrune/Calendar/Views/TimeGridView.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/Widgets/SplitBlockModal.h"
#include "Veyrune/Theme/DialogPrompter.h"
#include "Veyrune/Theme/ItemPopover.h"
#include "Veyrune/Theme/State/PanelLayers.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QDrag>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The calendar screen over a window state of its own.
class CalendarStage : public QWidget
{
public:
    CalendarStage(UiEnvironment& ui, CalendarViewMode mode)
        : state(ui.env(), days, {})
    {
        CalendarFixture::fill(ui.context());
        state.calendarFilters().setViewMode(mode);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new CalendarScreen(state, this));
        Ui::settle();
    }

    NoSpecialDays days;
    MainWindowState state;
};

// The stage shown at the pictures' size, and the design review's block on
// its hour grid; none when the grid does not draw it.
const TimeGridView::Block* shownReview(CalendarStage& stage)
{
    stage.resize(980, 720);
    Ui::show(stage);
    Ui::settle();
    for (const TimeGridView::Block& block : stage.findChild<TimeGridView*>()->blocks())
        if (block.item.title() == u"Design review")
            return &block;
    return nullptr;
}

GalleryEntry entry(const char* name, CalendarViewMode mode)
{
    return { QString::fromLatin1(name), QSize(980, 720),
        [mode](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
            return std::make_unique<CalendarStage>(ui, mode);
        } };
}

const GalleryRegistration day { entry("calendar-day", CalendarViewMode::day) };
const GalleryRegistration week { entry("calendar-week", CalendarViewMode::week) };
const GalleryRegistration month { entry("calendar-month", CalendarViewMode::month) };
const GalleryRegistration year { entry("calendar-year", CalendarViewMode::year) };

// The week on the background chosen for the calendar's right panel: a soft
// gradient with a picture over it around the hours' sheet.
const GalleryRegistration weekBackground { { QStringLiteral("calendar-week-background"), QSize(980, 720),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        using Write = ThemeManager::Write;
        const BackgroundImagePanel panel = BackgroundImagePanel::CalendarRightPanel;
        ui.theme().setPanelBackgroundColors(panel,
            { { QStringLiteral("orange"), 0.18 }, { QStringLiteral("pink"), 0.12 } }, Write::PublishOnly);
        ui.theme().setPanelBackgroundImageURL(panel,
            QStringLiteral("6F1C2A52-3B8E-4D0F-9A51-2C7E8B9D0A11/calendar_right_panel_background.jpg"));
        ui.theme().setPanelBackgroundImageOpacity(panel, 0.15, Write::PublishOnly);
        const QImage dunes
            = Gallery::fadingPicture(QSize(980, 720), QColor(0xf2, 0xb8, 0x7a), QColor(0xb0, 0x6a, 0x4a));
        ui.images().serve(PanelLayers(ui.theme(), ui.backend().storage(), panel).pictureAddress(), dunes);
        return std::make_unique<CalendarStage>(ui, CalendarViewMode::week);
    } } };

// A week block being dragged: dimmed where it stands, the quarter hour its
// top would land on tinted. The drag lives only while the pointer holds it,
// so the screen is pictured in that moment.
const GalleryRegistration weekDragging { { QStringLiteral("calendar-week-dragging"), QSize(980, 720),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        CalendarStage stage(ui, CalendarViewMode::week);
        const TimeGridView::Block* review = shownReview(stage);
        if (!review)
            return nullptr;
        auto& grid = *stage.findChild<TimeGridView*>();
        const QPointF held = review->rect.center();
        const double below = held.y() - review->rect.top();
        const GridColumns& columns = grid.columns();
        const QPoint tuesday(
            int(columns.left(1) + columns.columnWidth() / 2), int(14 * grid.hourHeight() + below + 1));
        QImage moment;
        grid.setDragRunner([&](QDrag& drag) {
            QDragEnterEvent enter(tuesday, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&grid, &enter);
            moment = Ui::render(stage, 2.0);
        });
        QMouseEvent press(QEvent::MouseButtonPress, held, grid.mapToGlobal(held), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
        const QPointF pulled = held + QPointF(0, 20);
        QMouseEvent move(QEvent::MouseMove, pulled, grid.mapToGlobal(pulled), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(&grid, &move);
        if (moment.isNull())
            return nullptr;
        auto shown = std::make_unique<QLabel>();
        shown->setAccessibleName(QStringLiteral("Calendar week while a block is dragged"));
        shown->setPixmap(QPixmap::fromImage(moment));
        return shown;
    } } };

// A week block's context menu with each entry's symbol, drawn in place of its popup.
const GalleryRegistration blockMenu { { QStringLiteral("calendar-block-menu"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        CalendarStage stage(ui, CalendarViewMode::week);
        auto* screen = stage.findChild<CalendarScreen*>();
        for (const CalendarEventItem& item : screen->state().items())
            if (item.title() == u"Design review") {
                std::unique_ptr<QWidget> menu(screen->menuFor(item));
                menu->setParent(nullptr);
                menu->setWindowFlags(Qt::Widget);
                return menu;
            }
        return nullptr;
    } } };

// The goal's month chip popover, drawn in place of its window.
std::unique_ptr<ItemPopover> chipPopover(UiEnvironment& ui)
{
    CalendarStage stage(ui, CalendarViewMode::month);
    for (const MonthView::Chip& chip : stage.findChild<MonthView*>()->chips())
        if (chip.item.title() == u"Write chapter")
            return std::make_unique<ItemPopover>(
                chip.item.iconName(), chip.item.color(), chip.item.displayTitle());
    return nullptr;
}

// A month chip's popover, as a click on the goal's chip opens it.
const GalleryRegistration monthPopover { { QStringLiteral("calendar-month-chip-popover"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        std::unique_ptr<ItemPopover> shown = chipPopover(ui);
        if (shown)
            shown->setWindowFlags(Qt::Widget);
        return shown;
    } } };

// The same popover for a chip at the screen's foot: it opens above the chip,
// its arrow hanging from its bottom edge.
const GalleryRegistration monthPopoverAbove { { QStringLiteral("calendar-month-chip-popover-above"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        std::unique_ptr<ItemPopover> shown = chipPopover(ui);
        if (!shown)
            return nullptr;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        shown->placeBeside(
            QRect(screen.center().x(), screen.bottom() - 30, 80, 24), PopoverPlacement::Alignment::Centred);
        shown->setWindowFlags(Qt::Widget);
        return shown;
    } } };

// What a well-kept goal and event hold, so that their sheets show every group.
void describe(UiEnvironment& ui)
{
    auto* writing = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Writing"), QStringLiteral("#AF52DE"), std::nullopt);
    if (auto goals = ui.context().fetch<LocalGoal>(); goals.ok())
        for (LocalGoal* goal : goals.value()) {
            goal->setTargetDurationValue(2);
            goal->setTargetDurationUnit(QStringLiteral("hours"));
            for (int i = 0; i < 2; ++i)
                ui.context().create<LocalNote>(QUuid::createUuid(), QStringLiteral("Draft ready"),
                    goal->localId(), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
            goal->setDesc(QStringLiteral("The second chapter, from the outline to a first full draft."));
            goal->setStatus(QStringLiteral("in_progress"));
            goal->setPriority(2);
            goal->setDifficulty(3);
            goal->setCategoryId(writing->localId());
            goal->setRepeatsEnabled(true);
            goal->setRepeatsCount(1);
            goal->setRepeatsPer(QStringLiteral("week"));
            goal->setRepeatsEndType(QStringLiteral("after_occurrences"));
            goal->setRepeatsEndOccurrences(6);
            goal->setTimeOfDayType(QStringLiteral("morning"));
            goal->setPartnerUserId(QUuid::createUuid());
            goal->setPartnerName(QStringLiteral("Ana Lima"));
            goal->setPartnerEmail(QStringLiteral("ana@example.org"));
        }
    if (auto habits = ui.context().fetch<LocalHabit>(); habits.ok())
        for (LocalHabit* habit : habits.value()) {
            habit->setDesc(QStringLiteral("Round the park after work."));
            habit->setTargetUnit(QStringLiteral("walk"));
            habit->setCurrentStreak(12);
            habit->setLongestStreak(30);
            habit->setTotalCompletions(84);
            habit->setCategoryId(writing->localId());
            habit->setIncrementEnabled(true);
            habit->setIncrementValue(5);
            habit->setIncrementUnit(QStringLiteral("minutes"));
            habit->setIncrementPer(QStringLiteral("week"));
        }
    if (auto events = ui.context().fetch<LocalEvent>(); events.ok())
        for (LocalEvent* event : events.value()) {
            event->setLocation(QStringLiteral("Canteen, 2nd floor"));
            event->setStatus(QStringLiteral("todo"));
            event->setIsShared(true);
            event->setPartnerRole(QStringLiteral("viewer"));
            event->setEventOwnerName(QStringLiteral("Sam Ortiz"));
            event->setAutoRescheduleEnabled(true);
            event->setAutoRescheduleStrategy(QStringLiteral("next_free_slot"));
        }
}

// The detail sheet of one of the week's items, as a tap opens it; the goal
// is timed in hours and has two notes nobody has read, so its row shows
// every action.
GalleryEntry detailOf(const char* name, const char* title)
{
    return { QString::fromLatin1(name), QSize(), [title](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
                auto stage = std::make_unique<CalendarStage>(ui, CalendarViewMode::week);
                describe(ui);
                auto* screen = stage->findChild<CalendarScreen*>();
                screen->state().rebuild();
                for (const CalendarEventItem& item : screen->state().items())
                    if (item.title() == QString::fromLatin1(title)) {
                        // As a tap does: the record behind the item is read whole for its sheet.
                        screen->state().holdRecordOf(item);
                        auto* detail = new CalendarItemDetail(
                            item, screen->state().sources(), false, ui.env(), stage.get());
                        detail->setWindowFlags(Qt::Widget);
                        screen->hide();
                        stage->layout()->addWidget(detail);
                        stage->setMinimumSize(detail->sizeHint());
                        return stage;
                    }
                return nullptr;
            } };
}

const GalleryRegistration goalDetail { detailOf("calendar-item-detail-goal", "Write chapter") };
const GalleryRegistration eventDetail { detailOf("calendar-item-detail-event", "Team lunch") };
const GalleryRegistration habitDetail { detailOf("calendar-item-detail-habit", "Walk") };

// A move that never ends: the sheet waits on it for as long as `holder` stands.
QCoro::Task<Written> heldWhile(QPointer<QObject> holder)
{
    if (holder)
        co_await qCoro(holder.data(), &QObject::destroyed);
    co_return Written::nothing();
}

std::unique_ptr<RescheduleSheet> dentistSheet(RescheduleSheetState::Carry carry)
{
    const QDateTime lunch(QDate(2026, 3, 2), QTime(12, 30), QTimeZone("Europe/Berlin"));
    auto sheet = std::make_unique<RescheduleSheet>(
        DraggableCalendarEvent { QStringLiteral("appointment"), QUuid::createUuid(),
            QStringLiteral("Dentist"), lunch, false, false, 45, std::nullopt },
        lunch.addSecs(3 * 3600), std::move(carry));
    sheet->setWindowFlags(Qt::Widget);
    return sheet;
}

const GalleryRegistration rescheduleSheet { { QStringLiteral("calendar-reschedule-sheet"), QSize(),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> { return dentistSheet({}); } } };

// Confirmed, while the server has not answered yet: the button waits with its white ring.
const GalleryRegistration rescheduling { { QStringLiteral("calendar-reschedule-sheet-rescheduling"), QSize(),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto holder = std::make_shared<QPointer<QObject>>();
        auto sheet = dentistSheet([holder](RescheduleSheetState::Move) { return heldWhile(*holder); });
        *holder = new QObject(sheet.get());
        sheet->findChild<QPushButton*>(QStringLiteral("rescheduleConfirm"))->click();
        return sheet;
    } } };

// What the calendar says when a dropped block's move could not be saved: the
// day's block dropped on 15:00 while the store refuses to write, and the
// notice its flow asks, as the desktop's dialog shows it.
const GalleryRegistration dropFailed { { QStringLiteral("calendar-drop-failed"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        CalendarStage stage(ui, CalendarViewMode::day);
        const TimeGridView::Block* review = shownReview(stage);
        if (!review)
            return nullptr;
        auto& grid = *stage.findChild<TimeGridView*>();
        const std::unique_ptr<QMimeData> data(DraggableCalendarEvent::fromItem(review->item).toMimeData());
        const QPointF at(GridColumns::gutter + 20, 15 * grid.hourHeight() + 1);
        {
            RefusedSaves refused(ui.container().path());
            ui.prompter.answerChoice(0);
            QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&grid, &enter);
            QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&grid, &drop);
            if (!Ui::waitUntil([&] { return ui.prompter.allAnswersUsed(); }))
                return nullptr;
        }
        std::unique_ptr<QWidget> box(
            DialogPrompter::questionBox(nullptr, ui.prompter.askedQuestions().first()));
        box->setWindowFlags(Qt::Widget);
        return box;
    } } };

const GalleryRegistration splitBlockModal { { QStringLiteral("split-block-modal"), QSize(),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto modal
            = std::make_unique<SplitBlockModal>(QStringLiteral("Design review with the whole product team"));
        modal->setWindowFlags(Qt::Widget);
        return modal;
    } } };

} // namespace
