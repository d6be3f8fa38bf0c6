#include "Support/Gallery.h"
#include "Support/NoSpecialDays.h"
#include "Support/SampleData.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/SpecialDays.h"
#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/MainWindow/DetailScreens.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickEntry/NaturalLanguageInputPanel.h"
#include "Veyrune/Shell/MainWindow.h"
#include "Veyrune/Shell/MainWindowParts.h"
#include "Veyrune/Timers/TimeTrackingDetailView.h"

#include <QVBoxLayout>

namespace {

// The main window as the program builds it, with its sidebar and detail
// screens, and what those screens are registered with kept beside it.
class Window : public QWidget
{
public:
    explicit Window(UiEnvironment& ui)
        : admin(ui.env().backend, ui.defaults())
        , holidays(ui.defaults())
    {
        view = new ContentView(ui.env(), days, {}, mainWindowParts(screens, admin, holidays, {}), {}, this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
    }

    NoSpecialDays days;
    DetailScreens screens;
    AdminModeManager admin;
    HolidayPreferencesManager holidays;
    ContentView* view;
};

// The window as it opens on an empty store: the sidebar's own empty state.
const GalleryRegistration empty { { QStringLiteral("main-window-empty"), QSize(1100, 700),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return std::make_unique<Window>(ui); } } };

const GalleryRegistration withItems { { QStringLiteral("main-window"), QSize(1100, 700),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const SampleData::Items items = SampleData::fill(ui.context());
        items.goals[1]->setStatus(QStringLiteral("in_progress"));
        (void)ui.context().save();
        auto window = std::make_unique<Window>(ui);
        window->view->state().select(ItemKind::goal, items.goals[0]->localId());
        return window;
    } } };

const GalleryRegistration goalsBySortMode { { QStringLiteral("main-window-goals-by-due-date"),
    QSize(1100, 700), [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        SampleData::fill(ui.context());
        auto window = std::make_unique<Window>(ui);
        window->view->state().setCurrentSidebarView(SidebarViewType::goals);
        window->view->state().lists().setOwnSortMode(ItemKind::goal, GoalSortMode::dueDate);
        return window;
    } } };

const GalleryRegistration firstSync { { QStringLiteral("main-window-first-sync"), QSize(1100, 700),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<Window>(ui);
        Q_EMIT ui.notifications().signedIn();
        return window;
    } } };

// Every kind in the sidebar, a goal selected and its toolbar above both columns.
std::unique_ptr<QWidget> goalSelected(UiEnvironment& ui)
{
    const SampleData::Items items = SampleData::fillEveryKind(ui.context());
    auto window = std::make_unique<Window>(ui);
    window->view->state().select(ItemKind::goal, items.goals[0]->localId());
    return window;
}

const GalleryRegistration withEveryKind { { QStringLiteral("main-window-with-sidebar"), QSize(1100, 760),
    goalSelected } };

// The same window open while the person picks the other theme.
const GalleryRegistration schemeSwitched { { .name = QStringLiteral("main-window-scheme-switched"),
    .size = QSize(1100, 760),
    .build = goalSelected,
    .switchesSchemeWhileShown = true } };

// A fortnight of evening sessions on the goal, as the timer stores them.
void addSessions(ModelContext& context, const LocalGoal& goal, const QUuid& userId)
{
    const QDateTime today = QDateTime(Clock::now().date(), QTime(19, 0));
    for (int day = 0; day < 14; day += 1 + day % 2) {
        const QDateTime start = today.addDays(-day);
        auto* session = context.insert(std::make_unique<LocalTimerSession>(
            QUuid::createUuid(), goal.localId(), std::nullopt, std::nullopt, userId, start));
        session->complete(start.addSecs(1800 + 600 * (day % 4)), std::nullopt);
    }
    (void)context.save();
}

// At the size the program's window opens at, shorter than the screen's sections.
const GalleryRegistration timeTracking { { QStringLiteral("main-window-time-tracking"),
    MainWindow::openingSize,
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const SampleData::Items items = SampleData::fill(ui.context());
        LocalGoal& goal = *items.goals[0];
        goal.setTargetDurationUnit(QStringLiteral("hours"));
        // Signed in without a server: the screen falls back to this computer's sessions.
        const QUuid userId = QUuid::createUuid();
        ui.signInOffline(userId);
        addSessions(ui.context(), goal, userId);
        auto window = std::make_unique<Window>(ui);
        window->view->state().select(ItemKind::goal, goal.localId());
        window->view->state().itemScreen().openTimeTracking(ItemKind::goal, goal.localId());
        return window;
    },
    [](const QWidget& shown) {
        TimeTrackingDetailView* screen = shown.findChild<TimeTrackingDetailView*>();
        return screen && !screen->state().isLoading();
    } } };

// The week at the narrowest the window gets with both columns (a width
// below it is held at it): paging, Today and the "+" all in the window.
const GalleryRegistration narrowest { { QStringLiteral("main-window-narrowest"), QSize(1, 620),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        SampleData::fill(ui.context());
        auto window = std::make_unique<Window>(ui);
        window->view->state().calendarFilters().setViewMode(CalendarViewMode::week);
        window->view->state().setCurrentSidebarView(SidebarViewType::calendar);
        return window;
    } } };

// The sidebar's calendar filters, the holiday switches at their foot.
const GalleryRegistration calendarFilters { { QStringLiteral("main-window-calendar-filters"),
    MainWindow::openingSize, [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        SampleData::fill(ui.context());
        ui.defaults().set(QStringLiteral("calendar.filter.entityTypesExpanded"), false);
        ui.defaults().set(QStringLiteral("calendar.filter.categoriesExpanded"), false);
        auto window = std::make_unique<Window>(ui);
        window->view->state().setCurrentSidebarView(SidebarViewType::calendar);
        return window;
    } } };

// The sidebar dragged shut with nothing selected: its list fills the detail column.
const GalleryRegistration hiddenSidebar { { QStringLiteral("main-window-hidden-sidebar"), QSize(700, 620),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        SampleData::fill(ui.context());
        auto window = std::make_unique<Window>(ui);
        window->view->state().setCurrentSidebarView(SidebarViewType::tasks);
        window->view->state().setColumnVisibility(MainWindowState::ColumnVisibility::detailOnly);
        return window;
    } } };

// A habit shared with the user before their own settings of it arrived.
const GalleryRegistration loadingSettings { { QStringLiteral("main-window-loading-settings"),
    QSize(1100, 700), [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto* habit = ui.context().create<LocalHabit>(
            QUuid::createUuid(), QStringLiteral("Morning stretch"), std::nullopt, HabitType::positive);
        habit->setIsShared(true);
        habit->setPartnerRole(QStringLiteral("editor"));
        (void)ui.context().save();
        auto window = std::make_unique<Window>(ui);
        window->view->state().select(ItemKind::habit, habit->localId());
        return window;
    } } };

const GalleryRegistration signingOut { { QStringLiteral("main-window-signing-out"), QSize(1100, 700),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.defaults().set(QStringLiteral("isSigningOut"), true);
        return std::make_unique<Window>(ui);
    } } };

// Quick Entry open over the window's foot, across both columns.
const GalleryRegistration quickEntry { { QStringLiteral("main-window-quick-entry"), QSize(1100, 700),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        SampleData::fill(ui.context());
        auto window = std::make_unique<Window>(ui);
        window->view->state().creation().setNaturalLanguagePanelShown(true);
        return window;
    },
    [](const QWidget& shown) {
        const auto* panel = shown.findChild<NaturalLanguageInputPanel*>();
        return panel && !panel->graphicsEffect();
    } } };

} // namespace
