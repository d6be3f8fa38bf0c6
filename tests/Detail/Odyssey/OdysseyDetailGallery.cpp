#include "OdysseyFixture.h"

#include "Detail/Support/OpenedPopover.h"
#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/Detail/Odyssey/OdysseyDetail.h"
#include "Veyrune/Detail/Odyssey/State/OdysseyDetailState.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"

namespace {

// Every kind of member, a goal's and an appointment's card open with their partners.
const GalleryRegistration odysseyDetail { { QStringLiteral("odyssey-detail"), QSize(860, 2100),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(QUuid::createUuid());
        ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
        LocalOdyssey* odyssey = OdysseyFixture::full(ui.context());
        auto screen = std::make_unique<OdysseyDetail>(
            ui.env(), odyssey->localId(), OdysseyFixture::partners(), OdysseyFixture::memberPartners());
        OdysseyDetailState& state = screen->state();
        const QList<OdysseyMember> members = state.members();
        state.toggleCard(members.at(0));
        state.toggleCard(members.at(3));
        Ui::settle();
        return screen;
    } } };

// The due date's popover as its chip opens it: the quick picks, the calendar
// in the theme's accent and the destructive Clear.
const GalleryRegistration odysseyDatePopover { { QStringLiteral("odyssey-date-popover"), QSize(),
    [](UiEnvironment& ui) {
        ui.signInOffline(QUuid::createUuid());
        ui.theme().setTheme(VeyruneTheme::Dark, ThemeManager::Write::PublishOnly);
        LocalOdyssey* odyssey = OdysseyFixture::full(ui.context());
        return openedPopover(new OdysseyDetail(ui.env(), odyssey->localId(), OdysseyFixture::partners(),
                                 OdysseyFixture::memberPartners()),
            QStringLiteral("dueDateButton"), QStringLiteral("Due Date"));
    } } };

} // namespace
