#include "TestDatabase.h"

#include "Support/TestBackend.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUuid>

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The database itself: every table guarded by forced row-level security,
// views that cannot read past the caller's rights, the unique keys behind
// the clients' upserts, and the rules that keep one user's rows from
// another. The checks walk the live catalogue, so a table added by a later
// migration is held to the same rules without touching this file.

namespace {

struct Column
{
    std::string name;
    std::string type;
    bool notNull = false;
    bool hasDefault = false;
    std::string references; // "schema.table.column" of a single-column foreign key
};

std::string identifier(const std::string& name)
{
    return "\"" + name + "\"";
}

std::string joined(const std::vector<std::string>& items)
{
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

bool referencesUser(const Column& column)
{
    return column.references == "auth.users.id" || column.references == "public.users.id"
        || column.references == "public.profiles.id";
}

// Tables every signed-in user reads in full (the feature-request board);
// writes are still the owner's alone. Profiles are not among them: people
// who may be found are found by a search, not read by everyone.
const std::set<std::string> kReadableByEveryone = { "feature_requests", "feature_request_votes" };

// References to rows that any signed-in user may hang a row of their own
// under (a vote on someone else's feature request).
const std::set<std::string> kOpenParents = { "feature_request_votes.feature_request_id" };

// Rows that are cast and withdrawn, never edited; and rows only the server's
// own triggers write (its log of deletions), which no user changes.
const std::set<std::string> kNeverUpdated = { "feature_request_votes", "sync_deletions" };

// One row per account, made when the account is created.
const std::set<std::string> kAccountRows = { "users", "profiles" };

const std::vector<std::string> kCatalogueTables = { "goals", "goal_steps", "categories", "tags", "goal_tags",
    "goal_categories", "entity_type_colors", "goal_notes", "note_attachments", "timer_sessions",
    "goal_notifications", "goal_apps", "participant_progress", "participant_settings",
    "participant_habit_settings", "tasks", "task_steps", "task_notes", "task_notifications", "reminders",
    "reminder_notifications", "habits", "habit_logs", "habit_notes", "habit_apps", "events", "event_steps",
    "event_notes", "event_attendees", "appointments", "appointment_steps", "appointment_notes",
    "appointment_attendees", "odysseys", "odyssey_items", "odyssey_notes", "goal_partners", "task_partners",
    "habit_partners", "event_partners", "appointment_partners", "odyssey_partners", "goal_partner_events",
    "event_partner_events", "appointment_partner_events", "goal_note_read_status", "task_note_read_status",
    "habit_note_read_status", "event_note_read_status", "appointment_note_read_status",
    "odyssey_note_read_status", "teams", "team_members", "time_blocks", "timeline_settings",
    "user_timer_prefs", "unavailable_blocks", "users", "profiles", "user_connection_emails",
    "feature_requests", "feature_request_votes" };

const std::vector<std::string> kCatalogueViews = { "v_goal_partners_detailed", "v_task_partners_detailed",
    "v_event_partners_detailed", "v_appointment_partners_detailed", "v_odyssey_partners", "v_team_members",
    "v_pending_goal_partner_invites", "v_pending_task_partner_invites", "v_pending_habit_partner_invites",
    "v_pending_event_partner_invites", "v_pending_appointment_partner_invites",
    "v_pending_odyssey_partner_invites", "v_pending_event_attendee_invitations",
    "v_pending_appointment_attendee_invitations", "v_own_team_members" };

class SchemaTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_db = std::make_unique<Database>(TestBackend::require().databaseUrl.toStdString());
        ASSERT_TRUE(s_db->connected()) << s_db->error();
        s_userA = createAccount("schema-a");
        s_userB = createAccount("schema-b");
        s_userC = createAccount("schema-c");
        s_userD = createAccount("schema-d");
    }

    static void TearDownTestSuite()
    {
        if (s_db && s_db->connected())
            s_db->run("DELETE FROM auth.users WHERE id IN ($1, $2, $3, $4)",
                { s_userA.id, s_userB.id, s_userC.id, s_userD.id });
        s_db.reset();
    }

    struct Account
    {
        std::string id;
        std::string email;
    };

