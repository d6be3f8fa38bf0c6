#pragma once

#include "Veyrune/Detail/Dated/DatedDetail.h"

#include <QUuid>

#include <memory>

class AppointmentDetailState;
class PartnerService;

// The detail pane of one appointment: the dated-item screen over
// AppointmentDetailState. The main window makes one per selected appointment.
class AppointmentDetail : public DatedDetail
{
    Q_OBJECT

public:
    AppointmentDetail(AppEnvironment& env, QUuid appointmentId, QWidget* parent = nullptr);
    // With the contributors card's server side and the browser given (tests, the gallery).
    AppointmentDetail(AppEnvironment& env, QUuid appointmentId, std::unique_ptr<PartnerService> partners,
        std::unique_ptr<UrlOpener> browser = {}, QWidget* parent = nullptr);
    ~AppointmentDetail() override;

    AppointmentDetailState& state();

private:
    // The locked start's Reschedule sheet, one at a time.
    void openRescheduleSheet();
};
