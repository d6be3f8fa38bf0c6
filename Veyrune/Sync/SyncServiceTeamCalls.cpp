#include "SyncService.h"

#include "TeamCalls.h"

#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QCoro/QCoroTimer>

#include <chrono>

namespace {

const TeamCalls::Roles participantOrViewer { QStringLiteral("participant"), QStringLiteral("viewer") };
const TeamCalls::Roles contributorOrAttendee { QStringLiteral("contributor"), QStringLiteral("attendee") };

// Whether the appointment's row is on the server; a failed read counts as no.
QCoro::Task<bool> isOnServer(BackendClient& client, QUuid appointmentId)
{
    QueryBuilder query = client.from(QStringLiteral("appointments"));
    query.select(QStringLiteral("id")).eq(QStringLiteral("id"), appointmentId);
    const BackendResult<QJsonArray> rows = co_await query.rows();
    co_return rows && !rows->isEmpty();
}

BackendError appointmentMissing()
{
    BackendError error;
    error.httpStatus = 404;
    error.code = QStringLiteral("404");
    error.message = QStringLiteral("Appointment does not exist in database. Please ensure the appointment is "
                                   "saved and synced before assigning team members.");
    return error;
}

} // namespace

QCoro::Task<BackendResult<QList<TeamDTO>>> SyncService::fetchTeams()
{
    co_return co_await TeamCalls(m_client).fetchTeams();
}

QCoro::Task<BackendResult<QList<TeamMemberDTO>>> SyncService::fetchTeamMembers(QUuid teamId)
{
    co_return co_await TeamCalls(m_client).fetchTeamMembers(teamId);
}

QCoro::Task<BackendResult<QUuid>> SyncService::createTeam(QString name, std::optional<QString> description)
{
    co_return co_await TeamCalls(m_client).createTeam(name, description);
}

QCoro::Task<BackendResult<QUuid>> SyncService::addTeamMemberByEmail(QUuid teamId, QString email, QString role)
{
    co_return co_await TeamCalls(m_client).addTeamMemberByEmail(teamId, email, role);
}

QCoro::Task<BackendResult<QUuid>> SyncService::addTeamMember(
    QUuid teamId, QUuid userId, QString email, QString role)
{
    co_return co_await TeamCalls(m_client).addTeamMember(teamId, userId, email, role);
}

QCoro::Task<BackendResult<void>> SyncService::deleteTeam(QUuid teamId)
{
    co_return co_await TeamCalls(m_client).deleteTeam(teamId);
}

QCoro::Task<BackendResult<void>> SyncService::assignTeam(
    ItemKind kind, QUuid itemId, QUuid teamId, QList<QUuid> primaryUserIds)
{
    TeamCalls::Roles roles = participantOrViewer;
    switch (kind) {
    case ItemKind::goal:
        roles = { QStringLiteral("editor"), QStringLiteral("viewer") };
        break;
    case ItemKind::event:
        roles = contributorOrAttendee;
        break;
    case ItemKind::appointment:
        roles = contributorOrAttendee;
        // Partner rows need their appointment on the server; one made here a
        // moment ago may still wait for its push.
        if (!co_await isOnServer(m_client, itemId)) {
            co_await sync(Force::No);
            co_await QCoro::sleepFor(std::chrono::seconds(1));
            if (!co_await isOnServer(m_client, itemId))
                co_return appointmentMissing();
        }
        break;
    case ItemKind::reminder:
        co_return BackendError::fromHttp(
            400, QByteArrayLiteral("{\"message\":\"A reminder has no partners\"}"));
    case ItemKind::task:
    case ItemKind::habit:
    case ItemKind::odyssey:
        break;
    }
    co_return co_await TeamCalls(m_client).assignTeam(teamId, primaryUserIds, roles,
        [this, kind, itemId](QUuid user, QString role) { return m_partners.add(kind, itemId, user, role); });
}
