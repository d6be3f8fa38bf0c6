#include "TaskFixture.h"

#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Detail/Sections/AccountabilitySection.h"
#include "Veyrune/Detail/Task/TaskDetail.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QDialog>

namespace {

const GalleryRegistration taskDetail { { QStringLiteral("task-detail"), QSize(860, 2700),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(QUuid::createUuid());
        ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
        LocalTask* task = TaskFixture::full(ui.context());
        return std::make_unique<TaskDetail>(ui.env(), task->localId(), TaskFixture::partners());
    } } };

const GalleryRegistration contributorRoles { { QStringLiteral("task-contributor-roles"), QSize(460, 360),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        return std::unique_ptr<QWidget>(AccountabilitySection::rolesSheet(PartnerWords::task(), nullptr));
    } } };

} // namespace
