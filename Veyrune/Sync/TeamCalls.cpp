#include "TeamCalls.h"

#include "PartnerCalls.h"
#include "PartnerTable.h"
#include "PeopleCalls.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemRole.h"
#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <chrono>

namespace {

// `title`: the kind's name in texts ("Appointment").
BackendError missingOnServer(const QString& title)
{
    BackendError error;
    error.httpStatus = 404;
    error.code = QStringLiteral("404");
    error.message = QStringLiteral("%1 does not exist in database. Please ensure the %2 is "
                                   "saved and synced before assigning team members.")
                        .arg(title, title.toLower());
    return error;
}

// A team's members are its participants and its viewers: any other word
// asks for a viewer.
QString membershipRole(const QString& asked)
{
    const bool participant = ItemRoles::fromRawValue(asked) == ItemRole::participant;
    return ItemRoles::rawValue(participant ? ItemRole::participant : ItemRole::viewer);
}

} // namespace

QCoro::Task<BackendResult<QUuid>> TeamCalls::createTeam(QString name, std::optional<QString> description)
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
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
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
    const CreateTeamMemberDTO membership { teamId, userId, email, membershipRole(role),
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
    const std::optional<QUuid> user = m_client.auth().currentUserId();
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

QCoro::Task<bool> TeamCalls::isOnServer(QString table, QUuid itemId)
{
    QueryBuilder query = m_client.from(table);
    query.select(QStringLiteral("id")).eq(QStringLiteral("id"), itemId);
    const BackendResult<QJsonArray> rows = co_await query.rows();
    co_return rows && !rows->isEmpty();
}

QCoro::Task<BackendResult<void>> TeamCalls::assignTeam(
    ItemKind kind, QUuid itemId, QUuid teamId, QList<QUuid> primaryUserIds)
{
    return visitFamily(
        kind, [&](auto family) { return assignTo<decltype(family)>(itemId, teamId, primaryUserIds); });
}

template <typename Family>
QCoro::Task<BackendResult<void>> TeamCalls::assignTo(QUuid itemId, QUuid teamId, QList<QUuid> primaryUserIds)
{
    using Table = PartnerTable<Family>;
    const QString title = Family::title.toString();
    if constexpr (Table::keeper == PartnerKeeper::None) {
        co_return BackendError::fromHttp(
            400, QStringLiteral("{\"message\":\"A %1 has no partners\"}").arg(title.toLower()).toUtf8());
    } else {
        if constexpr (!Table::teamsFindItemIn.isEmpty()) {
            const QString table = Table::teamsFindItemIn.toString();
            if (!co_await isOnServer(table, itemId)) {
                co_await m_syncNow();
                co_await QCoro::sleepFor(std::chrono::seconds(1));
                if (!co_await isOnServer(table, itemId))
                    co_return missingOnServer(title);
            }
        }
        const Roles roles { Table::primaryRole.toString(), Table::secondaryRole.toString() };
        co_return co_await addMembers(Family::kind, itemId, teamId, primaryUserIds, roles);
    }
}
