#include "TestDatabase.h"

#include "Support/TestBackend.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

// The server's clock bounds every stamp: a writer (the owner's device whose
// clock runs ahead, an editor, a participant) who stores "updated_at" a year
// ahead gets the server's time instead, so the next edit made with a right
// clock still wins on every table with the later-edit rule.

namespace {

std::string newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

std::string substituted(std::string text, const std::map<std::string, std::string>& values)
{
    for (const auto& [name, value] : values) {
        const std::string key = "{" + name + "}";
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

enum class Role { Owner, Editor, Participant };

const char* roleName(Role role)
{
    switch (role) {
    case Role::Owner:
        return "owner";
    case Role::Editor:
        return "editor";
    case Role::Participant:
        return "participant";
    }
    return "";
}

struct Person
{
    std::string id;
    std::string email;
};

class StampBoundTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_db = std::make_unique<Database>(TestBackend::require().databaseUrl.toStdString());
        ASSERT_TRUE(s_db->connected()) << s_db->error();
        for (Role role : { Role::Owner, Role::Editor, Role::Participant }) {
            const std::string email = std::string(roleName(role)) + "-" + newId() + "@example.test";
            const QueryResult made
                = s_db->run("INSERT INTO auth.users (email) VALUES ($1) RETURNING id", { email });
            ASSERT_TRUE(made.ok) << made.message;
            s_people[role] = { made.value(), email };
        }
        s_ids = { { "owner", s_people[Role::Owner].id }, { "editor", s_people[Role::Editor].id },
            { "participant", s_people[Role::Participant].id } };
        // The owner's items, shared: the editor edits every kind but the
        // habit, the participant takes part in the habit and sees the goal.
        for (const char* kind : { "goal", "task", "habit", "event", "appointment", "odyssey" }) {
            const std::string id = newId();
            s_ids[kind] = id;
            const std::string table = std::string(kind) + "s";
            const std::string placeholder = "'{" + std::string(kind) + "}'";
            superuser("INSERT INTO public." + table + " (id, user_id, title"
                + (table == "habits"
                        ? ", habit_type) VALUES (" + placeholder + ", '{owner}', 'Shared', 'build')"
                        : ") VALUES (" + placeholder + ", '{owner}', 'Shared')"));
        }
        for (const auto& [kind, link, column] : { std::tuple { "goal", "goal_partners", "partner_user_id" },
                 { "task", "task_partners", "partner_user_id" }, { "event", "event_partners", "user_id" },
                 { "appointment", "appointment_partners", "user_id" },
                 { "odyssey", "odyssey_partners", "user_id" } }) {
            superuser(std::string("INSERT INTO public.") + link + " (" + kind + "_id, " + column
                + ", role, status) VALUES ('{" + kind + "}', '{editor}', 'editor', 'active')");
        }
        superuser("INSERT INTO public.habit_partners (habit_id, partner_user_id, role, status) "
                  "VALUES ('{habit}', '{participant}', 'participant', 'active')");
        superuser("INSERT INTO public.goal_partners (goal_id, partner_user_id, role, status) "
                  "VALUES ('{goal}', '{participant}', 'viewer', 'active')");
        s_ids["note"] = newId();
        superuser("INSERT INTO public.goal_notes (id, goal_id, user_id, text) "
                  "VALUES ('{note}', '{goal}', '{owner}', 'Mine')");
        superuser("INSERT INTO storage.objects (bucket_id, name, owner) "
                  "VALUES ('note-attachments', '{owner}/a.png', '{owner}')");
        s_ids["reminder"] = newId();
        superuser("INSERT INTO public.reminders (id, user_id, title, target_date) "
                  "VALUES ('{reminder}', '{owner}', 'Call', now())");
    }

    static void TearDownTestSuite()
    {
        if (s_db && s_db->connected()) {
            for (const auto& [role, person] : s_people)
                s_db->run("DELETE FROM auth.users WHERE id = $1", { person.id });
        }
        s_db.reset();
    }

    static void superuser(const std::string& sql)
    {
        const QueryResult done = s_db->run(substituted(sql, s_ids));
        ASSERT_TRUE(done.ok) << done.message << "\n" << sql;
    }

    static QueryResult as(Role role, const std::string& sql)
    {
        return s_db->runAs("authenticated", s_people[role].id, s_people[role].email, substituted(sql, s_ids),
            Database::Finish::Commit);
    }

    // The stored stamp, and whether the server's clock bounds it.
    static std::string stampOf(const std::string& table, const std::string& id)
    {
        return s_db->run("SELECT updated_at FROM public." + table + " WHERE id = $1", { id }).value();
    }
    static bool boundedByServerClock(const std::string& table, const std::string& id)
    {
        return s_db->run("SELECT updated_at <= now() + interval '1 minute' FROM public." + table
                           + " WHERE id = $1",
                       { id })
                   .value()
            == "t";
    }

    static inline std::unique_ptr<Database> s_db;
    static inline std::map<Role, Person> s_people;
    static inline std::map<std::string, std::string> s_ids;
};

TEST_F(StampBoundTest, AStampAYearAheadTakesTheServersTimeAndTheNextEditWins)
{
    struct Case
    {
        const char* table;
        Role writer; // inserts the row (unless the owner made it) and stamps it a year ahead
        Role nextEditor; // edits it later with a right clock
        const char* columns;
        const char* values;
        // The items themselves are made by their owner and then shared with
        // the writer, as an accepted invitation leaves them.
        const char* sharing = nullptr;
    };
    const Case cases[] = {
        { "categories", Role::Owner, Role::Owner, "user_id, name", "'{owner}', 'Work'" },
        { "tags", Role::Owner, Role::Owner, "user_id, name", "'{owner}', 'urgent'" },
        { "entity_type_colors", Role::Owner, Role::Owner, "user_id, entity_type, color_hex",
            "'{owner}', 'goal-{row}', '#112233'" },
        { "goals", Role::Owner, Role::Owner, "user_id, title", "'{owner}', 'Run'" },
        { "goals", Role::Editor, Role::Owner, "user_id, title", "'{owner}', 'Run'",
            "goal_partners (goal_id, partner_user_id, role, status) VALUES (\'{id}\', \'{editor}\', "
            "\'editor\', \'active\')" },
        { "goal_steps", Role::Owner, Role::Owner, "goal_id, title", "'{goal}', 'Step'" },
        { "goal_steps", Role::Editor, Role::Owner, "goal_id, title", "'{goal}', 'Step'" },
        { "goal_notes", Role::Editor, Role::Editor, "goal_id, user_id, text", "'{goal}', '{editor}', 'Hi'" },
        { "note_attachments", Role::Owner, Role::Owner,
            "note_id, user_id, file_name, file_path, file_size, mime_type, file_extension",
            "'{note}', '{owner}', 'a.png', '{owner}/a.png', 10, 'image/png', 'png'" },
        { "timer_sessions", Role::Owner, Role::Owner, "user_id, goal_id, started_at",
            "'{owner}', '{goal}', now()" },
        { "goal_notifications", Role::Owner, Role::Owner, "goal_id, user_id", "'{goal}', '{owner}'" },
        { "goal_apps", Role::Participant, Role::Participant, "goal_id, user_id, app_name, app_path",
            "'{goal}', '{participant}', 'Editor', '/usr/bin/editor'" },
        { "participant_progress", Role::Editor, Role::Editor, "goal_id, user_id, completed",
            "'{goal}', '{editor}', true" },
        { "participant_settings", Role::Participant, Role::Participant, "goal_id, user_id, priority",
            "'{goal}', '{participant}', 2" },
        { "tasks", Role::Owner, Role::Owner, "user_id, title", "'{owner}', 'Buy shoes'" },
        { "tasks", Role::Editor, Role::Owner, "user_id, title", "'{owner}', 'Buy shoes'",
            "task_partners (task_id, partner_user_id, role, status) VALUES (\'{id}\', \'{editor}\', "
            "\'editor\', \'active\')" },
        { "task_steps", Role::Editor, Role::Owner, "task_id, title", "'{task}', 'Step'" },
        { "task_notes", Role::Editor, Role::Editor, "task_id, user_id, text", "'{task}', '{editor}', 'Hi'" },
        { "task_notifications", Role::Owner, Role::Owner, "task_id, user_id", "'{task}', '{owner}'" },
        { "reminders", Role::Owner, Role::Owner, "user_id, title, target_date", "'{owner}', 'Call', now()" },
        { "reminder_notifications", Role::Owner, Role::Owner, "reminder_id, user_id",
            "'{reminder}', '{owner}'" },
        { "habits", Role::Owner, Role::Owner, "user_id, title, habit_type", "'{owner}', 'Walk', 'build'" },
        { "habit_logs", Role::Participant, Role::Participant, "habit_id, user_id, log_date, value",
            "'{habit}', '{participant}', now() - interval '{row} days', 1" },
        { "habit_notes", Role::Participant, Role::Participant, "habit_id, user_id, text",
            "'{habit}', '{participant}', 'Hi'" },
        { "habit_apps", Role::Owner, Role::Owner, "habit_id, app_name, app_path",
            "'{habit}', 'Editor', '/usr/bin/editor'" },
        { "participant_habit_settings", Role::Participant, Role::Participant, "habit_id, user_id, priority",
            "'{habit}', '{participant}', 2" },
        { "events", Role::Owner, Role::Owner, "user_id, title", "'{owner}', 'Party'" },
        { "events", Role::Editor, Role::Owner, "user_id, title", "'{owner}', 'Party'",
            "event_partners (event_id, user_id, role, status) VALUES (\'{id}\', \'{editor}\', \'editor\', "
            "\'active\')" },
        { "event_steps", Role::Editor, Role::Owner, "event_id, title", "'{event}', 'Step'" },
        { "event_notes", Role::Editor, Role::Editor, "event_id, author_user_id, text",
            "'{event}', '{editor}', 'Hi'" },
        { "event_attendees", Role::Editor, Role::Owner, "event_id, name", "'{event}', 'Guest'" },
        { "appointments", Role::Owner, Role::Owner, "user_id, title", "'{owner}', 'Dentist'" },
        { "appointments", Role::Editor, Role::Owner, "user_id, title", "'{owner}', 'Dentist'",
            "appointment_partners (appointment_id, user_id, role, status) VALUES (\'{id}\', \'{editor}\', "
            "\'editor\', \'active\')" },
        { "appointment_steps", Role::Editor, Role::Owner, "appointment_id, title",
            "'{appointment}', 'Step'" },
        { "appointment_notes", Role::Editor, Role::Editor, "appointment_id, author_user_id, text",
            "'{appointment}', '{editor}', 'Hi'" },
        { "appointment_attendees", Role::Editor, Role::Owner, "appointment_id, name",
            "'{appointment}', 'Guest'" },
        { "odysseys", Role::Owner, Role::Owner, "user_id, title", "'{owner}', 'Trip'" },
        { "odysseys", Role::Editor, Role::Owner, "user_id, title", "'{owner}', 'Trip'",
            "odyssey_partners (odyssey_id, user_id, role, status) VALUES (\'{id}\', \'{editor}\', "
            "\'editor\', \'active\')" },
        { "odyssey_items", Role::Editor, Role::Owner, "odyssey_id, item_id, item_type",
            "'{odyssey}', '{task}', 'task'" },
        { "odyssey_notes", Role::Editor, Role::Editor, "odyssey_id, user_id, text",
            "'{odyssey}', '{editor}', 'Hi'" },
        { "time_blocks", Role::Owner, Role::Owner, "user_id, entity_id, entity_type, start_date, end_date",
            "'{owner}', '{goal}', 'goal', now(), now() + interval '1 hour'" },
        { "timeline_settings", Role::Owner, Role::Owner, "user_id, position", "'{owner}', 'top'" },
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " written by the " + roleName(c.writer) + ", then by the "
            + roleName(c.nextEditor));
        const std::string id = newId();
        const std::string rowValues = substituted(c.values, { { "row", std::to_string(++row) } });
        const std::string insert = std::string("INSERT INTO public.") + c.table + " (id, " + c.columns
            + ", updated_at) VALUES ('" + id + "', " + rowValues + ", now() + interval '1 year')";
        const QueryResult inserted = as(c.sharing ? Role::Owner : c.writer, insert);
        ASSERT_TRUE(inserted.ok) << inserted.message;
        if (c.sharing)
            superuser(substituted(std::string("INSERT INTO public.") + c.sharing, { { "id", id } }));
        EXPECT_TRUE(boundedByServerClock(c.table, id)) << "inserted at " << stampOf(c.table, id);

        const QueryResult ahead = as(c.writer,
            std::string("UPDATE public.") + c.table
                + " SET updated_at = now() + interval '1 year' WHERE id = '" + id + "'");
        ASSERT_TRUE(ahead.ok) << ahead.message;
        ASSERT_EQ(ahead.affected, 1) << "the " << roleName(c.writer) << " may write the row";
        EXPECT_TRUE(boundedByServerClock(c.table, id)) << "updated to " << stampOf(c.table, id);

        const std::string before = stampOf(c.table, id);
        const QueryResult next = as(c.nextEditor,
            std::string("UPDATE public.") + c.table + " SET updated_at = clock_timestamp() WHERE id = '" + id
                + "' RETURNING updated_at > '" + before + "'");
        ASSERT_TRUE(next.ok) << next.message;
        EXPECT_EQ(next.value(), "t") << "the later edit wins over " << before;
    }
}

