#include "CalendarScreen.h"

#include "AllDayHeader.h"
#include "CalendarHeader.h"
#include "MonthView.h"
#include "RescheduleSheet.h"
#include "TimeGridView.h"
#include "YearView.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Calendar/ItemDetail/CalendarItemDetail.h"
#include "Veyrune/Calendar/State/CalendarItemActions.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Scheduling/Widgets/SplitBlockModal.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/PanelBackgroundView.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"

#include <QCoro/QCoroSignal>
#include <QFrame>
#include <QMenu>
#include <QPointer>

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Built outside the coroutines: GCC 12 cannot place string literals in a coroutine frame.
Prompter::Question occurrencesQuestion()
{
    return { QStringLiteral("Reschedule Recurring Event"),
        QStringLiteral("This is a recurring event. Would you like to reschedule just this occurrence or all "
                       "occurrences?"),
        {},
        { { QStringLiteral("This Occurrence Only") }, { QStringLiteral("All Occurrences") },
            { QStringLiteral("Cancel"), Prompter::ButtonRole::Reject } } };
}

Prompter::Question deleteQuestion(const CalendarEventItem& item, const QString& warning)
{
    return { QStringLiteral("Delete \"%1\"?").arg(item.title()), warning, {},
        { { QStringLiteral("Cancel"), Prompter::ButtonRole::Reject },
            { QStringLiteral("Delete"), Prompter::ButtonRole::Destructive } } };
}

QString rescheduledUnsentNotice()
{
    return QStringLiteral("Appointment rescheduled, but the attendees could not be e-mailed.");
}

} // namespace

CalendarScreen::CalendarScreen(MainWindowState& window, QWidget* parent)
    : QWidget(parent)
    , m_window(window)
    , m_state(new CalendarScreenState(window.environment().modelContext, window.environment().defaults, this))
    , m_flow(new CalendarDropFlow(
          window.environment(), *m_state, questions(),
          [&window](ItemKind kind, const QUuid& id) { window.deletions().deleteConfirmed(kind, id); }, this))
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("calendar"));
    setAccessibleName(QStringLiteral("Calendar"));
    CalendarFilters& filters = window.calendarFilters();
    if (const auto mode = filters.viewMode())
        m_state->setViewMode(*mode);
    else
        filters.setViewMode(m_state->viewMode());
    readFilter();

    auto* gridPage = new QWidget(m_pages);
    m_allDay = new AllDayHeader(*m_state, gridPage);
    m_grid = new TimeGridView(*m_state, gridPage);
    auto* gridScroll = ScrollPage::wrap(m_grid, QStringLiteral("Hours"), gridPage);
    gridScroll->setObjectName(QStringLiteral("calendarTimeGridScroll"));
    auto* gridColumn = new QVBoxLayout(gridPage);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    gridColumn->setSpacing(0);
    gridColumn->addWidget(m_allDay);
    gridColumn->addWidget(gridScroll, 1);
    m_month = new MonthView(*m_state);
    m_year = new YearView(*m_state);
    m_pages->addWidget(gridPage);
    m_pages->addWidget(
        ScrollPage::wrap(m_month, QStringLiteral("Month"), m_pages, ScrollPage::Fill::SeeThrough));
    m_pages->addWidget(
        ScrollPage::wrap(m_year, QStringLiteral("Year"), m_pages, ScrollPage::Fill::SeeThrough));

    // The screen stands on the calendar right panel's background from the
    // Appearance tab; the hour grid and the year's month cards keep their own
    // sheet over it.
    AppEnvironment& env = window.environment();
    m_grid->setTheme(env.theme.theme());
    connect(&env.theme, &ThemeManager::themeChanged, m_grid, &TimeGridView::setTheme);
    auto* background = new PanelBackgroundView(
        env.theme, env.backend.storage(), env.images, BackgroundImagePanel::CalendarRightPanel, this);
    background->setObjectName(QStringLiteral("calendarBackground"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);
    auto* layout = new QVBoxLayout(background);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new CalendarHeader(*m_state, background));
    QFrame* divider = Divider::line(background);
    divider->setObjectName(QStringLiteral("calendarHeaderDivider"));
    layout->addWidget(divider);
    layout->addWidget(m_pages, 1);

    // The sidebar's filter panel and the gear menu's "List View" change these while the screen shows.
    connect(&filters, &CalendarFilters::filtersChanged, this, &CalendarScreen::readFilter);
    connect(&filters, &CalendarFilters::viewModeChanged, this, [this, &filters] {
        if (const auto mode = filters.viewMode())
            m_state->setViewMode(*mode);
    });
    connect(m_state, &CalendarScreenState::viewModeChanged, this, [this](CalendarViewMode mode) {
        m_window.calendarFilters().setViewMode(mode);
        showMode();
    });
    // The header's columns follow the grid's, which the scroll bar narrows.
    connect(m_flow, &CalendarDropFlow::movedWithoutNotice, this, [&env] {
        Q_EMIT env.notices.toastRequested(InAppToastMessage { rescheduledUnsentNotice(), {} });
    });
    connect(m_grid, &TimeGridView::laidOut, this, [this] { m_allDay->setColumns(m_grid->columns()); });
    connect(m_grid, &TimeGridView::itemActivated, this, &CalendarScreen::select);
    connect(m_allDay, &AllDayHeader::itemActivated, this, &CalendarScreen::select);
    connect(m_month, &MonthView::itemActivated, this, &CalendarScreen::select);
    connect(m_grid, &TimeGridView::slotActivated, this, &CalendarScreen::quickCreateRequested);
    // A moved or resized block leaves the hours where they are, rather than
    // rebuilding the view from its opening hour: the person sees the block
    // land where they put it, and a drop late in the evening does not throw
    // the view back to the morning.
    connect(m_grid, &TimeGridView::dropped, this,
        [this](const DraggableCalendarEvent& payload, const QDateTime& start,
            DraggableCalendarEvent::Origin origin) { m_flow->drop(payload, start, origin); });
    const auto popUp = [this](const CalendarEventItem& item, const QPoint& at) {
        QMenu* menu = menuFor(item);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    };
    connect(m_grid, &TimeGridView::menuRequested, this, popUp);
    connect(m_grid, &TimeGridView::splitRequested, this,
        [this](const CalendarEventItem& item) { splitItem(item); });
    connect(m_allDay, &AllDayHeader::menuRequested, this, popUp);
    connect(m_grid, &TimeGridView::resized, this,
        [this](const CalendarEventItem& item, const QDateTime& start, const QDateTime& end) {
            m_flow->resize(item, start, end);
        });
    connect(m_allDay, &AllDayHeader::dayActivated, m_state, &CalendarScreenState::openDay);
    connect(m_month, &MonthView::dayActivated, m_state, &CalendarScreenState::openDay);
    connect(m_year, &YearView::monthActivated, this, [this](QDate month) {
        m_state->setSelectedDate(QDateTime(month, QTime(12, 0), m_state->timeZone()));
        m_state->setViewMode(CalendarViewMode::month);
    });
    showMode();
    // The grid opens on its hour each time it comes on screen or changes
    // mode; paging keeps the hours where the user left them. It first has
    // room to scroll once it is laid out, and its range may fall short of the
    // hour until it is laid out whole.
    m_gridScroll = gridScroll;
    connect(gridScroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (m_opening && maximum > 0)
            scrollToOpeningHour();
    });
    // Hours the user scrolled (wheel, keys, the bar) stay where they are put,
    // however soon after the screen shows, and while its range still grows.
    connect(gridScroll->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        m_scrolledByUser = true;
        m_opening = false;
    });
    connect(m_state, &CalendarScreenState::viewModeChanged, this, &CalendarScreen::openOnItsHour);
}

