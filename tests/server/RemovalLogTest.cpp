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

    // A statement as `user` would send it, committed.
    static QueryResult runAs(const User& user, const std::string& sql, const Around& around = {})
    {
        return s_db->runAs("authenticated", user.id, user.email, sql, Database::Finish::Commit, around);
    }

    static std::string linesOf(const User& user)
    {
        return s_db->run("SELECT count(*) FROM public.sync_deletions WHERE user_id = $1", { user.id })
            .value();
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

// An owner may name any account as an attendee without asking; the row
// shows that account nothing until it answers, so its removal tells that
// account nothing either: sixty rows planted and removed leave its log as it
// was, however the planted rows claim an answer.
TEST_F(RemovalLogTest, APlantedAndRemovedAttendeeLeavesTheNamedAccountsLogAlone)
{
    for (const std::string kind : { "event", "appointment" }) {
        SCOPED_TRACE(kind);
        const User owner = makeUser();
        const User stranger = makeUser();
        const std::string item = newId();
        exec("INSERT INTO public." + kind + "s (id, user_id, title) VALUES ($1, $2, 'Dinner')",
            { item, owner.id });
        const std::string since = horizonFor(stranger);

        for (int planted = 0; planted < 60; ++planted) {
            const std::string attendee = newId();
            const QueryResult named = runAs(owner,
                "INSERT INTO public." + kind + "_attendees (id, " + kind + "_id, user_id, name, rsvp_status) "
                    + "VALUES ('" + attendee + "', '" + item + "', '" + stranger.id
                    + "', 'Guest', 'attending')");
            ASSERT_TRUE(named.ok) << named.message;
            const QueryResult removed
                = runAs(owner, "DELETE FROM public." + kind + "_attendees WHERE id = '" + attendee + "'");
            ASSERT_EQ(removed.affected, 1) << removed.message;
        }

        EXPECT_EQ(linesOf(stranger), "0");
        EXPECT_FALSE(answerFor(stranger, since).value("sync_deletions").toBool());
        EXPECT_EQ(linesOf(owner), "60") << "the owner held every removed row";
    }
}

// An attendee who answered held the item (or was told of it), so the
// removal of its row reaches it, whatever it answered.
TEST_F(RemovalLogTest, AnAttendeeWhoAnsweredStillGetsItsLine)
{
    const std::pair<const char*, bool> replies[]
        = { { "attending", true }, { "declined", true }, { "cant_attend", true }, { "pending", false } };
    for (const auto& [reply, told] : replies) {
        SCOPED_TRACE(reply);
        const User owner = makeUser();
        const User attendee = makeUser();
        const std::string event = newId();
        const std::string row = newId();
        exec("INSERT INTO public.events (id, user_id, title) VALUES ($1, $2, 'Dinner')", { event, owner.id });
        exec("INSERT INTO public.event_attendees (id, event_id, user_id, name, rsvp_status) "
             "VALUES ($1, $2, $3, 'Guest', $4)",
            { row, event, attendee.id, reply });

        const QueryResult removed
            = runAs(owner, "DELETE FROM public.event_attendees WHERE id = '" + row + "'");
        ASSERT_EQ(removed.affected, 1) << removed.message;
        EXPECT_EQ(readersOf("event_attendees", row), told ? idsOf({ owner, attendee }) : idsOf({ owner }));
    }
}

// However many rows an owner plants and removes, the lines it makes for one
// other account (here an attendee, who reads each removed row) stop at the
// hour's bound: the removals past it are refused and logged on the server,
// and the rows they would have removed stay.
TEST_F(RemovalLogTest, TheLinesOneAccountCausesForAnotherStopAtTheHoursBound)
{
    const User owner = makeUser();
    const User attendee = makeUser();
    const std::string event = newId();
    exec("INSERT INTO public.events (id, user_id, title) VALUES ($1, $2, 'Dinner')", { event, owner.id });
    exec("INSERT INTO public.event_attendees (id, event_id, user_id, name, rsvp_status) "
         "VALUES (gen_random_uuid(), $1, $2, 'Guest', 'attending')",
        { event, attendee.id });
    exec("INSERT INTO public.event_attendees (id, event_id, name) "
         "SELECT gen_random_uuid(), $1, 'Planted ' || n FROM generate_series(1, 1000) AS n",
        { event });

    s_db->collectNotices(true);
    const QueryResult removals = runAs(owner,
        "DO $$ DECLARE planted uuid; refused integer := 0; BEGIN "
        "FOR planted IN SELECT id FROM public.event_attendees WHERE event_id = '"
            + event
            + "' AND user_id IS NULL LOOP "
              "BEGIN DELETE FROM public.event_attendees WHERE id = planted; "
              "EXCEPTION WHEN raise_exception THEN refused := refused + 1; END; "
              "END LOOP; RAISE NOTICE 'refused %', refused; END $$",
        Around::before({ "SET LOCAL client_min_messages = log" }));
    const std::vector<std::string> notices = s_db->takeNotices();
    s_db->collectNotices(false);
    ASSERT_TRUE(removals.ok) << removals.message;

    EXPECT_EQ(linesOf(attendee), "500");
    EXPECT_EQ(s_db->run("SELECT count(*) FROM public.event_attendees WHERE event_id = $1 AND user_id IS NULL",
                      { event })
                  .value(),
        "500");
    const auto noticed = [&](const std::string& text) {
        return std::any_of(notices.begin(), notices.end(),
            [&](const std::string& notice) { return notice.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(noticed("NOTICE:  refused 500"));
    EXPECT_TRUE(noticed(
        "LOG:  deletion log: " + owner.id + " caused more than 500 lines this hour for " + attendee.id))
        << "the refusal is logged on the server";
}

} // namespace
