#include "MainWindowParts.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Calendar/ItemDetail/CalendarItemDetail.h"
#include "Veyrune/Calendar/ItemDetail/ItemDetailSheet.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Calendar/Views/CalendarScreen.h"
#include "Veyrune/Calendar/Views/ServiceHolidays.h"
#include "Veyrune/Detail/Appointment/AppointmentDetail.h"
#include "Veyrune/Detail/Event/EventDetail.h"
#include "Veyrune/Detail/Goal/GoalDetail.h"
#include "Veyrune/Detail/Habit/HabitDetail.h"
#include "Veyrune/Detail/Odyssey/OdysseyDetail.h"
#include "Veyrune/Detail/Participant/ParticipantScreens.h"
#include "Veyrune/Detail/Reminder/ReminderDetail.h"
#include "Veyrune/Detail/Task/TaskDetail.h"
#include "Veyrune/Holidays/HolidayDetailView.h"
#include "Veyrune/Holidays/HolidayFilterSection.h"
#include "Veyrune/Holidays/MotivationalQuotesView.h"
#include "Veyrune/Holidays/VeyruneDaysModal.h"
#include "Veyrune/MainWindow/DetailScreens.h"
#include "Veyrune/MainWindow/Sidebar/CalendarFilterPanel.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/Sidebar/SidebarMenus.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarLists.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Notes/FilesView.h"
#include "Veyrune/Notes/NotesSheet.h"
#include "Veyrune/Notes/NotesShell.h"
#include "Veyrune/Notes/NotesView.h"
#include "Veyrune/Notes/State/NoteThreadAdapter.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Desktop/DesktopUrlOpener.h"
#include "Veyrune/QuickCreate/QuickCreateSheet.h"
#include "Veyrune/QuickEntry/NaturalLanguageInputPanel.h"
#include "Veyrune/Timers/TimeTrackingDetailView.h"
#include "Veyrune/Unscheduled/UnscheduledItemsPanel.h"

namespace {

// The state chooses the time tracking only for a kind the timers record work on.
TimeTrackingItem timeTrackingItemOf(const DetailScreen& screen)
{
    return visitFamily(*screen.kind, [&](auto family) {
        using Family = decltype(family);
        if constexpr (std::is_void_v<typename Family::TimerSession>)
            return TimeTrackingItem::of(*static_cast<const LocalGoal*>(screen.item));
        else
            return TimeTrackingItem::of(*static_cast<const typename Family::Item*>(screen.item));
    });
}

// An event or appointment that closes itself (cancelled) leaves nothing selected.
template <typename Screen>
void setDatedScreen(DetailScreens& screens, ItemKind kind)
{
    screens.set(DetailScreen::Type::detail, kind,
        [kind](const DetailScreen& screen, MainWindowState& state, QWidget* parent) -> QWidget* {
            auto* dated = new Screen(state.environment(), screen.itemId(), {}, {}, parent);
            dated->setEnabled(!screen.disabled);
            QObject::connect(dated, &DatedDetail::dismissRequested, &state,
                [&state, kind] { state.select(kind, std::nullopt); });
            return dated;
        });
}

} // namespace

