#include "HabitFixture.h"

#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Detail/Habit/HabitDetail.h"
#include "Veyrune/Detail/Habit/PauseSheet.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Theme/State/ThemeManager.h"

namespace {

const GalleryRegistration habitDetail { { QStringLiteral("habit-detail"), QSize(860, 2420),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid user = QUuid::createUuid();
        ui.signInOffline(user);
        ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
        LocalHabit* habit = HabitFixture::full(ui.context(), user);
        return std::make_unique<HabitDetail>(ui.env(), habit->localId());
    } } };

const GalleryRegistration pauseSheet { { QStringLiteral("habit-pause-sheet"), QSize(),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> { return std::make_unique<PauseSheet>(); } } };

} // namespace
