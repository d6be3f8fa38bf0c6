#include "Support/Gallery.h"
#include "Support/NoSpecialDays.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/App/SpecialDays.h"
#include "Veyrune/MainWindow/CreationMenuPanel.h"
#include "Veyrune/MainWindow/Sheets/CreationSheet.h"
#include "Veyrune/MainWindow/State/CreationMenu.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/TextLimits.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>

namespace {

// A sheet on its own, over the window state whose values it edits.
class SheetStage : public QWidget
{
public:
    SheetStage(UiEnvironment& ui, ItemKind kind, const std::function<void(MainWindowState&)>& prepare = {})
        : state(ui.env(), days, {})
    {
        state.creation().presentSheet(kind);
        state.creation().entry().title = QStringLiteral("Renew passport");
        state.creation().entry().desc = QStringLiteral("Photos are in the drawer.");
        if (prepare)
            prepare(state);
        auto* sheet = new CreationSheet(state, ui.theme(), kind, this);
        sheet->setWindowFlags(Qt::Widget);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(sheet);
    }

    NoSpecialDays days;
    MainWindowState state;
};

GalleryEntry sheetEntry(const char* name, ItemKind kind, std::function<void(MainWindowState&)> prepare = {})
{
    return { QString::fromLatin1(name), CreationSheet::lookOf(kind).size,
        [kind, prepare](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
            return std::make_unique<SheetStage>(ui, kind, prepare);
        } };
}

// The creation button's menu of every kind, on the page it opens over.
class CreationMenuStage : public QWidget
{
public:
    explicit CreationMenuStage(UiEnvironment& ui)
        : state(ui.env(), days, {})
    {
        setAutoFillBackground(true);
        auto* menu = new CreationMenuPanel(CreationMenu::entries(state.settings()), this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 20, 20, 20);
        layout->addWidget(menu);
    }

    NoSpecialDays days;
    MainWindowState state;
};

const GalleryRegistration creationMenu { { QStringLiteral("creation-menu"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return std::make_unique<CreationMenuStage>(ui); } } };

const GalleryRegistration newGoal { sheetEntry("new-goal-sheet", ItemKind::goal) };
const GalleryRegistration newTask { sheetEntry("new-task-sheet", ItemKind::task) };
const GalleryRegistration newEvent { sheetEntry("new-event-sheet", ItemKind::event) };
const GalleryRegistration newOdyssey { sheetEntry("new-odyssey-sheet", ItemKind::odyssey) };

const GalleryRegistration newHabit { sheetEntry(
    "new-habit-sheet", ItemKind::habit, [](MainWindowState& state) {
        state.creation().entry().title = QStringLiteral("Fewer late snacks");
        state.creation().entry().habitType = HabitType::negative;
    }) };

// An end the user moved before the start: the sheet says why it cannot create.
const GalleryRegistration newAppointment { sheetEntry(
    "new-appointment-sheet", ItemKind::appointment, [](MainWindowState& state) {
        state.creation().entry().title = QStringLiteral("Dentist");
        state.creation().chooseStart(Clock::now().addDays(1));
        state.creation().chooseEnd(Clock::now().addDays(1).addSecs(-1800));
    }) };

const GalleryRegistration newReminder { sheetEntry("new-reminder-sheet", ItemKind::reminder) };

// A title pasted longer than the server keeps: cut where it goes in, and the
// line under the field says how much was left out.
const GalleryRegistration cutTitle { { QStringLiteral("new-task-sheet-title-cut"),
    CreationSheet::lookOf(ItemKind::task).size, [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto stage = std::make_unique<SheetStage>(
            ui, ItemKind::task, [](MainWindowState& state) { state.creation().entry().title.clear(); });
        QString pasted;
        while (pasted.size() <= TextLimits::title)
            pasted += QStringLiteral("Call the venue about the terrace and the late bus. ");
        stage->findChild<QLineEdit*>(QStringLiteral("newTitle"))->insert(pasted);
        return stage;
    } } };

// A reminder that repeats every two weeks on Monday and Thursday.
const GalleryRegistration repeatingReminder { sheetEntry(
    "new-reminder-sheet-repeating", ItemKind::reminder, [](MainWindowState& state) {
        state.creation().entry().title = QStringLiteral("Water the plants");
        state.creation().entry().desc.clear();
        RepeatRule& repeat = state.creation().entry().reminder.repeat;
        RepeatRule rule = repeat;
        rule.chooseFrequency(RecurrenceFrequency::weekly);
        rule.stepInterval(1);
        rule.toggleWeekday(1);
        rule.toggleWeekday(4);
        repeat.takeEdit(rule);
        repeat.enabled = true;
        state.creation().entry().reminder.priority = 7;
    }) };

} // namespace
