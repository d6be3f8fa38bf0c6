#pragma once

#include "FieldEntry.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/PersistentModel.h"

// A person invited to an event or an appointment, with the state of their reply.
namespace AttendeeFieldSet {

// The 15 entries; `parentId` is "eventId" or "appointmentId".
PropertyList attendeeEntries(const QString& parentId);

} // namespace AttendeeFieldSet

struct AttendeePositions
{
    enum Property {
        LocalId,
        ParentId,
        UserId,
        Name,
        Email,
        Phone,
        MailingAddress,
        Note,
        RsvpStatus,
        InvitedAt,
        RespondedAt,
        CreatedAt,
        UpdatedAt,
        Pending,
        ServerId
    };
};

// Contact details of an attendee as the add-attendee form takes them.
struct AttendeeContact
{
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> mailingAddress;
    std::optional<QString> note;
};

template <typename Derived, typename P = AttendeePositions>
class AttendeeFields : public Model<Derived>, public P
{
public:
    using Model<Derived>::Model;

    QUuid localId() const { return this->template get<QUuid>(P::LocalId); }
    void setLocalId(const QUuid& v) { this->set(P::LocalId, v); }
    std::optional<QUuid> userId() const { return this->template get<std::optional<QUuid>>(P::UserId); }
    void setUserId(const std::optional<QUuid>& v) { this->set(P::UserId, v); }
    QString name() const { return this->template get<QString>(P::Name); }
    void setName(const QString& v) { this->set(P::Name, v); }
    std::optional<QString> email() const { return this->template get<std::optional<QString>>(P::Email); }
    void setEmail(const std::optional<QString>& v) { this->set(P::Email, v); }
    std::optional<QString> phone() const { return this->template get<std::optional<QString>>(P::Phone); }
    void setPhone(const std::optional<QString>& v) { this->set(P::Phone, v); }
    std::optional<QString> mailingAddress() const
    {
        return this->template get<std::optional<QString>>(P::MailingAddress);
    }
    void setMailingAddress(const std::optional<QString>& v) { this->set(P::MailingAddress, v); }
    std::optional<QString> note() const { return this->template get<std::optional<QString>>(P::Note); }
    void setNote(const std::optional<QString>& v) { this->set(P::Note, v); }
    QString rsvpStatus() const { return this->template get<QString>(P::RsvpStatus); }
    void setRsvpStatus(const QString& v) { this->set(P::RsvpStatus, v); }
    QDateTime invitedAt() const { return this->template get<QDateTime>(P::InvitedAt); }
    void setInvitedAt(const QDateTime& v) { this->set(P::InvitedAt, v); }
    std::optional<QDateTime> respondedAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::RespondedAt);
    }
    void setRespondedAt(const std::optional<QDateTime>& v) { this->set(P::RespondedAt, v); }
    QDateTime createdAt() const { return this->template get<QDateTime>(P::CreatedAt); }
    void setCreatedAt(const QDateTime& v) { this->set(P::CreatedAt, v); }
    QDateTime updatedAt() const { return this->template get<QDateTime>(P::UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { this->set(P::UpdatedAt, v); }
    bool pending() const { return this->template get<bool>(P::Pending); }
    void setPending(bool v) { this->set(P::Pending, v); }
    std::optional<QUuid> serverId() const { return this->template get<std::optional<QUuid>>(P::ServerId); }
    void setServerId(const std::optional<QUuid>& v) { this->set(P::ServerId, v); }

    // Records a reply: the status text as given, the reply time and the change stamps.
    void updateRSVPStatus(const QString& status)
    {
        setRsvpStatus(status);
        setRespondedAt(Clock::now());
        setUpdatedAt(Clock::now());
        setPending(true);
    }

protected:
    AttendeeFields() = default;

    void initialise(const QUuid& localId, const QUuid& parentId, const std::optional<QUuid>& userId,
        const QString& name, const AttendeeContact& contact)
    {
        setLocalId(localId);
        this->set(P::ParentId, parentId);
        setUserId(userId);
        setName(name);
        setEmail(contact.email);
        setPhone(contact.phone);
        setMailingAddress(contact.mailingAddress);
        setNote(contact.note);
        setInvitedAt(Clock::now());
        setCreatedAt(Clock::now());
        setUpdatedAt(Clock::now());
    }
};
