#include "CreateTeamState.h"

#include "TeamText.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QPointer>

#include <algorithm>

CreateTeamState::CreateTeamState(
    std::shared_ptr<TeamAdmin> admin, std::function<void()> onCreate, QObject* parent)
    : QObject(parent)
    , m_admin(std::move(admin))
    , m_onCreate(std::move(onCreate))
{
    m_searchDelay.setSingleShot(true);
    m_searchDelay.setInterval(SearchDelayMs);
    connect(&m_searchDelay, &QTimer::timeout, this,
        [this] { search(TeamText::trimmed(m_query), m_searchGeneration); });
}

QString CreateTeamState::title() const
{
    return m_step == Step::details ? QStringLiteral("Create Team") : QStringLiteral("Add Members");
}

void CreateTeamState::setName(const QString& name)
{
    m_name = name;
    Q_EMIT changed();
}

void CreateTeamState::setDescription(const QString& description)
{
    m_description = description;
    Q_EMIT changed();
}

bool CreateTeamState::canGoNext() const
{
    return !TeamText::trimmed(m_name).isEmpty();
}

void CreateTeamState::next()
{
    if (!canGoNext())
        return;
    m_step = Step::members;
    Q_EMIT changed();
}

void CreateTeamState::back()
{
    m_step = Step::details;
    Q_EMIT changed();
}

void CreateTeamState::setSearchQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    ++m_searchGeneration;
    m_searchDelay.stop();
    if (TeamText::trimmed(query).isEmpty()) {
        m_results.clear();
        m_searching = false;
    } else {
        m_searching = true;
        m_searchDelay.start();
    }
    Q_EMIT changed();
}

QCoro::Task<void> CreateTeamState::search(QString term, quint64 generation)
{
    QPointer<CreateTeamState> self(this);
    const BackendResult<QList<ProfileRow>> found = co_await m_admin->searchProfiles(term);
    if (!self || generation != self->m_searchGeneration)
        co_return;
    self->m_results = found ? *found : QList<ProfileRow> {};
    self->m_searching = false;
    Q_EMIT self->changed();
}

bool CreateTeamState::isPending(const QUuid& profileId) const
{
    return std::any_of(m_members.cbegin(), m_members.cend(),
        [&profileId](const PendingMember& member) { return member.profile.id == profileId; });
}

void CreateTeamState::addResult(const ProfileRow& profile)
{
    if (isPending(profile.id))
        return;
    m_members.append({ profile, TeamMemberRole::viewer });
    m_results.clear();
    setSearchQuery(QString());
    Q_EMIT changed();
}

void CreateTeamState::setRole(qsizetype index, TeamMemberRole role)
{
    if (index < 0 || index >= m_members.size())
        return;
    m_members[index].role = role;
    Q_EMIT changed();
}

void CreateTeamState::removeMember(qsizetype index)
{
    if (index < 0 || index >= m_members.size())
        return;
    m_members.removeAt(index);
    Q_EMIT changed();
}

QString CreateTeamState::membersHeading() const
{
    return m_members.isEmpty() ? QStringLiteral("Team Members")
                               : QStringLiteral("Team Members (%1)").arg(m_members.size());
}

namespace {

// Built outside the coroutine: GCC 12 cannot place string literals in a coroutine frame.
void logRefusedMember(const QString& email, const BackendError& error)
{
    Log::line(u"[CreateTeamSheet]", {},
        QStringLiteral("Failed to add member %1: %2").arg(email, error.description()));
}

QString namedInText(const ProfileRow& profile)
{
    const QString name = CreateTeamState::firstLine(profile);
    return name.isEmpty() ? QStringLiteral("Unknown User") : name;
}

// Who is not in the team: those the server refused, who a retry may add, and
// those found by name, who have no address to be invited by.
QString notAddedText(const QStringList& refused, const QStringList& unaddressed)
{
    QStringList said;
    if (refused.isEmpty())
        said.append(QStringLiteral("The team was created."));
    else
        said.append(
            QStringLiteral("The team was created, but %1 could not be added. Press Create to try again.")
                .arg(refused.join(QStringLiteral(", "))));
    if (!unaddressed.isEmpty())
        said.append(
            QStringLiteral("%1 %2 no e-mail address to invite: search for them by address to add them.")
                .arg(unaddressed.join(QStringLiteral(", ")),
                    unaddressed.size() == 1 ? QStringLiteral("has") : QStringLiteral("have")));
    return said.join(u' ');
}

} // namespace

QCoro::Task<void> CreateTeamState::create()
{
    const QString name = TeamText::trimmed(m_name);
    if (name.isEmpty() || m_creating)
        co_return;
    QPointer<CreateTeamState> self(this);
    // Kept here before the first wait: the sheet may close before the work
    // is done, which then still finishes, with every invitee, and reports.
    const std::shared_ptr<TeamAdmin> admin = m_admin;
    const std::function<void()> onCreate = m_onCreate;
    const QList<PendingMember> members = m_members;
    std::optional<QUuid> team = m_team;
    m_creating = true;
    m_error.reset();
    Q_EMIT changed();
    if (!team) {
        const std::optional<QString> description = TeamText::trimmed(m_description).isEmpty()
            ? std::nullopt
            : std::optional<QString>(m_description);
        const BackendResult<QUuid> made = co_await admin->createTeam(name, description);
        if (!made) {
            if (self) {
                self->m_error = CreateFailed + made.error().description();
                self->m_creating = false;
                Q_EMIT self->changed();
            }
            co_return;
        }
        team = *made;
        // A second Create adds the people left over to this team, never a second team.
        if (self)
            self->m_team = team;
    }
    QList<PendingMember> refused;
    QStringList refusedEmails;
    QStringList unaddressed;
    for (const PendingMember& member : members) {
        if (!member.profile.connectionEmail) {
            unaddressed.append(namedInText(member.profile));
            continue;
        }
        const BackendResult<void> added = co_await admin->addMember(
            *team, member.profile.id, *member.profile.connectionEmail, member.role);
        if (added)
            continue;
        logRefusedMember(*member.profile.connectionEmail, added.error());
        refused.append(member);
        refusedEmails.append(*member.profile.connectionEmail);
    }
    if (onCreate)
        onCreate();
    if (!self)
        co_return;
    self->m_creating = false;
    if (!refused.isEmpty() || !unaddressed.isEmpty()) {
        // The sheet stays with those a retry may add, and says who is missing.
        self->m_members = refused;
        self->m_error = notAddedText(refusedEmails, unaddressed);
        Q_EMIT self->changed();
        co_return;
    }
    Q_EMIT self->created();
}

QString CreateTeamState::firstLine(const ProfileRow& profile)
{
    if (profile.displayName)
        return *profile.displayName;
    return profile.connectionEmail.value_or(QStringLiteral("Unknown User"));
}

std::optional<QString> CreateTeamState::secondLine(const ProfileRow& profile)
{
    return profile.displayName && profile.connectionEmail ? profile.connectionEmail : std::nullopt;
}

QString CreateTeamState::initial(const ProfileRow& profile)
{
    const QString line = firstLine(profile);
    return line.isEmpty() ? QStringLiteral("?") : line.left(1).toUpper();
}
