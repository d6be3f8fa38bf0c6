#include "AppointmentFixture.h"

#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Detail/Appointment/AppointmentDetail.h"
#include "Veyrune/Models/LocalAppointment.h"

namespace {

const GalleryRegistration appointmentDetail { { QStringLiteral("appointment-detail"), QSize(860, 2560),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid me = QUuid::createUuid();
        ui.signInOffline(me);
        LocalAppointment* appointment = AppointmentFixture::full(ui.context(), me);
        return std::make_unique<AppointmentDetail>(
            ui.env(), appointment->localId(), AppointmentFixture::partners());
    } } };

} // namespace
