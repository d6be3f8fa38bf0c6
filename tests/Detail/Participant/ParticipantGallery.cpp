#include "ParticipantFixture.h"

#include "Detail/Support/OpenedPopover.h"
#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Detail/Participant/ParticipantScreens.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalParticipantSettings.h"

namespace {

const GalleryRegistration participantGoal { { QStringLiteral("participant-goal-detail"), QSize(860, 3200),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid me = QUuid::createUuid();
        ui.signInOffline(me);
        const auto shared = ParticipantFixture::goal(ui.context(), me);
        // A weekly rule with two days shows the repeats card's whole editor.
        shared.goal->setRepeatsEnabled(true);
        shared.goal->setRepeatsPer(QStringLiteral("week"));
        shared.goal->setRepeatsWeekdays(QStringLiteral("1,3"));
        // A shortcut of the participant's own shows its row and its Test.
        shared.own->setShortcutName(QStringLiteral("Focus Mode"));
        shared.own->setShortcutEnabled(true);
        if (!ui.context().save())
            qFatal("the participant gallery does not save");
        return std::make_unique<ParticipantGoalDetail>(ui.env(), shared.goal->localId());
    } } };

// A participant's category menu: the goal's linked category, whose trash
// takes it off this goal, over every category of the store.
const GalleryRegistration participantCategoryMenu { { QStringLiteral("participant-goal-category-menu"),
    QSize(), [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid me = QUuid::createUuid();
        ui.signInOffline(me);
        const auto shared = ParticipantFixture::goal(ui.context(), me);
        auto* races = ui.context().create<LocalCategory>(
            QUuid::createUuid(), QStringLiteral("Races"), QStringLiteral("#FF9500"), std::nullopt);
        ui.context().create<LocalCategory>(
            QUuid::createUuid(), QStringLiteral("Travel"), QStringLiteral("#007AFF"), std::nullopt);
        ui.context().create<LocalGoalCategory>(shared.goal->localId(), races->localId(), std::nullopt);
        if (!ui.context().save())
            qFatal("the participant gallery does not save");
        return openedPopover(new ParticipantGoalDetail(ui.env(), shared.goal->localId()),
            QStringLiteral("categoryMenuButton"), QStringLiteral("Category menu"));
    } } };

const GalleryRegistration participantHabit { { QStringLiteral("participant-habit-detail"), QSize(860, 1500),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid me = QUuid::createUuid();
        ui.signInOffline(me);
        const auto shared = ParticipantFixture::habit(ui.context(), me);
        return std::make_unique<ParticipantHabitDetail>(ui.env(), shared.habit->localId());
    } } };

} // namespace
