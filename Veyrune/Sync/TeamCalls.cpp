#include "TeamCalls.h"

#include "PartnerCalls.h"
#include "PeopleCalls.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <chrono>

namespace {

const TeamCalls::Roles participantOrViewer { QStringLiteral("participant"), QStringLiteral("viewer") };
const TeamCalls::Roles contributorOrAttendee { QStringLiteral("contributor"), QStringLiteral("attendee") };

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

QCoro::Task<BackendResult<QUuid>> TeamCalls::createTeam(QString name, std::optional<QString> description)
{
    const std::optional<QUuid> user = DirectWrites::signedInUser(m_client);
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
    QueryBuilder insert = m_client.from(QStringLiteral("teams"));
    insert.insert(CreateTeamDTO { *user, name, description }.toJson()).select(QStringLiteral("*"));
    const BackendResult<QJsonObject> row = co_await insert.object();
    if (!row)
        co_return row.error();
    const Result<TeamDTO> team = TeamDTO::fromJson(*row);
    if (!team)
        co_return BackendError::decoding(team.error().message);
    co_return team->id;
}

QCoro::Task<BackendResult<QUuid>> TeamCalls::addTeamMemberByEmail(QUuid teamId, QString email, QString role)
{
    const BackendResult<QList<ProfileRow>> found
        = co_await PeopleCalls(m_client).fetchConnectedProfiles(email);
    if (!found)
        co_return found.error();
    const QString wanted = email.trimmed().toLower();
    const auto person = std::find_if(found->cbegin(), found->cend(), [&wanted](const ProfileRow& row) {
        return row.connectionEmail && row.connectionEmail->toLower() == wanted;
    });
    if (person == found->cend()) {
        BackendError error;
        error.httpStatus = 404;
        error.code = QStringLiteral("404");
        error.message = QStringLiteral("User not found with email: ") + email;
        co_return error;
    }
    co_return co_await addTeamMember(teamId, person->id, email, role);
}

QCoro::Task<BackendResult<QUuid>> TeamCalls::addTeamMember(
    QUuid teamId, QUuid userId, QString email, QString role)
{
    const std::optional<QUuid> user = DirectWrites::signedInUser(m_client);
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
    const CreateTeamMemberDTO membership { teamId, userId, email,
        role == u"participant" ? QStringLiteral("participant") : QStringLiteral("viewer"),
        QStringLiteral("pending"), *user };
    QueryBuilder insert = m_client.from(QStringLiteral("team_members"));
    insert.insert(membership.toJson()).select(QStringLiteral("*"));
    const BackendResult<QJsonObject> row = co_await insert.object();
    if (!row)
        co_return row.error();
    const Result<TeamMemberDTO> added = TeamMemberDTO::fromJson(*row);
    if (!added)
        co_return BackendError::decoding(added.error().message);
    co_return added->id;
}

QCoro::Task<BackendResult<void>> TeamCalls::deleteTeam(QUuid teamId)
{
    QueryBuilder removal = m_client.from(QStringLiteral("teams"));
    removal.remove().eq(QStringLiteral("id"), teamId);
    co_return co_await DirectWrites::provedWrite(removal, QStringLiteral("teams"));
}

QCoro::Task<BackendResult<QList<TeamDTO>>> TeamCalls::fetchTeams()
{
    const std::optional<QUuid> user = DirectWrites::signedInUser(m_client);
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
    QueryBuilder query = m_client.from(QStringLiteral("teams"));
    query.select(QStringLiteral("*"))
        .eq(QStringLiteral("owner_id"), *user)
        .order(QStringLiteral("created_at"), QueryBuilder::Order::Descending, QueryBuilder::Nulls::Last);
    co_return co_await query.decodeRows<TeamDTO>();
}

QCoro::Task<BackendResult<QList<TeamMemberDTO>>> TeamCalls::fetchTeamMembers(QUuid teamId)
{
    QueryBuilder query = m_client.from(QStringLiteral("v_team_members"));
    query.select(QStringLiteral("*"))
        .eq(QStringLiteral("team_id"), teamId)
        .order(QStringLiteral("created_at"), QueryBuilder::Order::Ascending, QueryBuilder::Nulls::Last);
    co_return co_await query.decodeRows<TeamMemberDTO>();
}

QCoro::Task<BackendResult<void>> TeamCalls::addMembers(
    ItemKind kind, QUuid itemId, QUuid teamId, QList<QUuid> primaryUserIds, Roles roles)
{
    const BackendResult<QList<TeamMemberDTO>> members = co_await fetchTeamMembers(teamId);
    if (!members)
        co_return members.error();
    for (const TeamMemberDTO& member : *members) {
        // A member invited by address alone has no account to share with yet.
        if (member.hasDeclined() || !member.userId)
            continue;
        const QString& role = primaryUserIds.contains(*member.userId) ? roles.primary : roles.secondary;
        // One member who cannot be added does not keep the others out.
        (void)co_await m_partners.add(kind, itemId, *member.userId, role);
    }
    co_return BackendResult<void> {};
}

QCoro::Task<bool> TeamCalls::isOnServer(QUuid appointmentId)
{
    QueryBuilder query = m_client.from(QStringLiteral("appointments"));
    query.select(QStringLiteral("id")).eq(QStringLiteral("id"), appointmentId);
    const BackendResult<QJsonArray> rows = co_await query.rows();
    co_return rows && !rows->isEmpty();
}

QCoro::Task<BackendResult<void>> TeamCalls::assignTeam(
    ItemKind kind, QUuid itemId, QUuid teamId, QList<QUuid> primaryUserIds)
{
    Roles roles = participantOrViewer;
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
        if (!co_await isOnServer(itemId)) {
            co_await m_syncNow();
            co_await QCoro::sleepFor(std::chrono::seconds(1));
            if (!co_await isOnServer(itemId))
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
    co_return co_await addMembers(kind, itemId, teamId, primaryUserIds, roles);
}