    static Account createAccount(const std::string& prefix)
    {
        const std::string email = prefix + "-"
            + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + "@example.test";
        const QueryResult r = s_db->run("INSERT INTO auth.users (email, raw_user_meta_data) VALUES ($1, "
                                        "'{\"full_name\": \"  Fixture Name \"}') "
                                        "RETURNING id",
            { email });
        EXPECT_TRUE(r.ok) << r.message;
        return { r.value(), email };
    }

    static std::vector<std::string> names(const std::string& sql)
    {
        std::vector<std::string> out;
        for (const auto& row : s_db->run(sql).rows)
            out.push_back(row[0]);
        return out;
    }

    static std::vector<std::string> publicTables()
    {
        return names(
            "SELECT relname FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relkind = 'r' "
            "ORDER BY 1");
    }

    static std::vector<std::string> publicViews()
    {
        return names(
            "SELECT relname FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relkind = 'v' "
            "ORDER BY 1");
    }

    static std::vector<Column> columns(const std::string& table)
    {
        const QueryResult r
            = s_db->run("SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, a.atthasdef, "
                        "  coalesce((SELECT cf.relnamespace::regnamespace::text || '.' || cf.relname || '.' "
                        "|| af.attname "
                        "   FROM pg_constraint k JOIN pg_class cf ON cf.oid = k.confrelid "
                        "   JOIN pg_attribute af ON af.attrelid = k.confrelid AND af.attnum = k.confkey[1] "
                        "   WHERE k.conrelid = a.attrelid AND k.contype = 'f' AND cardinality(k.conkey) = 1 "
                        "     AND k.conkey[1] = a.attnum LIMIT 1), '') "
                        "FROM pg_attribute a WHERE a.attrelid = ('public.' || quote_ident($1))::regclass "
                        "  AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
                { table });
        std::vector<Column> out;
        for (const auto& row : r.rows)
            out.push_back({ row[0], row[1], row[2] == "t", row[3] == "t", row[4] });
        return out;
    }

    static std::string fixtureValue(const std::string& type)
    {
        static const std::map<std::string, std::string> values = {
            { "uuid", "gen_random_uuid()" },
            { "text", "'fixture'" },
            { "boolean", "false" },
            { "smallint", "1" },
            { "integer", "1" },
            { "bigint", "1" },
            { "double precision", "1" },
            { "numeric", "1" },
            { "timestamp with time zone", "now()" },
            { "jsonb", "'{}'" },
            { "integer[]", "'{1}'" },
        };
        const auto it = values.find(type);
        EXPECT_NE(it, values.end()) << "no fixture value for column type " << type;
        return it == values.end() ? "NULL" : it->second;
    }

    // An INSERT of a new row that belongs to `owner`: every column naming a
    // user holds the owner, every required reference points at a row of the
    // owner's (made on demand), every other required column a plain value;
    // `overrides` replace the values of the columns they name.
    static std::string ownedRowInsert(const std::string& table, const std::string& owner,
        const std::map<std::string, std::string>& overrides = {})
    {
        std::string names;
        std::string values;
        for (const Column& column : columns(table)) {
            std::string value;
            if (const auto overridden = overrides.find(column.name); overridden != overrides.end())
                value = overridden->second;
            else if (referencesUser(column))
                value = "'" + owner + "'";
            else if (table == "note_attachments" && column.name == "file_path")
                value = "'" + storedAttachmentFile(owner) + "'";
            else if (!column.references.empty() && column.notNull)
                value = "'" + ownedParent(column.references, owner) + "'";
            else if (column.notNull && !column.hasDefault)
                value = fixtureValue(column.type);
            else
                continue;
            names += (names.empty() ? "" : ", ") + identifier(column.name);
            values += (values.empty() ? "" : ", ") + value;
        }
        return "INSERT INTO public." + identifier(table) + " AS r (" + names + ") VALUES (" + values
            + ") RETURNING to_jsonb(r)::text";
    }

    // An attachment row names a file its writer stored: one such file of the
    // owner's, stored once by the superuser.
    static std::string storedAttachmentFile(const std::string& owner)
    {
        const std::string name = owner + "/fixture.png";
        const QueryResult r = s_db->run("INSERT INTO storage.objects (bucket_id, name, owner) "
                                        "VALUES ('note-attachments', $1, $2) ON CONFLICT DO NOTHING",
            { name, owner });
        EXPECT_TRUE(r.ok) << r.message;
        return name;
    }