// A table takes the bound through its two row triggers: every table with the
// later-edit rule stamps its inserts too, so no insert escapes the bound.
TEST_F(StampBoundTest, EveryTableWithTheLaterEditRuleBoundsItsInserts)
{
    const QueryResult unbounded = s_db->run("SELECT string_agg(t.tgrelid::regclass::text, ', ') FROM "
                                            "pg_trigger t WHERE t.tgname = 'keep_newer_row' "
                                            "AND NOT EXISTS (SELECT FROM pg_trigger s WHERE s.tgrelid = "
                                            "t.tgrelid AND s.tgname = 'stamp_row_times' "
                                            "AND s.tgtype & 4 <> 0)");
    ASSERT_TRUE(unbounded.ok) << unbounded.message;
    EXPECT_EQ(unbounded.value(), "");
}

// The server's own writes are bounded too: a frozen stamp the server's own
// function would leave behind is as bad as one a device sends.
TEST_F(StampBoundTest, TheServersOwnWritesAreBoundedAlike)
{
    const std::string id = newId();
    superuser("INSERT INTO public.tags (id, user_id, name, updated_at) VALUES ('" + id
        + "', '{owner}', 'far', '2999-01-01T00:00:00Z')");
    EXPECT_TRUE(boundedByServerClock("tags", id));
    superuser("UPDATE public.tags SET updated_at = '2999-01-01T00:00:00Z' WHERE id = '" + id + "'");
    EXPECT_TRUE(boundedByServerClock("tags", id));
}