namespace {
constexpr int OpeningDelayMs = 100;
} // namespace

void CalendarScreen::openOnItsHour()
{
    m_opening = true;
    scrollToOpeningHour();
}

void CalendarScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A moment after it shows, once the focus has found its place (a focused
    // block brings itself into view), the hours open where they should.
    m_scrolledByUser = false;
    QTimer::singleShot(OpeningDelayMs, this, [this] {
        if (!m_scrolledByUser)
            openOnItsHour();
    });
}

// A quarter hour above the hour's line, so its label, centred on the line,
// shows whole instead of cut in half at the top edge.
void CalendarScreen::scrollToOpeningHour()
{
    // A drag resting at the week's edge pages under the pointer; the hours stay where they are.
    if (m_grid->drag().isRunning())
        return;
    QScrollBar* bar = m_gridScroll->verticalScrollBar();
    bar->setValue(openingTop());
    if (bar->value() == openingTop())
        m_opening = false;
}

int CalendarScreen::openingTop() const
{
    const double hour = m_grid->hourHeight();
    return std::max(0, int(m_state->openingHour() * hour - hour / 4));
}

void CalendarScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_window.calendarFilters().setScreenWidth(width());
}

void CalendarScreen::readFilter()
{
    m_state->setFilter(m_window.calendarFilters().selection());
}

void CalendarScreen::showMode()
{
    switch (m_state->viewMode()) {
    case CalendarViewMode::day:
    case CalendarViewMode::week:
        m_pages->setCurrentIndex(0);
        break;
    case CalendarViewMode::month:
        m_pages->setCurrentIndex(1);
        break;
    case CalendarViewMode::year:
        m_pages->setCurrentIndex(2);
        break;
    }
}

