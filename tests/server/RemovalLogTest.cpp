#include "TestDatabase.h"

#include "Support/TestBackend.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

// Rows removed for good (teams, memberships, odyssey partner links,
// attendees) leave a line in the deletion log for every user whose list the
// removal shortens, and for nobody else: the pull's question then tells
// exactly those users that something changed.

namespace {

std::string newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

class RemovalLogTest : public ::testing::Test
{
protected:
    struct User
    {
        std::string id;
        std::string email;
    };

    static void SetUpTestSuite()
    {
        s_db = std::make_unique<Database>(TestBackend::require().databaseUrl.toStdString());
        ASSERT_TRUE(s_db->connected()) << s_db->error();
    }

    static void TearDownTestSuite() { s_db.reset(); }

    void TearDown() override
    {
        for (const User& user : m_users)
            s_db->run("DELETE FROM auth.users WHERE id = $1", { user.id });
    }

    User makeUser()
    {
        const std::string email = "removal-" + newId() + "@example.test";
        const QueryResult made
            = s_db->run("INSERT INTO auth.users (email) VALUES ($1) RETURNING id", { email });
        EXPECT_TRUE(made.ok) << made.message;
        m_users.push_back({ made.value(), email });
        return m_users.back();
    }

    static void exec(const std::string& sql, const std::vector<std::string>& params = {})
    {
        const QueryResult done = s_db->run(sql, params);
        ASSERT_TRUE(done.ok) << sql << ": " << done.message;
    }

    // The users the log names for the removed row.
    static std::set<std::string> readersOf(const std::string& table, const std::string& rowKey)
    {
        const QueryResult lines
            = s_db->run("SELECT user_id FROM public.sync_deletions WHERE table_name = $1 AND row_key = $2",
                { table, rowKey });
        EXPECT_TRUE(lines.ok) << lines.message;
        std::set<std::string> users;
        for (const auto& row : lines.rows)
            users.insert(row[0]);
        return users;
    }

    static std::string horizonFor(const User& user)
    {
        return std::to_string(answerFor(user, "NULL").value("horizon").toInteger(-1));
    }

    // The question as `user` asks it.
    static QJsonObject answerFor(const User& user, const std::string& since)
    {
        const QueryResult asked = s_db->runAs("authenticated", user.id, user.email,
            "SELECT public.sync_changes(" + since + ", '" + user.id + "')::text");
        EXPECT_TRUE(asked.ok) << asked.message;
        return QJsonDocument::fromJson(QByteArray::fromStdString(asked.value())).object();
    }

    static std::set<std::string> idsOf(std::initializer_list<User> users)
    {
        std::set<std::string> ids;
        for (const User& user : users)
            ids.insert(user.id);
        return ids;
    }

    static inline std::unique_ptr<Database> s_db;
    std::vector<User> m_users;
};

// Everyone who could read a removed attendee holds it, or the item it let
// them read: the item's owner, the attendee, the item's partners and the
// other attendees; a stranger and a partner whose link ended are not told.
TEST_F(RemovalLogTest, ARemovedAttendeeIsLoggedForEveryoneWhoCouldReadIt)
{
    for (const std::string kind : { "event", "appointment" }) {
        SCOPED_TRACE(kind);
        const User owner = makeUser();
        const User removed = makeUser();
        const User stays = makeUser();
        const User partner = makeUser();
        const User formerPartner = makeUser();
        const User stranger = makeUser();
        const std::string item = newId();
        const std::string attendee = newId();
        const std::string items = kind + "s";
        const std::string attendees = kind + "_attendees";
        const std::string partners = kind + "_partners";
        exec("INSERT INTO public." + items + " (id, user_id, title) VALUES ($1, $2, 'Dinner')",
            { item, owner.id });
        for (const auto& [id, user] : { std::pair { attendee, removed }, std::pair { newId(), stays } })
            exec("INSERT INTO public." + attendees + " (id, " + kind
                    + "_id, user_id, name, rsvp_status) VALUES ($1, $2, $3, 'Guest', 'attending')",
                { id, item, user.id });
        exec("INSERT INTO public." + partners + " (" + kind
                + "_id, user_id, status) VALUES ($1, $2, 'active'), ($1, $3, 'removed')",
            { item, partner.id, formerPartner.id });
        const std::string since = horizonFor(stranger);

        exec("DELETE FROM public." + attendees + " WHERE id = $1", { attendee });

        EXPECT_EQ(readersOf(attendees, attendee), idsOf({ owner, removed, stays, partner }));
        for (const User& told : { owner, removed, stays, partner })
            EXPECT_TRUE(answerFor(told, since).value("sync_deletions").toBool()) << told.email;
        EXPECT_FALSE(answerFor(stranger, since).value("sync_deletions").toBool());
        EXPECT_FALSE(answerFor(formerPartner, since).value("sync_deletions").toBool());
    }
}

// A team's owner reads the teams they own and their memberships; the member
// reads no list of them, so only the owner is told.
TEST_F(RemovalLogTest, ARemovedTeamOrMembershipIsLoggedForTheTeamsOwner)
{
    const User owner = makeUser();
    const User member = makeUser();
    const std::string team = newId();
    const std::string membership = newId();
    const std::string second = newId();
    exec("INSERT INTO public.teams (id, owner_id, name) VALUES ($1, $2, 'Crew')", { team, owner.id });
    exec("INSERT INTO public.team_members (id, team_id, user_id, email, invited_by, status) "
         "VALUES ($1, $3, $4, $5, $6, 'accepted'), ($2, $3, NULL, 'later@example.test', $6, 'pending')",
        { membership, second, team, member.id, member.email, owner.id });
    const std::string since = horizonFor(member);

    exec("DELETE FROM public.team_members WHERE id = $1", { membership });
    EXPECT_EQ(readersOf("team_members", membership), idsOf({ owner }));
    EXPECT_FALSE(answerFor(member, since).value("sync_deletions").toBool());

    exec("DELETE FROM public.teams WHERE id = $1", { team });
    EXPECT_EQ(readersOf("teams", team), idsOf({ owner }));
    EXPECT_TRUE(readersOf("team_members", second).empty()) << "a membership removed with its team";
}

// The partner whose link ended loses the odyssey, and is told.
TEST_F(RemovalLogTest, AnEndedOdysseyLinkIsLoggedForItsPartner)
{
    const User owner = makeUser();
    const User partner = makeUser();
    const std::string odyssey = newId();
    exec("INSERT INTO public.odysseys (id, user_id, title) VALUES ($1, $2, 'Alps')", { odyssey, owner.id });
    const QueryResult link
        = s_db->run("INSERT INTO public.odyssey_partners (odyssey_id, user_id, role, status) "
                    "VALUES ($1, $2, 'viewer', 'active') RETURNING id",
            { odyssey, partner.id });
    ASSERT_TRUE(link.ok) << link.message;
    const std::string since = horizonFor(partner);

    exec("DELETE FROM public.odyssey_partners WHERE id = $1", { link.value() });
    EXPECT_EQ(readersOf("odyssey_partners", link.value()), idsOf({ partner }));
    EXPECT_TRUE(answerFor(partner, since).value("sync_deletions").toBool());
}

} // namespace