    // The value of `schema.table.column` in a row of the owner's, inserted
    // once by the superuser.
    static std::string ownedParent(const std::string& reference, const std::string& owner)
    {
        const auto firstDot = reference.find('.');
        const auto lastDot = reference.rfind('.');
        const std::string table = reference.substr(firstDot + 1, lastDot - firstDot - 1);
        const std::string column = reference.substr(lastDot + 1);
        auto& row = s_ownedRows[owner][table];
        if (row.isEmpty()) {
            const QueryResult r = s_db->run(ownedRowInsert(table, owner));
            EXPECT_TRUE(r.ok) << "fixture row of " << table << ": " << r.message;
            row = QJsonDocument::fromJson(QByteArray::fromStdString(r.value())).object();
        }
        return row.value(QString::fromStdString(column)).toString().toStdString();
    }

    // One row of the owner's in every public table (the account rows exist
    // from sign-up).
    static void giveRowsInEveryTable(const Account& owner)
    {
        for (const auto& table : publicTables()) {
            if (kAccountRows.count(table))
                continue;
            ownedParent("public." + table + ".id", owner.id);
        }
    }

    static QueryResult asUser(const Account& user, const std::string& sql, const Around& around = {})
    {
        return s_db->runAs("authenticated", user.id, user.email, sql, Database::Finish::Rollback, around);
    }

    static QueryResult asUserCommitted(const Account& user, const std::string& sql)
    {
        return s_db->runAs("authenticated", user.id, user.email, sql, Database::Finish::Commit);
    }

    static QueryResult asAnon(const std::string& sql) { return s_db->runAs("anon", "", "", sql); }

    // Narrows a probe to the owner's rows where others' rows are readable
    // too (account rows, the shared boards); elsewhere row security alone
    // decides what a probe reaches.
    static std::string ownerFilter(const std::string& table, const Account& owner)
    {
        if (kAccountRows.count(table))
            return " WHERE id = '" + owner.id + "'";
        if (kReadableByEveryone.count(table))
            return " WHERE user_id = '" + owner.id + "'";
        return "";
    }

    static inline std::unique_ptr<Database> s_db;
    static inline Account s_userA;
    static inline Account s_userB;
    static inline Account s_userC; // owns the rows of tests that write; A owns none, B one per table
    static inline Account s_userD; // one row per table, moved around by the tests of parents
    static inline std::map<std::string, std::map<std::string, QJsonObject>> s_ownedRows;
};

TEST_F(SchemaTest, EveryCatalogueTableAndViewExists)
{
    const auto tables = publicTables();
    const auto views = publicViews();
    for (const auto& table : kCatalogueTables)
        EXPECT_NE(std::find(tables.begin(), tables.end(), table), tables.end()) << "missing table " << table;
    for (const auto& view : kCatalogueViews)
        EXPECT_NE(std::find(views.begin(), views.end(), view), views.end()) << "missing view " << view;
}

TEST_F(SchemaTest, EveryTableForcesRowSecurityAndEveryViewRunsAsTheCaller)
{
    const auto unguarded = names("SELECT relname FROM pg_class WHERE relnamespace = 'public'::regnamespace "
                                 "AND relkind = 'r' AND NOT (relrowsecurity AND relforcerowsecurity)");
    EXPECT_EQ(joined(unguarded), "") << "tables without forced row-level security";

    const auto definerViews
        = names("SELECT relname FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relkind = 'v' "
                "AND NOT coalesce('security_invoker=true' = ANY (reloptions), false)");
    EXPECT_EQ(joined(definerViews), "") << "views without security_invoker";
}