void CalendarScreen::select(const CalendarEventItem& item)
{
    if (item.itemCase() == CalendarEventItem::Case::holiday) {
        Q_EMIT holidayPicked(item.id(), item.startDate().toLocalTime().date());
        return;
    }
    if (item.isPeriod())
        return;
    // A tap shows the item's detail over the calendar, not its screen: the
    // detail's edit button selects the item (a step's parent) in the window.
    m_state->holdRecordOf(item);
    auto* detail = new CalendarItemDetail(
        item, m_state->sources(), m_state->use24HourFormat(), m_window.environment(), this);
    detail->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_state, &CalendarScreenState::itemsChanged, detail,
        [this, detail] { detail->showProperties(m_state->use24HourFormat()); });
    connect(detail, &CalendarItemDetail::openRequested, this, &CalendarScreen::open);
    connect(detail, &CalendarItemDetail::notesRequested, this,
        [this, detail](ItemKind kind, const QUuid& id) { Q_EMIT notesRequested(kind, id, detail); });
    connect(detail, &CalendarItemDetail::filesRequested, this,
        [this, detail](const QUuid& goalId) { Q_EMIT filesRequested(goalId, detail); });
    detail->open();
}

void CalendarScreen::open(const CalendarEventItem& item)
{
    if (const auto kind = calendarItemKind(item.itemCase()))
        m_window.select(*kind, item.originalId());
}

CalendarDropFlow::Questions CalendarScreen::questions()
{
    return { [this](DraggableCalendarEvent payload, QDateTime start, RescheduleSheetState::Carry carry) {
                return confirmMove(payload, start, std::move(carry));
            },
        [this] { return askOccurrences(); },
        [this](CalendarEventItem item, QString warning) { return confirmDelete(item, warning); },
        [this](QString title, QString text) {
            return m_window.environment().prompter.inform(this, title, text);
        } };
}

QCoro::Task<std::optional<CalendarDropFlow::ConfirmedMove>> CalendarScreen::confirmMove(
    DraggableCalendarEvent payload, QDateTime start, RescheduleSheetState::Carry carry)
{
    QPointer<CalendarScreen> self(this);
    // Each drop's sheet starts with an empty reason, also after a series' sheet
    // gave way to the question of occurrences: a reason typed for another item
    // is not this one's (the appointment's reason reaches its attendees).
    QPointer<RescheduleSheet> sheet = new RescheduleSheet(payload, start, std::move(carry), this);
    sheet->open();
    const int result = co_await qCoro(sheet.data(), &QDialog::finished);
    // Read once the answer is in: the coroutine resumes after the sheet has closed.
    if (!self || !sheet)
        co_return std::nullopt;
    sheet->deleteLater();
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return CalendarDropFlow::ConfirmedMove { sheet->newStart(), sheet->reason() };
}

QCoro::Task<std::optional<RescheduleHandler::Occurrences>> CalendarScreen::askOccurrences()
{
    const int answer = co_await m_window.environment().prompter.choose(this, occurrencesQuestion());
    if (answer == 0)
        co_return RescheduleHandler::Occurrences::thisOne;
    if (answer == 1)
        co_return RescheduleHandler::Occurrences::all;
    co_return std::nullopt;
}

QCoro::Task<bool> CalendarScreen::confirmDelete(CalendarEventItem item, QString warning)
{
    co_return co_await m_window.environment().prompter.choose(this, deleteQuestion(item, warning)) == 1;
}

QMenu* CalendarScreen::menuFor(const CalendarEventItem& item)
{
    using CalendarItemActions::Action;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("calendarBlockMenu"));
    menu->setAccessibleName(item.title());
    for (Action action : CalendarItemActions::actionsFor(item, m_state->viewMode())) {
        // Qt's menus give "Delete" no destructive ink of its own; the separator sets it apart.
        if (action == Action::remove)
            menu->addSeparator();
        QAction* entry
            = menu->addAction(Symbols::icon(CalendarItemActions::symbolOf(action), menu->palette()),
                CalendarItemActions::titleOf(action));
        connect(entry, &QAction::triggered, this, [this, action, item] {
            switch (action) {
            case Action::previousWeek:
            case Action::nextWeek:
                // Calendar days where the user is, so the time of day stays across a change of the clocks.
                m_flow->drop(DraggableCalendarEvent::fromItem(item),
                    item.startDate()
                        .toTimeZone(m_state->timeZone())
                        .addDays(action == Action::nextWeek ? 7 : -7),
                    DraggableCalendarEvent::Origin::Program);
                break;
            case Action::split:
                splitItem(item);
                break;
            case Action::merge:
                m_flow->merge(item);
                break;
            case Action::remove:
                m_flow->remove(item);
                break;
            }
        });
    }
    return menu;
}

QCoro::Task<void> CalendarScreen::splitItem(CalendarEventItem item)
{
    QPointer<CalendarScreen> self(this);
    const CalendarViewMode mode = m_state->viewMode();
    QPointer<SplitBlockModal> modal = new SplitBlockModal(item.displayTitle(), this);
    modal->open();
    const int count = co_await qCoro(modal.data(), &QDialog::finished);
    if (modal)
        modal->deleteLater();
    if (self && count >= SplitBlockModal::fewestBlocks)
        co_await m_flow->split(item, count, mode);
}
