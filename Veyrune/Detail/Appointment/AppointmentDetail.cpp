#include "AppointmentDetail.h"

#include "AppointmentRescheduleSheet.h"

#include "Veyrune/Detail/Appointment/State/AppointmentDetailState.h"
#include "Veyrune/Detail/State/PartnerService.h"

AppointmentDetail::AppointmentDetail(AppEnvironment& env, QUuid appointmentId,
    std::unique_ptr<PartnerService> partners, std::unique_ptr<UrlOpener> browser, QWidget* parent)
    : DetailScreenOf(env, std::make_unique<AppointmentDetailState>(env, appointmentId, std::move(partners)),
        std::move(browser), parent)
{
    connect(
        &state().datedStart(), &DatedStart::sheetRequested, this, &AppointmentDetail::openRescheduleSheet);
}

void AppointmentDetail::openRescheduleSheet()
{
    if (findChild<AppointmentRescheduleSheet*>())
        return;
    auto* sheet = new AppointmentRescheduleSheet(state().datedStart(), this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

AppointmentDetail::~AppointmentDetail() = default;
