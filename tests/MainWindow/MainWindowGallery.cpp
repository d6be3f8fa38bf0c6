#include "Support/Gallery.h"
#include "Support/NoSpecialDays.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/MainWindow/NewItemSheet.h"
#include "Veyrune/MainWindow/State/SpecialDays.h"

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
        state.creation().entry().title = QStringLiteral("Renew passport");
        state.creation().entry().desc = QStringLiteral("Photos are in the drawer.");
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
            state.creation().entry().title = QStringLiteral("Water the plants");
            state.creation().entry().desc.clear();
            RepeatDraft& repeat = state.creation().entry().reminder.repeat;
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
