#pragma once

#include "Veyrune/Detail/Dated/State/DatedDetailState.h"

class LocalAppointment;

// The appointment detail screen's state and rules, without widgets: the
// dated-item state over the appointment's family. Everything is loaded from
// the appointment when the state is made (the screen comes into view), and
// loading writes nothing.
class AppointmentDetailState : public DatedDetailState
{
    Q_OBJECT

public:
    // partners: the contributors card's server side; the appointment's own
    // calls over the environment's client when none is given.
    AppointmentDetailState(AppEnvironment& env, QUuid appointmentId,
        std::unique_ptr<PartnerService> partners = {}, QObject* parent = nullptr);
    ~AppointmentDetailState() override;

    LocalAppointment* appointment();
    // What the status badge shows now (AppointmentStatus::effective); none for a gone appointment.
    std::optional<QString> status();
    QString untitled() const override;
    // "3 expected": every attendee stored for it, whatever the attendees card shows.
    QList<HeaderFigure> headerFigures() override;
    // The status beside the figures, while it has one.
    std::optional<HeaderChip> headerChip() override;
};
