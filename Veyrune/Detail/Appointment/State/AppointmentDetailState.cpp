#include "AppointmentDetailState.h"

#include "AppointmentStatus.h"

#include "Veyrune/Detail/Dated/State/DatedKindOf.h"
#include "Veyrune/Detail/State/PartnerServiceOf.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalAppointment.h"

namespace {

using Appointments = ItemFamily<ItemKind::appointment>;

} // namespace

AppointmentDetailState::AppointmentDetailState(
    AppEnvironment& env, QUuid appointmentId, std::unique_ptr<PartnerService> partners, QObject* parent)
    : DatedDetailState(env, ItemKind::appointment, appointmentId,
        partsOf<Appointments>(env, appointmentId,
            partners ? std::move(partners)
                     : std::make_unique<PartnerServiceOf<Appointments>>(env, appointmentId)),
        std::make_unique<DatedKindOf<AppointmentKind>>(env), parent)
{
    load();
}

AppointmentDetailState::~AppointmentDetailState() = default;

LocalAppointment* AppointmentDetailState::appointment()
{
    auto* face = dynamic_cast<DetailItemOf<LocalAppointment>*>(item());
    return face ? &face->item() : nullptr;
}

std::optional<QString> AppointmentDetailState::status()
{
    LocalAppointment* current = appointment();
    if (!current)
        return std::nullopt;
    AppointmentStatus::Facts facts { current->lifecycleStatus(), current->originalStartDate(),
        current->startDate(), current->partnerUserId().has_value(), {} };
    for (const AttendeeCard& attendee : datedKind().attendees(current->localId()))
        facts.replies.append(attendee.reply);
    return AppointmentStatus::effective(facts);
}

QString AppointmentDetailState::untitled() const
{
    return QStringLiteral("Untitled appointment");
}

QList<DatedDetailState::HeaderFigure> AppointmentDetailState::headerFigures()
{
    const qsizetype expected = datedKind().attendees(itemId()).size();
    return { { QStringLiteral("person.2"), QString::number(expected) + QStringLiteral(" expected") } };
}

std::optional<DatedDetailState::HeaderChip> AppointmentDetailState::headerChip()
{
    const std::optional<QString> shown = status();
    if (!shown)
        return std::nullopt;
    return HeaderChip { AppointmentStatus::displayName(*shown), AppointmentStatus::colorName(*shown),
        AppointmentStatus::symbolName(*shown) };
}
