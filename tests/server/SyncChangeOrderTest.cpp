#include "TestDatabase.h"

#include "Support/TestBackend.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

// The change order the pulls read by ("sync_stamp" and sync_changes()), and
// the server's half of "the later edit wins", against the real database:
// what a device's pull would see, statement by statement.

namespace {

std::string newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

class SyncChangeOrderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_url = TestBackend::require().databaseUrl.toStdString();
        s_db = std::make_unique<Database>(s_url);
        ASSERT_TRUE(s_db->connected()) << s_db->error();
        const std::string email = "stamp-" + newId() + "@example.test";
        const QueryResult made
            = s_db->run("INSERT INTO auth.users (email) VALUES ($1) RETURNING id", { email });
        ASSERT_TRUE(made.ok) << made.message;
        s_user = made.value();
        s_email = email;
    }

    static void TearDownTestSuite()
    {
        if (s_db && s_db->connected())
            s_db->run("DELETE FROM auth.users WHERE id = $1", { s_user });
        s_db.reset();
    }

    // The question a pull asks first, as the user: the horizon, and whether
    // goals changed since `since` (none: a full pull's question).
    struct Answer
    {
        long long horizon = -1;
        bool goalsChanged = false;
    };
    static Answer ask(const std::string& since)
    {
        const QueryResult asked = s_db->runAs("authenticated", s_user, s_email,
            "SELECT public.sync_changes(" + (since.empty() ? std::string("NULL") : since) + ", '" + s_user
                + "')::text");
        EXPECT_TRUE(asked.ok) << asked.message;
        const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(asked.value())).object();
        return { answer.value("horizon").toInteger(-1), answer.value("goals").toBool() };
    }

    // The goals a pull from `since` reads, as the user, by the change order.
    static std::vector<std::string> goalsSince(long long since)
    {
        const QueryResult read = s_db->runAs("authenticated", s_user, s_email,
            "SELECT id FROM public.goals WHERE sync_stamp >= " + std::to_string(since)
                + " ORDER BY sync_stamp");
        EXPECT_TRUE(read.ok) << read.message;
        std::vector<std::string> ids;
        for (const auto& row : read.rows)
            ids.push_back(row[0]);
        return ids;
    }

    static std::string insertGoal(Database& db, const std::string& title, const std::string& updatedAt)
    {
        const std::string id = newId();
        const QueryResult inserted
            = db.run("INSERT INTO public.goals (id, user_id, title, updated_at) VALUES ($1, $2, $3, $4)",
                { id, s_user, title, updatedAt });
        EXPECT_TRUE(inserted.ok) << inserted.message;
        return id;
    }

    static std::string stampOf(const std::string& goalId)
    {
        return s_db->run("SELECT sync_stamp FROM public.goals WHERE id = $1", { goalId }).value();
    }

    static bool contains(const std::vector<std::string>& ids, const std::string& id)
    {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    static inline std::string s_url;
    static inline std::unique_ptr<Database> s_db;
    static inline std::string s_user;
    static inline std::string s_email;
};

// The classic trap: a transaction that took its id early commits after a
// later one. A watermark at the newest stamp read would pass the early one
// for good; the horizon stops before it.
TEST_F(SyncChangeOrderTest, AWriteCommittedAfterAPullIsReadByTheNextEvenWithAnEarlierStamp)
{
    Database early(s_url);
    Database late(s_url);
    ASSERT_TRUE(early.connected() && late.connected());
    const long long start = ask({}).horizon;
    ASSERT_GE(start, 0);

    ASSERT_TRUE(early.run("BEGIN").ok);
    const std::string slow = insertGoal(early, "Slow transaction", "2026-03-02T09:00:00Z");
    ASSERT_TRUE(late.run("BEGIN").ok);
    const std::string quick = insertGoal(late, "Quick transaction", "2026-03-02T09:00:01Z");
    ASSERT_TRUE(late.run("COMMIT").ok);

    // A pull while the slow transaction still runs.
    const Answer first = ask(std::to_string(start));
    EXPECT_TRUE(first.goalsChanged);
    const std::vector<std::string> firstRead = goalsSince(start);
    EXPECT_TRUE(contains(firstRead, quick));
    EXPECT_FALSE(contains(firstRead, slow)) << "not committed yet";

    ASSERT_TRUE(early.run("COMMIT").ok);
    EXPECT_LT(std::stoll(stampOf(slow)), std::stoll(stampOf(quick)))
        << "the slow write's stamp is below the quick one's: the newest stamp read would skip it";
    EXPECT_LE(first.horizon, std::stoll(stampOf(slow))) << "the horizon stops before a running transaction";

    // The next pull, from the horizon the first one stored.
    const Answer second = ask(std::to_string(first.horizon));
    EXPECT_TRUE(second.goalsChanged);
    EXPECT_TRUE(contains(goalsSince(first.horizon), slow));

    // Once everything ended, a quiet pull finds nothing. Other suites share
    // this server, and a transaction of theirs still open holds the horizon
    // back (the same rows are then read again, which is harmless): the
    // quiet pull starts from the first horizon past both writes.
    const long long newest = std::max(std::stoll(stampOf(slow)), std::stoll(stampOf(quick)));
    long long horizon = second.horizon;
    for (int attempt = 0; attempt < 500 && horizon <= newest; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        horizon = ask(std::to_string(horizon)).horizon;
    }
    ASSERT_GT(horizon, newest) << "the horizon passes both writes once every transaction before them ended";
    const Answer quiet = ask(std::to_string(horizon));
    EXPECT_FALSE(quiet.goalsChanged);
    EXPECT_TRUE(goalsSince(horizon).empty());
}

