#include "TaskFixture.h"

#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"
#include "Support/UiTest.h"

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

// A task a sentence named a clock time for ("at 5pm"): its Time of Day card
// shows the time.
const GalleryRegistration taskSentenceTime { { QStringLiteral("task-detail-sentence-time"), QSize(860, 2700),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(QUuid::createUuid());
        LocalTask* task = TaskFixture::full(ui.context());
        const QDateTime fivePm = QDateTime(UiTest::now().date().addDays(1), QTime(17, 0));
        task->setTimeOfDayType(QStringLiteral("custom"));
        task->setCustomStartTime(fivePm);
        task->setCustomEndTime(std::nullopt);
        (void)ui.context().save();
        return std::make_unique<TaskDetail>(ui.env(), task->localId(), TaskFixture::partners());
    } } };

const GalleryRegistration contributorRoles { { QStringLiteral("task-contributor-roles"), QSize(460, 360),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        return std::unique_ptr<QWidget>(AccountabilitySection::rolesSheet(PartnerWords::task(), nullptr));
    } } };

} // namespace
