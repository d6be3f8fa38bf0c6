#include "AppointmentDetail.h"

#include "Veyrune/Detail/Appointment/State/AppointmentDetailState.h"
#include "Veyrune/Detail/State/PartnerService.h"

AppointmentDetail::AppointmentDetail(AppEnvironment& env, QUuid appointmentId, QWidget* parent)
    : AppointmentDetail(env, appointmentId, nullptr, nullptr, parent)
{ }

AppointmentDetail::AppointmentDetail(AppEnvironment& env, QUuid appointmentId,
    std::unique_ptr<PartnerService> partners, std::unique_ptr<UrlOpener> browser, QWidget* parent)
    : DatedDetail(env, std::make_unique<AppointmentDetailState>(env, appointmentId, std::move(partners)),
        std::move(browser), parent)
{ }

AppointmentDetail::~AppointmentDetail() = default;

AppointmentDetailState& AppointmentDetail::state()
{
    return static_cast<AppointmentDetailState&>(itemState());
}