// PostgreSQL refuses ON CONFLICT (cols) with 42P10 unless a unique index
// covers exactly those columns, which is what a client upsert relies on.
TEST_F(SchemaTest, EveryUpsertConflictTargetHasItsUniqueKey)
{
    std::vector<std::pair<std::string, std::string>> targets = {
        { "goal_tags", "goal_id, tag_id" },
        { "goal_categories", "goal_id, category_id" },
        { "entity_type_colors", "user_id, entity_type" },
        { "participant_progress", "goal_id, user_id, step_id" },
        { "participant_settings", "goal_id, user_id" },
        { "participant_habit_settings", "habit_id, user_id" },
        { "goal_partners", "goal_id, partner_user_id" },
        { "event_partners", "event_id, user_id" },
        { "odyssey_partners", "odyssey_id, user_id" },
        { "habit_logs", "habit_id, user_id, log_date" },
        { "user_connection_emails", "user_id, email" },
        { "timeline_settings", "user_id" },
        { "user_timer_prefs", "user_id" },
    };
    for (const std::string kind : { "goal", "task", "habit", "event", "appointment", "odyssey" })
        targets.emplace_back(kind + "_note_read_status", "note_id, user_id");
    for (const auto& table : publicTables()) {
        const auto cols = columns(table);
        if (std::any_of(cols.begin(), cols.end(), [](const Column& c) { return c.name == "id"; }))
            targets.emplace_back(table, "id");
    }

    for (const auto& [table, target] : targets) {
        const QueryResult r = s_db->run("INSERT INTO public." + identifier(table) + " SELECT * FROM public."
            + identifier(table) + " WHERE false ON CONFLICT (" + target + ") DO NOTHING");
        EXPECT_TRUE(r.ok) << table << " (" << target << "): " << r.message;
    }
}

// A goal-level progress row has no step; upserting it twice must update the
// one row, not add a second.
TEST_F(SchemaTest, GoalLevelProgressUpsertKeepsOneRow)
{
    const std::string goal = ownedParent("public.goals.id", s_userC.id);
    const std::string upsert = "INSERT INTO public.participant_progress (id, goal_id, user_id, completed) "
                               "VALUES (gen_random_uuid(), '"
        + goal + "', '" + s_userC.id
        + "', $1) ON CONFLICT (goal_id, user_id, step_id) DO UPDATE SET completed = excluded.completed";
    ASSERT_TRUE(s_db->run(upsert, { "false" }).ok);
    ASSERT_TRUE(s_db->run(upsert, { "true" }).ok);
    const QueryResult r = s_db->run("SELECT count(*), bool_and(completed) FROM public.participant_progress "
                                    "WHERE goal_id = $1 AND step_id IS NULL",
        { goal });
    EXPECT_EQ(r.value(0, 0), "1");
    EXPECT_EQ(r.value(0, 1), "t");
}

TEST_F(SchemaTest, AUserReachesNoneOfAnotherUsersRows)
{
    giveRowsInEveryTable(s_userB);
    for (const auto& table : publicTables()) {
        SCOPED_TRACE(table);
        const std::string target = "public." + identifier(table);
        const std::string filter = ownerFilter(table, s_userB);
        const std::string anyColumn = identifier(columns(table).front().name);

        // The owner reaches the row: the checks below are not passing merely
        // because nothing can be reached at all.
        EXPECT_EQ(asUser(s_userB, "SELECT count(*) FROM " + target + filter).value(), "1");
        const QueryResult ownUpdate
            = asUser(s_userB, "UPDATE " + target + " SET " + anyColumn + " = " + anyColumn + filter);
        EXPECT_TRUE(ownUpdate.ok) << ownUpdate.message;
        EXPECT_EQ(ownUpdate.affected, kNeverUpdated.count(table) ? 0 : 1);

        if (!kReadableByEveryone.count(table)) {
            EXPECT_EQ(asUser(s_userA, "SELECT count(*) FROM " + target + filter).value(), "0");
        }
        const QueryResult update
            = asUser(s_userA, "UPDATE " + target + " SET " + anyColumn + " = " + anyColumn + filter);
        EXPECT_TRUE(update.ok) << update.message;
        EXPECT_EQ(update.affected, 0);
        const QueryResult removal = asUser(s_userA, "DELETE FROM " + target + filter);
        EXPECT_TRUE(removal.ok) << removal.message;
        EXPECT_EQ(removal.affected, 0);

        const QueryResult insert = asUser(s_userA, ownedRowInsert(table, s_userB.id));
        EXPECT_EQ(insert.sqlState, "42501") << insert.message;
    }
}

