#pragma once

#include "Veyrune/Detail/Dated/DatedDetail.h"
#include "Veyrune/Detail/State/PartnerService.h"

#include <QUuid>

#include <memory>

class AppointmentDetailState;

// The detail pane of one appointment: the dated-item screen over
// AppointmentDetailState. The main window makes one per selected appointment.
class AppointmentDetail : public DetailScreenOf<AppointmentDetailState, DatedDetail>
{
    Q_OBJECT

public:
    // The contributors card's server side and the browser are the backend's
    // and the desktop's when none are given (tests give their own).
    AppointmentDetail(AppEnvironment& env, QUuid appointmentId, std::unique_ptr<PartnerService> partners = {},
        std::unique_ptr<UrlOpener> browser = {}, QWidget* parent = nullptr);
    ~AppointmentDetail() override;

private:
    // The locked start's Reschedule sheet, one at a time.
    void openRescheduleSheet();
};
