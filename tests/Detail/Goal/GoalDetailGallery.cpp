#include "GoalFixture.h"

#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Detail/Goal/GoalDetail.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Theme/State/ThemeManager.h"

namespace {

const GalleryRegistration goalDetail { { QStringLiteral("goal-detail"), QSize(860, 2580),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(QUuid::createUuid());
        // The status option and the level cards glow.
        ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
        LocalGoal* goal = GoalFixture::full(ui.context());
        return std::make_unique<GoalDetail>(ui.env(), goal->localId(), GoalFixture::partners());
    } } };

} // namespace