// A link has no edit time: the time it was made is what a removal is weighed
// against. One made a year ahead takes the server's time, so a removal made
// after it still reaches it.
TEST_F(StampBoundTest, ALinkMadeAYearAheadTakesTheServersTimeAndALaterRemovalReachesIt)
{
    struct Link
    {
        std::string table;
        std::string targets;
        std::string column;
    };
    const Link links[]
        = { { "goal_tags", "tags", "tag_id" }, { "goal_categories", "categories", "category_id" } };
    for (const Link& link : links) {
        SCOPED_TRACE(link.table);
        const std::string target = newId();
        superuser("INSERT INTO public." + link.targets + " (id, user_id, name) VALUES ('" + target
            + "', '{owner}', 'Linked')");
        const QueryResult made = as(Role::Owner,
            "INSERT INTO public." + link.table + " (goal_id, " + link.column
                + ", created_at) VALUES ('{goal}', '" + target + "', now() + interval '1 year')");
        ASSERT_TRUE(made.ok) << made.message;
        const QueryResult removed = as(Role::Owner,
            "SELECT public.remove_link('" + link.table + "', '{goal}', '" + target + "', clock_timestamp())");
        ASSERT_TRUE(removed.ok) << removed.message;
        EXPECT_EQ(removed.value(), "1") << "the removal reaches the link";
    }
}

} // namespace