TEST_F(SchemaTest, ViewsShowTheOwnerItsLinksAndOthersNothing)
{
    giveRowsInEveryTable(s_userB);
    for (const std::string view :
        { "v_goal_partners_detailed", "v_task_partners_detailed", "v_event_partners_detailed",
            "v_appointment_partners_detailed", "v_odyssey_partners", "v_team_members" })
        EXPECT_EQ(asUser(s_userB, "SELECT count(*) FROM public." + view).value(), "1") << view;

    for (const auto& view : publicViews()) {
        const QueryResult r = asUser(s_userA, "SELECT count(*) FROM public." + identifier(view));
        EXPECT_TRUE(r.ok) << view << ": " << r.message;
        EXPECT_EQ(r.value(), "0") << view;
    }
}

TEST_F(SchemaTest, TheAnonymousRoleReadsNothing)
{
    auto relations = publicTables();
    const auto views = publicViews();
    relations.insert(relations.end(), views.begin(), views.end());
    for (const auto& relation : relations) {
        const QueryResult r = asAnon("SELECT 1 FROM public." + identifier(relation) + " LIMIT 1");
        EXPECT_EQ(r.sqlState, "42501") << relation;
    }
    EXPECT_EQ(asAnon("SELECT public.is_current_user_admin()").sqlState, "42501");
}

TEST_F(SchemaTest, SignUpCreatesTheAccountRows)
{
    const QueryResult r = s_db->run("SELECT u.email, u.is_admin, p.email, p.display_name FROM public.users u "
                                    "JOIN public.profiles p ON p.id = u.id WHERE u.id = $1",
        { s_userA.id });
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.value(0, 0), s_userA.email);
    EXPECT_EQ(r.value(0, 1), "f");
    EXPECT_EQ(r.value(0, 2), s_userA.email);
    EXPECT_EQ(r.value(0, 3), "Fixture Name");
}

TEST_F(SchemaTest, OnlyTheDatabaseMakesAnAdministrator)
{
    EXPECT_EQ(asUser(s_userA, "SELECT public.is_current_user_admin()").value(), "f");
    EXPECT_EQ(asUser(s_userA, "UPDATE public.users SET is_admin = true").sqlState, "42501");

    ASSERT_TRUE(s_db->run("UPDATE public.users SET is_admin = true WHERE id = $1", { s_userA.id }).ok);
    EXPECT_EQ(asUser(s_userA, "SELECT public.is_current_user_admin()").value(), "t");
    EXPECT_EQ(asUser(s_userB, "SELECT public.is_current_user_admin()").value(), "f");
    ASSERT_TRUE(s_db->run("UPDATE public.users SET is_admin = false WHERE id = $1", { s_userA.id }).ok);
}

// A row of one's own (a note, a participant row, a step) cannot be put under
// another user's item, neither when it is written nor by moving it there.
TEST_F(SchemaTest, ChildRowsGoOnlyUnderParentsTheCallerMayWrite)
{
    giveRowsInEveryTable(s_userB);
    giveRowsInEveryTable(s_userD);
    for (const auto& table : publicTables()) {
        for (const Column& column : columns(table)) {
            if (column.references.empty() || referencesUser(column)
                || kOpenParents.count(table + "." + column.name))
                continue;
            SCOPED_TRACE(table + "." + column.name);
            const std::string others = "'" + ownedParent(column.references, s_userB.id) + "'";
            const std::string own = "'" + ownedParent(column.references, s_userD.id) + "'";
            const auto moveTo = [&](const std::string& parent) {
                return asUser(s_userD,
                    "UPDATE public." + identifier(table) + " SET " + identifier(column.name) + " = " + parent
                        + " WHERE " + identifier(column.name) + " = " + own);
            };

            const QueryResult stays = moveTo(own);
            EXPECT_TRUE(stays.ok) << stays.message;
            EXPECT_GE(stays.affected, 1);
            EXPECT_EQ(moveTo(others).sqlState, "42501");
            const QueryResult planted
                = asUser(s_userD, ownedRowInsert(table, s_userD.id, { { column.name, others } }));
            EXPECT_EQ(planted.sqlState, "42501") << planted.message;
        }
    }
}

