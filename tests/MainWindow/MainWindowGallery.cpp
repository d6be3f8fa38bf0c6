#include "Support/Gallery.h"
#include "Support/NoSpecialDays.h"
#include "Support/SampleData.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/NewItemSheet.h"
#include "Veyrune/MainWindow/State/SpecialDays.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"

#include <QVBoxLayout>

#include <functional>

namespace {

// The main window with the special days it asks about kept beside it.
class Window : public QWidget
{
public:
    explicit Window(UiEnvironment& ui)
    {
        view = new ContentView(ui.env(), days, {}, {}, {}, this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
    }

    NoSpecialDays days;
    ContentView* view;
};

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
        window->view->state().setSortMode(GoalSortMode::dueDate);
        return window;
    } } };

const GalleryRegistration firstSync { { QStringLiteral("main-window-first-sync"), QSize(1100, 700),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<Window>(ui);
        ui.notifications().post(AppNotification::UserDidLogin);
        return window;
    } } };

// A sheet on its own, over the window state whose values it edits.
class SheetStage : public QWidget
{
public:
    SheetStage(UiEnvironment& ui, ItemKind kind, const std::function<void(MainWindowState&)>& prepare = {})
        : state(ui.env(), days, {})
    {
        state.entry().title = QStringLiteral("Renew passport");
        state.entry().desc = QStringLiteral("Photos are in the drawer.");
        if (prepare)
            prepare(state);
        auto* sheet = new NewItemSheet(state, kind, this);
        sheet->setWindowFlags(Qt::Widget);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(sheet);
    }

    NoSpecialDays days;
    MainWindowState state;
};

const GalleryRegistration newTask { { QStringLiteral("new-task-sheet"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<SheetStage>(ui, ItemKind::task);
    } } };

const GalleryRegistration newReminder { { QStringLiteral("new-reminder-sheet"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<SheetStage>(ui, ItemKind::reminder);
    } } };

// A reminder that repeats every two weeks on Monday and Thursday.
const GalleryRegistration repeatingReminder { { QStringLiteral("new-reminder-sheet-repeating"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<SheetStage>(ui, ItemKind::reminder, [](MainWindowState& state) {
            state.entry().title = QStringLiteral("Water the plants");
            state.entry().desc.clear();
            RepeatDraft& repeat = state.entry().reminder.repeat;
            RecurrenceChoice rule = repeat.choice();
            rule.chooseFrequency(RecurrenceFrequency::weekly);
            rule.stepInterval(1);
            rule.toggleWeekday(1);
            rule.toggleWeekday(4);
            repeat.takeChoice(rule);
            repeat.enabled = true;
        });
    } } };

const GalleryRegistration newGoal { { QStringLiteral("new-goal-sheet"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<SheetStage>(ui, ItemKind::goal);
    } } };

} // namespace