TEST_F(SyncChangeOrderTest, EveryChangeMovesTheStampAndNothingElseDoes)
{
    const std::string goal = insertGoal(*s_db, "Stamped", "2026-03-02T09:00:00Z");
    const std::string inserted = stampOf(goal);
    ASSERT_NE(inserted, "0");

    struct Case
    {
        const char* name;
        std::string sql;
        bool moves;
    };
    const Case cases[] = {
        { "the same values again", "UPDATE public.goals SET title = 'Stamped' WHERE id = $1", false },
        { "an edit", "UPDATE public.goals SET title = 'Renamed' WHERE id = $1", true },
        { "a soft delete", "UPDATE public.goals SET deleted_at = now() WHERE id = $1", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = stampOf(goal);
        ASSERT_TRUE(s_db->run(c.sql, { goal }).ok);
        EXPECT_EQ(stampOf(goal) != before, c.moves);
    }
    ASSERT_TRUE(s_db->run("UPDATE public.goals SET sync_stamp = 1 WHERE id = $1", { goal }).ok);
    EXPECT_NE(stampOf(goal), "1") << "the stamp is the server's alone";
}

// The server's half of "the later edit wins": an upload older than the stored
// row leaves it as it is, and still answers with the row (the device's push
// goes on; its next pull brings the winner). The server's own writes are not
// held to a device's clock.
TEST_F(SyncChangeOrderTest, AnOlderUploadLeavesTheStoredRowAndStillSucceeds)
{
    const std::string goal = insertGoal(*s_db, "Renamed on the phone", "2026-03-02T10:00:00Z");
    const std::string stamp = stampOf(goal);
    const auto upload = [&](const std::string& title, const std::string& updatedAt) {
        return s_db->runAs("authenticated", s_user, s_email,
            "INSERT INTO public.goals (id, user_id, title, updated_at) VALUES ('" + goal + "', '" + s_user
                + "', '" + title + "', '" + updatedAt
                + "') ON CONFLICT (id) DO UPDATE SET title = excluded.title, updated_at = "
                  "excluded.updated_at "
                  "RETURNING title",
            Database::Finish::Commit);
    };

    const QueryResult older = upload("Edited on the laptop before", "2026-03-02T09:00:00Z");
    ASSERT_TRUE(older.ok) << older.message;
    EXPECT_EQ(older.value(), "Renamed on the phone") << "the answer is the stored row";
    EXPECT_EQ(
        s_db->run("SELECT title FROM public.goals WHERE id = $1", { goal }).value(), "Renamed on the phone");
    EXPECT_EQ(stampOf(goal), stamp) << "no change, so nothing for other devices to read";

    const QueryResult newer = upload("Edited on the laptop later", "2026-03-02T11:00:00Z");
    ASSERT_TRUE(newer.ok) << newer.message;
    EXPECT_EQ(newer.value(), "Edited on the laptop later");

    ASSERT_TRUE(s_db->run("UPDATE public.goals SET title = 'Server', updated_at = '2026-01-01T00:00:00Z' "
                          "WHERE id = $1",
                        { goal })
                    .ok);
    EXPECT_EQ(s_db->run("SELECT title FROM public.goals WHERE id = $1", { goal }).value(), "Server")
        << "the server's own write is not a device's upload";
}

// An incremental read stays an index range scan from the watermark, for the
// tables read by owner and for those read through row security alone.
TEST_F(SyncChangeOrderTest, IncrementalReadsAreIndexRangeScans)
{
    const struct
    {
        const char* table;
        const char* index;
        std::string filter;
    } reads[] = {
        { "goals", "goals_user_id_sync_stamp_idx", "user_id = '" + s_user + "' AND sync_stamp >= 1000" },
        { "goal_steps", "goal_steps_sync_stamp_idx", "sync_stamp >= 1000" },
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.table);
        ASSERT_TRUE(s_db->run("BEGIN").ok);
        // The test tables are small: the planner would walk them whole, or
        // gather the account's few rows and sort them, as it should (and
        // which of the two depends on the statistics other suites' writes
        // leave). Without those choices it shows the plan a large table gets.
        for (const char* choice : { "enable_seqscan", "enable_bitmapscan", "enable_sort" })
            s_db->run(std::string("SET LOCAL ") + choice + " = off");
        const QueryResult plan = s_db->run(std::string("EXPLAIN SELECT * FROM public.") + read.table
            + " WHERE " + read.filter + " ORDER BY sync_stamp");
        s_db->run("ROLLBACK");
        ASSERT_TRUE(plan.ok) << plan.message;
        std::string text;
        for (const auto& row : plan.rows)
            text += row[0] + "\n";
        EXPECT_NE(text.find(read.index), std::string::npos) << text;
        EXPECT_NE(text.find("Index Cond"), std::string::npos) << text;
        EXPECT_NE(text.find("sync_stamp >="), std::string::npos) << text;
    }
}