TEST_F(SchemaTest, PartnersWithAnEditingRoleWriteUnderTheSharedItem)
{
    const std::string goal = ownedParent("public.goals.id", s_userB.id);
    struct Case
    {
        const char* role;
        const char* status;
        bool writes;
    };
    const Case cases[] = {
        { "participant", "active", true },
        { "participant", "accepted", true },
        { "editor", "active", true },
        { "contributor", "accepted", true },
        { "participant", "pending", false },
        { "participant", "declined", false },
        { "viewer", "active", false },
        { "coach", "accepted", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.role) + "/" + c.status);
        const std::string link
            = "INSERT INTO public.goal_partners (goal_id, partner_user_id, role, status) VALUES ('" + goal
            + "', '" + s_userC.id + "', '" + c.role + "', '" + c.status + "')";
        // Its own note, and a step of the shared goal.
        for (const char* table : { "goal_notes", "goal_steps" }) {
            const QueryResult written
                = asUser(s_userC, ownedRowInsert(table, s_userC.id, { { "goal_id", "'" + goal + "'" } }),
                    Around::before({ link }));
            EXPECT_EQ(written.ok, c.writes) << table << ": " << written.message;
            if (!c.writes) {
                EXPECT_EQ(written.sqlState, "42501") << table;
            }
        }
    }
}

// A timer session outlives the item it timed and an attachment may arrive
// before its note, so these references may name nothing; never another
// user's item.
TEST_F(SchemaTest, PlainReferencesNameOwnOrMissingItemsOnly)
{
    const std::string missing = "'" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + "'";
    struct Case
    {
        const char* table;
        const char* column;
        std::string reference; // the owner's row the column names
    };
    const Case cases[] = {
        { "timer_sessions", "goal_id", "public.goals.id" },
        { "timer_sessions", "task_id", "public.tasks.id" },
        { "timer_sessions", "habit_id", "public.habits.id" },
        { "timer_sessions", "event_id", "public.events.id" },
        { "timer_sessions", "appointment_id", "public.appointments.id" },
        { "note_attachments", "note_id", "public.goal_notes.id" },
        { "note_attachments", "note_id", "public.event_notes.id" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " -> " + c.reference);
        const auto insertNaming = [&](const std::string& value) {
            return asUser(s_userC, ownedRowInsert(c.table, s_userC.id, { { c.column, value } }));
        };
        const QueryResult own = insertNaming("'" + ownedParent(c.reference, s_userC.id) + "'");
        EXPECT_TRUE(own.ok) << own.message;
        const QueryResult gone = insertNaming(missing);
        EXPECT_TRUE(gone.ok) << gone.message;
        const QueryResult others = insertNaming("'" + ownedParent(c.reference, s_userB.id) + "'");
        EXPECT_EQ(others.sqlState, "42501") << others.message;
    }
}

// The ownership checks read the caller's items once per statement: a bulk
// write calls them as often for 300 rows as for 30, never once for every row
// (a per-row check is planned once for every account, and that plan may walk
// all of an account's items for each row).
TEST_F(SchemaTest, OwnershipChecksRunOncePerStatementNotPerRow)
{
    const std::string goal = ownedParent("public.goals.id", s_userC.id);
    // Row triggers (time stamps, kept keys) run once per row by nature: not counted.
    const std::string calls
        = "SELECT coalesce(sum(calls), 0) FROM pg_stat_xact_user_functions "
          "WHERE schemaname = 'private' "
          "AND funcid NOT IN (SELECT oid FROM pg_proc WHERE prorettype = 'trigger'::regtype)";
    struct Case
    {
        const char* name;
        std::string setup; // rows the statement finds, written first
        std::string statement;
    };
    const auto cases = [&](int rows) {
        const std::string series = " FROM generate_series(1, " + std::to_string(rows) + ") i";
        const std::string steps = "INSERT INTO public.goal_steps (id, goal_id, title) SELECT md5('" + goal
            + "' || i)::uuid, '" + goal + "', 's'" + series;
        return std::vector<Case> {
            { "step insert", {}, steps },
            { "step upsert over existing rows", steps,
                steps + " ON CONFLICT (id) DO UPDATE SET title = excluded.title || 't'" },
            { "note insert", {},
                "INSERT INTO public.goal_notes (id, goal_id, user_id, text) SELECT gen_random_uuid(), '"
                    + goal + "', '" + s_userC.id + "', 'n'" + series },
            { "timer sessions", {},
                "INSERT INTO public.timer_sessions (id, goal_id, user_id, started_at) SELECT "
                "gen_random_uuid(), '"
                    + goal + "', '" + s_userC.id + "', now()" + series },
            { "step read", steps, "SELECT count(*) FROM public.goal_steps" },
        };
    };
    // Pending function statistics may carry calls of earlier transactions:
    // count from a baseline taken inside the probe's own transaction.
    const auto callsOf = [&](const Case& c) {
        std::vector<std::string> setup { "SELECT set_config('track_functions', 'all', true)" };
        if (!c.setup.empty())
            setup.push_back(c.setup);
        setup.push_back("CREATE TEMPORARY TABLE calls_before ON COMMIT DROP AS " + calls);
        Around around = Around::before(setup);
        QueryResult counted;
        around.check = "SELECT (" + calls + ") - (SELECT * FROM calls_before)";
        around.checked = &counted;
        const QueryResult run = asUser(s_userC, c.statement, around);
        EXPECT_TRUE(run.ok) << run.message;
        EXPECT_TRUE(counted.ok) << counted.message;
        return counted.ok ? std::stoi(counted.value()) : -1;
    };
    const std::vector<Case> few = cases(30);
    const std::vector<Case> many = cases(300);
    for (size_t i = 0; i < few.size(); ++i) {
        SCOPED_TRACE(few[i].name);
        const int forFew = callsOf(few[i]);
        EXPECT_GT(forFew, 0) << "no ownership check was counted";
        EXPECT_EQ(callsOf(many[i]), forFew);
    }
}

