#pragma once

#include "Veyrune/Sync/Domains/NoteReadStatus.h"

#include "Veyrune/Backend/AttendeeRows.h"
#include "Veyrune/Backend/ContributorNoteRows.h"
#include "Veyrune/Backend/DatedItemKeys.h"
#include "Veyrune/Backend/DatedItemNotices.h"
#include "Veyrune/Backend/SyncReadRecords.h"
#include "Veyrune/Backend/TrackedStepRows.h"
#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentAttendee.h"
#include "Veyrune/Models/LocalAppointmentNote.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalEventStep.h"

#include <QString>

#include <memory>

// Events and appointments are twins: the same rows under other names. Their
// sync is one set of templates over a kind, which names the models, the
// records and the few places where the two differ; every table, view and
// function name is the kind's word with the same affixes.
struct EventKind
{
    using Item = LocalEvent;
    using Step = LocalEventStep;
    using Attendee = LocalEventAttendee;
    using Note = LocalEventNote;
    using Keys = EventKeys;
    using ItemIdRow = ItemIdRowOf<PartnerItemKey::event>;
    using RoleRow = PartnerRoleRowOf<PartnerItemKey::event>;

    // "event": "events", "event_steps", "cancel_event", "send-event-invite" …
    static constexpr ItemKind itemKind = ItemKind::event;
    static constexpr char word[] = "event";
    // As notices and log lines name the kind.
    static constexpr char title[] = "Event";
    // The note pull's own watermark.
    static constexpr char noteWatermark[] = "lastEventNotesSync";
    // An event without a start sends none.
    static constexpr bool startTimeFallsBackToUpdatedAt = false;

    static std::optional<QUuid> ownerOf(const Item& item) { return item.eventOwnerId(); }
    static void setOwner(Item& item, const QUuid& owner) { item.setEventOwnerId(owner); }
    static QUuid itemOf(const Step& step) { return step.eventId(); }
    static QUuid itemOf(const Attendee& attendee) { return attendee.eventId(); }
    static QUuid itemOf(const Note& note) { return note.eventId(); }
    static void attach(Step& step, Item* item) { step.setEvent(item); }
    static const NoteReadStatus::Kind& readStatus() { return NoteReadStatus::event; }
    // From a note row or a pulled note.
    template <typename Row>
    static std::unique_ptr<Note> makeNote(const Row& row, const NoteAuthor& author)
    {
        return std::make_unique<Note>(row.id, row.text, row.isContributorsOnly.value_or(false), row.itemId,
            author.userId, author.name, author.email, author.profilePictureUrl);
    }
};

struct AppointmentKind
{
    using Item = LocalAppointment;
    using Step = LocalAppointmentStep;
    using Attendee = LocalAppointmentAttendee;
    using Note = LocalAppointmentNote;
    using Keys = AppointmentKeys;
    using ItemIdRow = ItemIdRowOf<PartnerItemKey::appointment>;
    using RoleRow = PartnerRoleRowOf<PartnerItemKey::appointment>;

    static constexpr ItemKind itemKind = ItemKind::appointment;
    static constexpr char word[] = "appointment";
    static constexpr char title[] = "Appointment";
    static constexpr char noteWatermark[] = "lastAppointmentNotesSync";
    // "start_time" is never empty on an appointment row: without a start it
    // carries the change time.
    static constexpr bool startTimeFallsBackToUpdatedAt = true;

    static std::optional<QUuid> ownerOf(const Item& item) { return item.appointmentOwnerId(); }
    static void setOwner(Item& item, const QUuid& owner) { item.setAppointmentOwnerId(owner); }
    static QUuid itemOf(const Step& step) { return step.appointmentId(); }
    static QUuid itemOf(const Attendee& attendee) { return attendee.appointmentId(); }
    static QUuid itemOf(const Note& note) { return note.appointmentId(); }
    static void attach(Step& step, Item* item) { step.setAppointment(item); }
    static const NoteReadStatus::Kind& readStatus() { return NoteReadStatus::appointment; }
    // From a note row or a pulled note.
    template <typename Row>
    static std::unique_ptr<Note> makeNote(const Row& row, const NoteAuthor& author)
    {
        return std::make_unique<Note>(row.id, row.text, row.isContributorsOnly.value_or(false), row.itemId,
            author, row.createdAt, row.updatedAt, std::nullopt);
    }
};

// The names every kind derives from its word.
template <typename Kind>
struct DatedItemNames
{
    static QString word() { return QString::fromLatin1(Kind::word); }
    static QString items() { return word() + QStringLiteral("s"); }
    static QString steps() { return word() + QStringLiteral("_steps"); }
    static QString attendees() { return word() + QStringLiteral("_attendees"); }
    static QString notes() { return word() + QStringLiteral("_notes"); }
    static QString noteReadStatus() { return word() + QStringLiteral("_note_read_status"); }
    static QString itemColumn() { return word() + QStringLiteral("_id"); }
    // The models' property naming their item: "eventId", "appointmentId".
    static QString itemProperty() { return word() + QStringLiteral("Id"); }
    static QString partnersView() { return QStringLiteral("v_%1_partners_detailed").arg(word()); }
    // The pull question's answer to whether the user holds a live link.
    static QString partnersAnswer() { return word() + QStringLiteral("_partners"); }
    static QString pendingPartnerInvites()
    {
        return QStringLiteral("v_pending_%1_partner_invites").arg(word());
    }
    // "send-event-invite", "send-appointment-cancellation" …
    static QString mailFunction(const char* purpose)
    {
        return QStringLiteral("send-%1-%2").arg(word(), QLatin1String(purpose));
    }
};