// The scan node of `alias` over `table` in an EXPLAIN text, with its detail
// lines (conditions, filter), or "" if the plan does not read it that way.
// A bitmap heap scan comes with the index scan under it, where its index and
// condition stand.
std::string scanNode(const std::string& plan, const std::string& table, const std::string& alias)
{
    const std::regex node(" on " + table + " " + alias + "(_[0-9]+)?( |$)");
    std::istringstream lines(plan);
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        if (found.empty()) {
            if (std::regex_search(line, node))
                found = line + "\n";
            continue;
        }
        const std::size_t start = line.find_first_not_of(' ');
        const std::string_view head
            = start == std::string::npos ? std::string_view() : std::string_view(line).substr(start);
        const bool bitmapChild = found.find("Bitmap Heap Scan") != std::string::npos && head.starts_with("->")
            && head.find("Bitmap Index Scan") != std::string_view::npos;
        const bool nextNode
            = head.starts_with("->") || head.starts_with("SubPlan ") || head.starts_with("InitPlan ");
        if (nextNode && !bitmapChild)
            break;
        found += line + "\n";
    }
    return found;
}

// Whether a scan node walks `index`, by itself or as a bitmap: both read
// only the index entries past the watermark.
bool walksIndex(const std::string& node, const std::string& index)
{
    return node.find("using " + index) != std::string::npos
        || node.find("Bitmap Index Scan on " + index) != std::string::npos;
}

// The question is planned once per connection, without the values of a call.
// Such a plan must still walk each stamp index from the watermark: planned as
// a bare EXISTS it walks the whole table, which on a quiet pull finds nothing
// after reading every row.
//
// Read from the plan each call runs rather than from the tables' scan
// counts: the row policies of the goals' children look up the caller's goals
// (a walk of goals when the statistics say the caller owns most of them)
// whenever another account's row lies past the watermark, which a shared
// server always has; and those counts also carry earlier statements'
// scans until the connection reports them.
TEST_F(SyncChangeOrderTest, TheQuestionWalksTheStampIndexesNotTheTables)
{
    ASSERT_TRUE(s_db->run("INSERT INTO public.goals (id, user_id, title) SELECT gen_random_uuid(), $1, "
                          "'Walked ' || i FROM generate_series(1, 5000) i",
                        { s_user })
                    .ok);
    ASSERT_TRUE(s_db->run("INSERT INTO public.goal_steps (id, goal_id, title) SELECT gen_random_uuid(), id, "
                          "'Step' FROM public.goals WHERE user_id = $1 AND title LIKE 'Walked %'",
                        { s_user })
                    .ok);
    // The statistics a large account's tables have; they also drop the plans kept so far.
    ASSERT_TRUE(s_db->run("ANALYZE public.goals, public.goal_steps").ok);
    const long long horizon = ask({}).horizon;

    const Around explained = Around::before({ "LOAD 'auto_explain'",
        "SET LOCAL auto_explain.log_min_duration = 0", "SET LOCAL auto_explain.log_nested_statements = on",
        "SET LOCAL auto_explain.log_level = notice" });
    const struct
    {
        const char* table;
        const char* index;
    } probes[] = {
        { "goals", "goals_user_id_sync_stamp_idx" },
        { "goal_steps", "goal_steps_sync_stamp_idx" },
    };
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call == 0 ? "the call that plans" : "a call with the kept plan");
        s_db->collectNotices(true);
        const QueryResult asked = s_db->runAs("authenticated", s_user, s_email,
            "SELECT public.sync_changes(" + std::to_string(horizon) + ", '" + s_user + "')::text",
            Database::Finish::Rollback, explained);
        s_db->collectNotices(false);
        ASSERT_TRUE(asked.ok) << asked.message;
        // Each of the question's statements has a plan of its own: the
        // goals are read for the rows a small change carries, the steps probed.
        const std::vector<std::string> plans = s_db->takeNotices();
        for (const auto& probe : probes) {
            SCOPED_TRACE(probe.table);
            std::string node;
            for (const std::string& plan : plans) {
                if (node.empty())
                    node = scanNode(plan, probe.table, "t");
            }
            ASSERT_FALSE(node.empty())
                << "no plan reads " << probe.table << " among " << plans.size() << " notices";
            EXPECT_TRUE(walksIndex(node, probe.index)) << node;
            EXPECT_NE(node.find("Index Cond:"), std::string::npos) << node;
            EXPECT_NE(node.find("sync_stamp >= $1"), std::string::npos) << "walked from the watermark\n"
                                                                        << node;
        }
    }
    ASSERT_TRUE(
        s_db->run("DELETE FROM public.goals WHERE user_id = $1 AND title LIKE 'Walked %'", { s_user }).ok);
}

} // namespace
