#include "EventFixture.h"

#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"
#include "Veyrune/Theme/SectionLook.h"

#include "Veyrune/Detail/Dated/DatedCancelSheet.h"
#include "Veyrune/Detail/Event/EventDetail.h"
#include "Veyrune/Detail/Event/State/EventDetailState.h"
#include "Veyrune/Detail/Sections/AccountabilitySection.h"
#include "Veyrune/Detail/Sections/Popover.h"
#include "Veyrune/Models/LocalEvent.h"

#include <QAbstractButton>

namespace {

// With a street address, so its directions row shows, and the attendees
// opened from their switch, as a new screen keeps them closed. Tall enough
// for the whole page down to the shortcuts card, whose words are then seen
// and measured whole rather than cut by the page's edge.
const GalleryRegistration eventDetail { { QStringLiteral("event-detail"), QSize(860, 3740),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid me = QUuid::createUuid();
        ui.signInOffline(me);
        LocalEvent* event = EventFixture::full(ui.context(), me);
        event->setLocation(QStringLiteral("Kai 12, Hamburg"));
        (void)ui.context().save();
        auto screen = std::make_unique<EventDetail>(ui.env(), event->localId(), EventFixture::partners());
        screen->state().attendees().setEnabled(true);
        return screen;
    } } };

// An end moved before the start: the end card words it as any end, and the
// header's countdown still reads from the start.
const GalleryRegistration eventEndBeforeStart { { QStringLiteral("event-detail-end-before-start"),
    QSize(860, 1000), [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid me = QUuid::createUuid();
        ui.signInOffline(me);
        LocalEvent* event = EventFixture::full(ui.context(), me);
        event->setTargetDate(event->startDate()->addSecs(-3600));
        (void)ui.context().save();
        return std::make_unique<EventDetail>(ui.env(), event->localId(), EventFixture::partners());
    } } };

// The start's popover: its quick picks, the larger calendar and time field, and Clear.
const GalleryRegistration eventStartDate { { QStringLiteral("event-start-date-popover"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid me = QUuid::createUuid();
        ui.signInOffline(me);
        LocalEvent* event = EventFixture::full(ui.context(), me);
        EventDetail screen(ui.env(), event->localId(), EventFixture::partners());
        screen.findChild<QAbstractButton*>(QStringLiteral("startDateButton"))->click();
        std::unique_ptr<QWidget> shown(screen.findChild<Popover*>(QStringLiteral("Start Date")));
        shown->setParent(nullptr);
        shown->setWindowFlags(Qt::Widget);
        return shown;
    } } };

const GalleryRegistration eventCancelSheet { { QStringLiteral("event-cancel-sheet"), QSize(550, 600),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid me = QUuid::createUuid();
        ui.signInOffline(me);
        LocalEvent* event = EventFixture::full(ui.context(), me);
        // The sheet over a screen that lives as long as the picture.
        auto* screen = new EventDetail(ui.env(), event->localId(), EventFixture::partners());
        screen->state().cancellation().setReason(QStringLiteral("The venue flooded overnight."));
        auto sheet = std::make_unique<DatedCancelSheet>(screen->state().cancellation(),
            QStringLiteral("Event"), SectionLook::tint(ui.env().theme, *screen));
        screen->setParent(sheet.get());
        screen->hide();
        return sheet;
    } } };

// The roles sheet the contributors card opens, in the event's words.
const GalleryRegistration eventRoles { { QStringLiteral("event-roles"), QSize(440, 380),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        return std::unique_ptr<QWidget>(
            AccountabilitySection::rolesSheet(PartnerWords::datedItem(QStringLiteral("event")), nullptr));
    } } };

} // namespace
