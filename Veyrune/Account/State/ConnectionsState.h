#pragma once

#include "InvitationRow.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

class AppNotices;
class SyncService;

// The Connections tab's state and rules: the addresses under which others
// may find the user (kept on the backend, shown as the last load returned
// them), and the invitations of every kind that wait for the user's answer,
// with their answers. Everything goes through the sync service; nothing is
// stored here. Main thread only.
class ConnectionsState : public QObject
{
    Q_OBJECT

public:
    enum class Answer { Accept, Decline };

    // The six lists, in the order they are loaded and shown.
    struct Invitations
    {
        QList<PendingPartnerInvite> partner;
        QList<PendingTeamMemberInvite> team;
        QList<AppointmentInviteDTO> appointmentPartner;
        QList<EventInviteDTO> eventPartner;
        QList<EventAttendeeInviteDTO> eventAttendee;
        QList<AppointmentAttendeeInviteDTO> appointmentAttendee;

        bool isEmpty() const;
    };

    ConnectionsState(SyncService& sync, AppNotices& notifications, QObject* parent = nullptr);

    // Trimmed (white space and line breaks) and lower-cased.
    static QString normalized(const QString& address);
    // Not empty once trimmed, with an "@" and a "." anywhere.
    static bool isValidEmail(const QString& address);

    const QStringList& connectionEmails() const { return m_connectionEmails; }
    QString newConnectionEmail() const { return m_newConnectionEmail; }
    void setNewConnectionEmail(const QString& address);
    bool canAddConnection() const { return isValidEmail(m_newConnectionEmail); }
    bool isLoadingConnections() const { return m_isLoadingConnections; }
    const std::optional<QString>& connectionsError() const { return m_connectionsError; }

    const Invitations& invitations() const { return m_invitations; }
    // What each invitation's row shows, in the section's order.
    QList<InvitationRow> rows() const;
    bool isLoadingInvites() const { return m_isLoadingInvites; }
    const std::optional<QString>& invitesError() const { return m_invitesError; }

    // The tab appeared: the addresses, then the invitations.
    QCoro::Task<void> appear();
    QCoro::Task<void> loadConnections();
    QCoro::Task<void> addConnection();
    QCoro::Task<void> removeConnection(QString address);

    // The six lists are asked for together and shown together: when any of
    // them fails, none changes and the first failure in their order is said.
    QCoro::Task<void> loadInvitations();
    // Answers the invitation of the row (rows() order); a success reloads
    // the lists and announces the change, a failure says so in the error line.
    QCoro::Task<void> answer(int row, Answer answer);

    // At sign-out: everything empty; work still under way finds it so and
    // leaves it so.
    void clearAllState();

Q_SIGNALS:
    void changed();

private:
    struct Choice;
    Choice choiceAt(int row) const;
    void setConnectionsError(std::optional<QString> error);
    QCoro::Task<bool> reloadConnections(quint64 generation);

    SyncService& m_sync;
    AppNotices& m_notifications;

    QStringList m_connectionEmails;
    QString m_newConnectionEmail;
    bool m_isLoadingConnections = false;
    std::optional<QString> m_connectionsError;

    Invitations m_invitations;
    bool m_isLoadingInvites = false;
    std::optional<QString> m_invitesError;

    // Moves on at every clear, so work started before it is dropped.
    quint64 m_generation = 0;
};