ContentView::Parts mainWindowParts(DetailScreens& screens, AdminModeManager& admin,
    HolidayPreferencesManager& holidays, std::function<void(const QString& tab)> openPreferences,
    std::function<void()> toggleTimeline)
{
    // Nothing chosen: a motivational quote, a new one for every new panel.
    screens.set(DetailScreen::Type::quote, [](const DetailScreen&, MainWindowState& state, QWidget* parent) {
        return new MotivationalQuotesView(state.environment(), {}, parent);
    });
    // A completed goal is shown but takes no input.
    screens.set(DetailScreen::Type::detail, ItemKind::goal,
        [](const DetailScreen& screen, MainWindowState& state, QWidget* parent) -> QWidget* {
            auto* goal = new GoalDetail(state.environment(), screen.itemId(), {}, parent);
            goal->setEnabled(!screen.disabled);
            return goal;
        });
    // A goal or habit someone shares with the user, with the user's own values.
    screens.set(DetailScreen::Type::participantDetail, ItemKind::goal,
        [](const DetailScreen& screen, MainWindowState& state, QWidget* parent) -> QWidget* {
            auto* goal = new ParticipantGoalDetail(state.environment(), screen.itemId(), nullptr, parent);
            goal->setEnabled(!screen.disabled);
            return goal;
        });
    screens.set(DetailScreen::Type::participantDetail, ItemKind::habit,
        [](const DetailScreen& screen, MainWindowState& state, QWidget* parent) -> QWidget* {
            return new ParticipantHabitDetail(state.environment(), screen.itemId(), parent);
        });
    // The notes and the files of every kind in the detail column, and the
    // habit's notes over its screen. The notes services are made with the
    // first such screen and live as long as the screens; "Close" leaves the
    // files for the item.
    auto notesShell = std::make_shared<std::unique_ptr<NotesShell>>();
    const auto notesServices = [notesShell](MainWindowState& state) -> NotesServices& {
        if (!*notesShell)
            *notesShell = std::make_unique<NotesShell>(state.environment().backend.storage());
        return (*notesShell)->services();
    };
    // "Notes" opens the habit's notes over its screen, with "Close".
    screens.set(DetailScreen::Type::detail, ItemKind::habit,
        [notesServices](const DetailScreen& screen, MainWindowState& state, QWidget* parent) -> QWidget* {
            auto* habit = new HabitDetail(state.environment(), screen.itemId(), {}, parent);
            const QUuid id = screen.itemId();
            QObject::connect(habit, &HabitDetail::notesRequested, habit, [habit, notesServices, &state, id] {
                NotesSheet::open(state.environment(), notesServices(state), ItemKind::habit, id, habit);
            });
            return habit;
        });
    setDatedScreen<EventDetail>(screens, ItemKind::event);
    setDatedScreen<AppointmentDetail>(screens, ItemKind::appointment);
    screens.set(DetailScreen::Type::detail, ItemKind::task,
        [](const DetailScreen& screen, MainWindowState& state, QWidget* parent) -> QWidget* {
            return new TaskDetail(state.environment(), screen.itemId(), {}, parent);
        });
    screens.set(DetailScreen::Type::detail, ItemKind::reminder,
        [](const DetailScreen& screen, MainWindowState& state, QWidget* parent) -> QWidget* {
            return new ReminderDetail(state.environment(), screen.itemId(), {}, parent);
        });
    // Its sessions come through the program's backend and its goal totals go
    // to the program's time cache; "Done" goes back to the item.
    screens.set(DetailScreen::Type::timeTracking,
        [](const DetailScreen& screen, MainWindowState& state, QWidget* parent) -> QWidget* {
            auto* view
                = new TimeTrackingDetailView(state.environment(), timeTrackingItemOf(screen), {}, parent);
            QObject::connect(view, &TimeTrackingDetailView::done, &state.itemScreen(), &ItemScreen::close);
            return view;
        });
    // The odyssey's own notes and files take the column; a member's open in
    // a sheet over the odyssey, through the same views. Its cards open their
    // members; its account menu opens the program's preferences.
    screens.set(DetailScreen::Type::detail, ItemKind::odyssey,
        [openPreferences, notesServices](
            const DetailScreen& screen, MainWindowState& state, QWidget* parent) -> QWidget* {
            const QUuid odysseyId = screen.itemId();
            auto* odyssey = new OdysseyDetail(state.environment(), odysseyId, {}, {}, parent);
            QObject::connect(odyssey, &OdysseyDetail::memberChosen, &state,
                [&state](ItemKind kind, const QUuid& id) { state.select(kind, id); });
            QObject::connect(odyssey, &OdysseyDetail::notesRequested, odyssey,
                [&state, odyssey, odysseyId, notesServices](ItemKind kind, const QUuid& id) {
                    if (id == odysseyId)
                        state.notes().open(kind, id);
                    else
                        NotesSheet::open(state.environment(), notesServices(state), kind, id, odyssey);
                });
            QObject::connect(odyssey, &OdysseyDetail::filesRequested, odyssey,
                [&state, odyssey, odysseyId, notesServices](ItemKind kind, const QUuid& id) {
                    if (id == odysseyId)
                        state.itemScreen().openFiles(kind, id);
                    else {
                        auto* files = new FilesView(
                            state.environment(), notesServices(state), kind, id, QStringLiteral("Close"));
                        // Titled as its grid: "Event Files", "Appointment Files"…
                        ItemDetailSheet::present(
                            files, odyssey, files->accessibleName(), &FilesView::closeRequested);
                    }
                });
            QObject::connect(odyssey, &OdysseyDetail::preferencesRequested, odyssey,
                [openPreferences] { openPreferences({}); });
            QObject::connect(odyssey, &OdysseyDetail::dismissRequested, &state,
                [&state] { state.select(ItemKind::odyssey, std::nullopt); });
            return odyssey;
        });
    for (const ItemKind kind : ItemKinds::withNotes()) {
        if (!NoteThreadAdapters::supports(kind))
            continue;
        screens.set(DetailScreen::Type::notes, kind,
            [notesServices, kind](
                const DetailScreen& screen, MainWindowState& state, QWidget* parent) -> QWidget* {
                return new NotesView(state.environment(), notesServices(state), kind, screen.itemId(),
                    NotesView::Closing::None, parent);
            });
        screens.set(DetailScreen::Type::files, kind,
            [notesServices, kind](
                const DetailScreen& screen, MainWindowState& state, QWidget* parent) -> QWidget* {
                auto* view = new FilesView(state.environment(), notesServices(state), kind, screen.itemId(),
                    QStringLiteral("Close"), parent);
                QObject::connect(view, &FilesView::closeRequested, &state.itemScreen(), &ItemScreen::close);
                return view;
            });
    }
    screens.set(DetailScreen::Type::calendar,
        [&holidays, notesServices](const DetailScreen&, MainWindowState& state, QWidget* parent) -> QWidget* {
            auto* screen = new CalendarScreen(state, parent);
            // An item's notes and a goal's files open over its detail sheet, closed by their own Done.
            QObject::connect(screen, &CalendarScreen::notesRequested, screen,
                [&state, notesServices](ItemKind kind, const QUuid& id, QWidget* over) {
                    if (!NoteThreadAdapters::supports(kind))
                        return;
                    NotesSheet* sheet = NotesSheet::open(
                        state.environment(), notesServices(state), kind, id, over, NotesView::Closing::Done);
                    if (auto* detail = qobject_cast<CalendarItemDetail*>(over))
                        detail->holdSheet(*sheet, CalendarItemDetail::Held::notes);
                });
            QObject::connect(screen, &CalendarScreen::filesRequested, screen,
                [&state, notesServices](const QUuid& goalId, QWidget* over) {
                    auto* view = new FilesView(state.environment(), notesServices(state), ItemKind::goal,
                        goalId, QStringLiteral("Done"));
                    ItemDetailSheet* sheet = ItemDetailSheet::present(
                        view, over, QStringLiteral("Files"), &FilesView::closeRequested);
                    if (auto* detail = qobject_cast<CalendarItemDetail*>(over))
                        detail->holdSheet(*sheet, CalendarItemDetail::Held::files);
                });
            auto* source = new ServiceHolidays(holidays, screen);
            screen->state().setHolidaySource(*source);
            // A picked holiday opens its sheet, which can hide it.
            QObject::connect(screen, &CalendarScreen::holidayPicked, screen,
                [&holidays, source, screen](const QUuid& id, QDate day) {
                    const std::optional<EnrichedHoliday> holiday = source->find(id, day);
                    if (!holiday)
                        return;
                    auto* sheet = new HolidayDetailView(*holiday, holidays, screen);
                    sheet->setAttribute(Qt::WA_DeleteOnClose);
                    sheet->open();
                });
            // An empty slot opens quick create at its time; the calendar's
            // live queries show what it stores.
            QObject::connect(screen, &CalendarScreen::quickCreateRequested, screen,
                [&state, screen](const QDateTime& start) {
                    AppEnvironment& env = state.environment();
                    auto* sheet = new QuickCreateSheet(
                        env.modelContext, env.theme, start, state.settings().liquidGlassEnabled(), screen);
                    sheet->setAttribute(Qt::WA_DeleteOnClose);
                    sheet->open();
                });
            return screen;
        });
    // The habit's and the reminder's own cards register here with their screens.
    auto cards = std::make_shared<SidebarCards>();
    SidebarFactory sidebar = [&admin, &holidays, openPreferences, toggleTimeline, cards](
                                 MainWindowState& state, QWidget* parent) {
        auto* made = new Sidebar(state, admin, parent);
        made->lists().setCards(cards);
        made->calendarFilters().addSection(QStringLiteral("Holidays"),
            QStringLiteral("calendar.filter.holidaysExpanded"), new HolidayFilterSection(holidays));
        made->calendarFilters().addFoot(new UnscheduledItemsPanel(state));
        QObject::connect(made, &Sidebar::quickEntryRequested, made,
            [&state] { state.creation().setNaturalLanguagePanelShown(true); });
        QObject::connect(made, &Sidebar::preferencesRequested, made, openPreferences);
        QObject::connect(&made->settingsMenu(), &SettingsMenu::settingsRequested, made,
            [openPreferences] { openPreferences({}); });
        QObject::connect(&made->settingsMenu(), &SettingsMenu::adminSettingsRequested, made,
            [openPreferences] { openPreferences(QStringLiteral("Admin Settings")); });
        if (toggleTimeline)
            QObject::connect(
                &made->settingsMenu(), &SettingsMenu::timelineToggleRequested, made, toggleTimeline);
        return made;
    };
    auto specialDay
        = [browser = std::make_shared<DesktopUrlOpener>()](SpecialDays::Day day,
              QWidget* parent) -> QDialog* { return new VeyruneDaysModal(day, *browser, parent); };
    auto quickEntry = [](MainWindowState& state, QWidget* parent) -> QWidget* {
        auto* panel = new NaturalLanguageInputPanel(
            [&state](const ScheduleIntent& intent) { return state.creation().createFromIntent(intent); },
            state.environment().theme, parent);
        QObject::connect(panel, &NaturalLanguageInputPanel::closeRequested, panel,
            [&state] { state.creation().setNaturalLanguagePanelShown(false); });
        return panel;
    };
    return { std::move(sidebar), &screens, std::move(specialDay), std::move(quickEntry) };
}
