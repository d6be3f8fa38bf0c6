#pragma once

#include "DatedKind.h"

#include <QCoro/QCoroTask>
#include <QObject>

class DatedDetailState;

// The attendees card of an event or appointment: who is invited and what
// they answered, the form that adds one (someone whose address belongs to a
// person the user may find is added with their account), replies, removal,
// the invitation run and the contacts export.
//
// The card's switch starts on at every opening, so the attendees and the
// header's counts show. Only those who may edit the item add, remove and
// invite; an attendee answers on their own card while signed in.
class DatedAttendees : public QObject
{
    Q_OBJECT

public:
    enum class Sort { name, email };

    explicit DatedAttendees(DatedDetailState& state, QObject* parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    Sort sort() const { return m_sort; }
    void setSort(Sort sort);
    bool requiresPhysicalInvitations() const { return m_physical; }
    void setRequiresPhysicalInvitations(bool physical);

    // The item's attendees in the chosen order; none while the switch is off.
    QList<AttendeeCard> attendees() const;
    int attendingCount() const;
    int declinedCount() const;
    // How many of `attendees` gave `reply`, compared as stored.
    static int replyCount(const QList<AttendeeCard>& attendees, QStringView reply);

    // The add form.
    AttendeeCard& draft() { return m_draft; }
    void changeDraft(const std::function<void(AttendeeCard&)>& change);
    bool canAdd() const;
    QCoro::Task<void> add();

    // Whether this user may answer for the attendee: an editor, or the attendee itself signed in.
    bool mayReply(const AttendeeCard& attendee) const;
    void reply(QUuid attendeeId, const QString& reply);
    // Off the list here at once and off the server's with the next push when
    // the call made now fails (offline included), which the user is told; a
    // row the server knows by another id is removed on the server first, and
    // stays when that fails.
    QCoro::Task<void> remove(QUuid attendeeId);

    // "Send Invitations": every attendee with an address.
    QCoro::Task<void> sendInvitations();
    // "Export Contacts": the attendees as one vCard text (RFC 6350).
    QString contactsCard() const;

    // The badge of a reply ("Attending", "Can't Attend" …) and its colour's name.
    static std::pair<QString, QString> badge(const QString& reply);
    static QString vCard(const QList<AttendeeCard>& attendees);

Q_SIGNALS:
    void changed();
    void message(QString text);

private:
    DatedDetailState& m_state;
    bool m_enabled = true;
    Sort m_sort = Sort::name;
    bool m_physical = false;
    AttendeeCard m_draft;
};