// The cluster's TCP port is open to every local account: a login there needs
// the password, for the superuser and for the gateway's login role alike.
TEST_F(SchemaTest, TcpLoginsNeedThePassword)
{
    const QUrl url(TestBackend::require().databaseUrl);
    ASSERT_FALSE(url.password().isEmpty()) << "the superuser's address carries its password";
    for (const char* user : { "postgres", "authenticator" }) {
        for (const char* password : { "", "not-the-password" }) {
            const std::string conninfo = "host=" + url.host().toStdString()
                + " port=" + std::to_string(url.port()) + " dbname=postgres user=" + user + " password='"
                + password + "' passfile=/nonexistent/pgpass connect_timeout=5";
            std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(conninfo.c_str()), &PQfinish);
            EXPECT_NE(PQstatus(connection.get()), CONNECTION_OK)
                << user << " with password '" << password << "'";
            EXPECT_NE(std::string(PQerrorMessage(connection.get())).find("password"), std::string::npos)
                << PQerrorMessage(connection.get());
        }
    }
}

// A request's vote count follows its votes, and only an administrator moves
// its status; its author writes the title and description.
TEST_F(SchemaTest, FeatureRequestCountsFollowVotesAndStatusFollowsAdministrators)
{
    const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    const std::string insert = "INSERT INTO public.feature_requests (id, user_id, title%1) VALUES ('" + id
        + "', '" + s_userC.id + "', 'Dark mode'%2)";
    const auto insertWith = [&](const std::string& column, const std::string& value) {
        return QString::fromStdString(insert)
            .arg(QString::fromStdString(column), QString::fromStdString(value))
            .toStdString();
    };
    EXPECT_EQ(asUser(s_userC, insertWith(", vote_count", ", 5")).sqlState, "42501");
    EXPECT_EQ(asUser(s_userC, insertWith(", status", ", 'done'")).sqlState, "42501");
    ASSERT_TRUE(asUserCommitted(s_userC, insertWith("", "")).ok);

    const std::string request = " WHERE id = '" + id + "'";
    EXPECT_EQ(
        asUser(s_userC, "UPDATE public.feature_requests SET vote_count = 9" + request).sqlState, "42501");
    EXPECT_EQ(
        asUser(s_userC, "UPDATE public.feature_requests SET status = 'done'" + request).sqlState, "42501");
    EXPECT_EQ(
        asUser(s_userC, "UPDATE public.feature_requests SET title = 'Dark theme'" + request).affected, 1);

    ASSERT_TRUE(asUserCommitted(s_userB,
        "INSERT INTO public.feature_request_votes (feature_request_id, user_id) VALUES ('" + id + "', '"
            + s_userB.id + "')")
                    .ok);
    EXPECT_EQ(s_db->run("SELECT vote_count FROM public.feature_requests" + request).value(), "1");

    ASSERT_TRUE(s_db->run("UPDATE public.users SET is_admin = true WHERE id = $1", { s_userD.id }).ok);
    EXPECT_EQ(asUser(s_userD, "UPDATE public.feature_requests SET status = 'done'" + request).affected, 1);
    ASSERT_TRUE(s_db->run("UPDATE public.users SET is_admin = false WHERE id = $1", { s_userD.id }).ok);
    s_db->run("DELETE FROM public.feature_requests" + request);
}

