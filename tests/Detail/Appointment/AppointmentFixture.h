#pragma once

#include "Veyrune/Detail/State/PartnerService.h"

#include <QUuid>

#include <memory>

class LocalAppointment;
class ModelContext;

// A dentist's appointment as a user keeps it, for the appointment screen's
// tests and its gallery picture: a note, a practice's address, a start and
// end the day after tomorrow, a category, a checklist (one step done), three
// attendees (attending, pending, declined) and a linked application with a
// layout. Owned by `owner`; saved, nothing waiting for upload.
namespace AppointmentFixture {

LocalAppointment* full(ModelContext& context, const QUuid& owner);

// The contributors and their activity in the appointment's words, from memory.
std::unique_ptr<PartnerService> partners();

} // namespace AppointmentFixture
