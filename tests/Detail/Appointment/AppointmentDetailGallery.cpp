#include "AppointmentFixture.h"
#include "Detail/Support/OpenedPopover.h"

#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Detail/Appointment/AppointmentDetail.h"
#include "Veyrune/Detail/Appointment/AppointmentRescheduleSheet.h"
#include "Veyrune/Detail/Appointment/State/AppointmentDetailState.h"
#include "Veyrune/Detail/Dated/DatedCancelSheet.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"

namespace {

// The appointment as its owner keeps it, its start committed (the card is locked).
LocalAppointment* committed(UiEnvironment& ui)
{
    const QUuid me = QUuid::createUuid();
    ui.signInOffline(me);
    LocalAppointment* appointment = AppointmentFixture::full(ui.context(), me);
    appointment->setOriginalStartDate(appointment->startDate());
    (void)ui.context().save();
    return appointment;
}

// A sheet over a screen that lives as long as the picture.
template <typename Sheet, typename MakeSheet>
std::unique_ptr<QWidget> sheetOver(UiEnvironment& ui, MakeSheet make)
{
    LocalAppointment* appointment = committed(ui);
    auto* screen = new AppointmentDetail(ui.env(), appointment->localId(), AppointmentFixture::partners());
    std::unique_ptr<Sheet> sheet = make(screen->state());
    screen->setParent(sheet.get());
    screen->hide();
    return sheet;
}

const GalleryRegistration appointmentDetail { { QStringLiteral("appointment-detail"), QSize(860, 2560),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        LocalAppointment* appointment = committed(ui);
        return std::make_unique<AppointmentDetail>(
            ui.env(), appointment->localId(), AppointmentFixture::partners());
    } } };

const GalleryRegistration appointmentRescheduleSheet { { QStringLiteral("appointment-reschedule-sheet"),
    QSize(520, 640), [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return sheetOver<AppointmentRescheduleSheet>(ui, [](AppointmentDetailState& state) {
            DatedStart& start = state.datedStart();
            start.setNewStart(start.currentStart()->addDays(7));
            start.setReason(QStringLiteral("Dr. Weber is away that week."));
            return std::make_unique<AppointmentRescheduleSheet>(start);
        });
    } } };

const GalleryRegistration appointmentCancelSheet { { QStringLiteral("appointment-cancel-sheet"),
    QSize(550, 600), [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return sheetOver<DatedCancelSheet>(ui, [&ui](AppointmentDetailState& state) {
            state.cancellation().setReason(QStringLiteral("The practice closes for renovation."));
            return std::make_unique<DatedCancelSheet>(state.cancellation(), QStringLiteral("Appointment"),
                VeyruneThemes::accentColor(ui.env().theme.theme(), QPalette()));
        });
    } } };

// The category menu as its button opens it: the linked category over every
// category of the store, drawn in place of its window.
const GalleryRegistration appointmentCategoryMenu { { QStringLiteral("appointment-category-menu"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        LocalAppointment* appointment = committed(ui);
        for (const char* name : { "Family", "Work" })
            ui.context().create<LocalCategory>(
                QUuid::createUuid(), QString::fromLatin1(name), QStringLiteral("#007AFF"), std::nullopt);
        (void)ui.context().save();
        return openedPopover(
            new AppointmentDetail(ui.env(), appointment->localId(), AppointmentFixture::partners()),
            QStringLiteral("categoryMenuButton"), QStringLiteral("Category menu"));
    } } };

} // namespace