// The pull's watermark is the newest "updated_at" a device wrote, so the
// stored value is the one sent; only a change that sends no new stamp gets
// the server's time.
TEST_F(SchemaTest, UpdatedAtKeepsTheSentStampAndStampsUnstampedChanges)
{
    const std::string goal = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    const auto stamp = [&] {
        return s_db
            ->run("SELECT to_char(updated_at, 'YYYY-MM-DD HH24:MI:SS.MS') FROM public.goals WHERE id = $1",
                { goal })
            .value();
    };
    const auto write = [&](const std::string& sql) {
        const QueryResult r = asUserCommitted(s_userC, sql);
        ASSERT_TRUE(r.ok) << r.message;
    };
    write("INSERT INTO public.goals (id, user_id, title, updated_at) VALUES ('" + goal + "', '" + s_userC.id
        + "', 'Run', '2024-03-01T10:00:00.250Z')");
    EXPECT_EQ(stamp(), "2024-03-01 10:00:00.250");

    write("INSERT INTO public.goals (id, user_id, title, updated_at) VALUES ('" + goal + "', '" + s_userC.id
        + "', 'Run', '2024-03-01T10:00:00.250Z') ON CONFLICT (id) DO UPDATE SET title = excluded.title, "
          "updated_at = excluded.updated_at");
    EXPECT_EQ(stamp(), "2024-03-01 10:00:00.250") << "a repeated upload moved the stamp";

    write("UPDATE public.goals SET title = 'Run far', updated_at = '2024-03-02T08:00:00Z' WHERE id = '" + goal
        + "'");
    EXPECT_EQ(stamp(), "2024-03-02 08:00:00.000");

    write("UPDATE public.goals SET deleted_at = now() WHERE id = '" + goal + "'");
    EXPECT_GT(stamp(), "2024-03-02 08:00:00.000") << "an unstamped change kept the old stamp";
}

} // namespace

// The next occurrence of a repeating event or appointment is created by
// whichever device sees the last one pass: the server keeps one row per
// place in a series, and rows outside a series are not constrained.
TEST_F(SchemaTest, APlaceInASeriesHoldsOneOccurrence)
{
    for (const std::string table : { "events", "appointments" }) {
        SCOPED_TRACE(table);
        const std::string series = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        const std::map<std::string, std::string> slot { { "series_id", "'" + series + "'" },
            { "occurrence_index", "1" } };
        ASSERT_TRUE(s_db->run("BEGIN").ok);
        EXPECT_TRUE(s_db->run(ownedRowInsert(table, s_userC.id, slot)).ok);
        EXPECT_EQ(s_db->run(ownedRowInsert(table, s_userC.id, slot)).sqlState, "23505");
        s_db->run("ROLLBACK");

        ASSERT_TRUE(s_db->run("BEGIN").ok);
        EXPECT_TRUE(s_db->run(ownedRowInsert(table, s_userC.id, {})).ok);
        EXPECT_TRUE(s_db->run(ownedRowInsert(table, s_userC.id, {})).ok);
        s_db->run("ROLLBACK");
    }
}

// A bucket named after a word of the storage addresses would make
// "/object/list/…" or "/object/sign/…" read as an upload into it.
TEST_F(SchemaTest, BucketsCannotTakeTheStorageAddressesWords)
{
    for (const std::string name :
        { "list", "sign", "move", "copy", "info", "upload", "public", "authenticated" }) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(s_db->run("BEGIN").ok);
        EXPECT_EQ(s_db->run("INSERT INTO storage.buckets (id, file_size_limit) VALUES ($1, 1024)", { name })
                      .sqlState,
            "23514");
        s_db->run("ROLLBACK");
    }
    ASSERT_TRUE(s_db->run("BEGIN").ok);
    const QueryResult ordinary
        = s_db->run("INSERT INTO storage.buckets (id, file_size_limit) VALUES ('listings', 1024)");
    EXPECT_TRUE(ordinary.ok) << ordinary.message;
    s_db->run("ROLLBACK");
}
