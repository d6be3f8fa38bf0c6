#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"
#include "Support/UiTest.h"

#include "Veyrune/QuickCreate/QuickCreateSheet.h"
#include "Veyrune/QuickCreate/State/QuickCreateState.h"

#include <functional>

namespace {

GalleryEntry quickCreate(
    const char* name, std::function<void(QuickCreateState&)> prepare, bool liquidGlass = true)
{
    return { QString::fromLatin1(name), QSize(520, 680),
        [prepare, liquidGlass](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
            auto sheet = std::make_unique<QuickCreateSheet>(
                ui.context(), ui.theme(), QDateTime(UiTest::now().date(), QTime(14, 30)), liquidGlass);
            sheet->setWindowFlags(Qt::Widget);
            if (prepare)
                prepare(sheet->state());
            return sheet;
        } };
}

const GalleryRegistration empty { quickCreate("quick-create-empty", {}) };

const GalleryRegistration detected { quickCreate("quick-create-detected", [](QuickCreateState& state) {
    state.setTitle(
        QStringLiteral("Team sync tomorrow at 3pm for 45 minutes split into 3 blocks with Ana and Ben"));
    state.chooseType(QuickCreateEntityType::event);
    // The place and the people rows, as a reading that found them fills them.
    state.setLocation(QStringLiteral("Room 4B"));
    state.setAttendees(QStringLiteral("Ana, Ben"));
}) };

const GalleryRegistration tracking { quickCreate("quick-create-tracking",
    [](QuickCreateState& state) { state.setTitle(QStringLiteral("read 20 pages every day")); }) };

const GalleryRegistration examples { quickCreate(
    "quick-create-examples", [](QuickCreateState& state) { state.toggleExamples(); }) };

// The goal's examples, whose longer sentences take a second line; without glass.
const GalleryRegistration goalExamples { quickCreate(
    "quick-create-goal-examples",
    [](QuickCreateState& state) {
        state.chooseType(QuickCreateEntityType::goal);
        state.setTitle(QStringLiteral("Learn Spanish"));
        state.toggleExamples();
    },
    false) };

} // namespace
