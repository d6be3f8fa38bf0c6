#include "SharingSupport.h"
#include "TestDatabase.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>
#include <map>

// Every text, jsonb and array a client can write is bounded: each column of
// every table a client may write, and each argument of every function it may
// call. The bounds are read from the catalogue, as the program's own field
// caps are checked against it, so a column or an argument added without a
// bound fails here; and a value one past its bound is refused on every road
// a client writes by, as the item's owner and as an editor of a shared item,
// and nothing of it is stored.

namespace {

// A bound as the catalogue states it: the check "<owner>_length" and the
// figure after its first "<=".
struct Bound
{
    QString owner; // the table, or the function
    QString name; // the column, or the argument
    QString type; // "text", "jsonb" or "ARRAY" (the base type of a domain)
    int figure = 0; // 0: no bound found
    QString domain; // an argument's domain
};

QByteArray compact(const QJsonValue& value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

std::vector<Bound> boundsFrom(const PgResult& result)
{
    EXPECT_TRUE(result.ok()) << result.message().toStdString();
    std::vector<Bound> bounds;
    for (int row = 0; row < result.rows(); ++row)
        bounds.push_back({ result.text(row, 0), result.text(row, 1), result.text(row, 2),
            result.isNull(row, 3) ? 0 : result.text(row, 3).toInt(), result.text(row, 4) });
    return bounds;
}

// Every text, jsonb and array column of every table a client may insert or
// change rows of, with its bound.
std::vector<Bound> columnBounds(GatewayTestClient& client)
{
    return boundsFrom(client.superuser(QStringLiteral(R"SQL(
        SELECT c.table_name, c.column_name, c.data_type, substring(k.check_clause FROM '<= ([0-9]+)'), ''
        FROM information_schema.columns c
        JOIN information_schema.tables t
            ON t.table_schema = c.table_schema AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE'
        LEFT JOIN information_schema.constraint_column_usage u
            ON u.table_schema = c.table_schema AND u.table_name = c.table_name AND u.column_name = c.column_name
           AND u.constraint_name = c.table_name || '_' || c.column_name || '_length'
        LEFT JOIN information_schema.check_constraints k
            ON k.constraint_schema = u.constraint_schema AND k.constraint_name = u.constraint_name
        WHERE c.table_schema = 'public'
          AND c.data_type IN ('text', 'character varying', 'character', 'json', 'jsonb', 'ARRAY', 'bytea')
          AND EXISTS (SELECT FROM information_schema.column_privileges p
                      WHERE p.table_schema = c.table_schema AND p.table_name = c.table_name
                        AND p.column_name = c.column_name AND p.grantee IN ('anon', 'authenticated')
                        AND p.privilege_type IN ('INSERT', 'UPDATE'))
        ORDER BY 1, 2)SQL")));
}

// Every text, jsonb and array argument of every function a client may call,
// with the bound of its domain.
std::vector<Bound> argumentBounds(GatewayTestClient& client)
{
    return boundsFrom(client.superuser(QStringLiteral(R"SQL(
        SELECT DISTINCT r.routine_name, p.parameter_name, coalesce(d.data_type, p.data_type),
            substring(k.check_clause FROM '<= ([0-9]+)'), coalesce(d.domain_name, '')
        FROM information_schema.routines r
        JOIN information_schema.parameters p
            ON p.specific_schema = r.specific_schema AND p.specific_name = r.specific_name
        LEFT JOIN information_schema.domains d
            ON p.data_type = 'USER-DEFINED' AND d.domain_schema = p.udt_schema AND d.domain_name = p.udt_name
        LEFT JOIN information_schema.domain_constraints dc
            ON dc.domain_schema = d.domain_schema AND dc.domain_name = d.domain_name
           AND dc.constraint_name = d.domain_name || '_length'
        LEFT JOIN information_schema.check_constraints k
            ON k.constraint_schema = dc.constraint_schema AND k.constraint_name = dc.constraint_name
        WHERE r.routine_schema = 'public' AND p.parameter_mode IN ('IN', 'INOUT')
          AND coalesce(d.data_type, p.data_type)
              IN ('text', 'character varying', 'character', 'json', 'jsonb', 'ARRAY', 'bytea')
          AND EXISTS (SELECT FROM information_schema.routine_privileges g
                      WHERE g.specific_schema = r.specific_schema AND g.specific_name = r.specific_name
                        AND g.grantee IN ('anon', 'authenticated') AND g.privilege_type = 'EXECUTE')
        ORDER BY 1, 2)SQL")));
}

// A value one past `bound` (or at it), as JSON.
QJsonValue valueOf(const Bound& bound, int size)
{
    if (bound.type == u"jsonb" || bound.type == u"json") {
        // As the server prints it: {"text": "…"}, a space after the colon.
        constexpr int around = 12;
        return QJsonObject { { "text", QString(size - around, u'x') } };
    }
    if (bound.type == u"ARRAY") {
        QJsonArray elements;
        for (int i = 0; i < size; ++i)
            elements.append(bound.domain == u"id_list" ? QJsonValue(newUuid()) : QJsonValue(1));
        return elements;
    }
    return QString(size, u'x');
}

// A short value within any bound, for the other row of a bulk write (a
// bulk write's rows carry the same columns).
QJsonValue smallValueOf(const Bound& bound)
{
    if (bound.type == u"jsonb" || bound.type == u"json")
        return QJsonObject {};
    if (bound.type == u"ARRAY")
        return QJsonArray { 1 };
    return QStringLiteral("x");
}

// Whether `reply` is the refusal of a bound of `figure`: too long (22001,
// `what` named) or against the check `constraint` (23514).
testing::AssertionResult refusedBy(
    const HttpReply& reply, int figure, const QString& what, const QString& constraint)
{
    const QString message = reply.json().object().value(u"message").toString();
    if (reply.status == 400 && reply.code() == u"22001"
        && message == QStringLiteral("%1 is longer than %2 characters").arg(what).arg(figure))
        return testing::AssertionSuccess();
    if (reply.status == 400 && reply.code() == u"23514" && message.contains(u'"' + constraint + u'"'))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << reply.status << ' ' << reply.body.left(300).constData();
}

// The shared items of the suite, the owner's, each with the editor linked.
struct Scene
{
    QString goal;
    QString task;
    QString habit;
    QString event;
    QString appointment;
    QString odyssey;
    QString reminder;
    QString team;
    QString goalNote;
    QString file; // the owner's stored file, for an attachment
};

enum Road { Post = 1, Patch = 2, Upsert = 4, Bulk = 8 };
constexpr int EveryRoad = Post | Patch | Upsert | Bulk;
// Rows a client changes but never adds: one per account (its settings), or
// per account and item, or a link that only an answered invitation makes.
constexpr int ChangesOnly = Patch | Upsert;

const char* roadName(Road road)
{
    switch (road) {
    case Post:
        return "POST";
    case Patch:
        return "PATCH";
    case Upsert:
        return "upsert";
    case Bulk:
        return "bulk POST";
    }
    return "";
}

using RowMaker = std::function<QJsonObject(const Scene&, const TestUser& writer)>;

// How rows of a table are written: a valid row as `writer` sends it (a new
// id each call), by which roads the owner and an editor write it, the
// upsert's conflict target, and for the items themselves the kind an
// editor's rows are shared as.
struct Fixture
{
    const char* table;
    RowMaker row;
    int ownerRoads = EveryRoad;
    int editorRoads = 0;
    const char* conflict = "id";
    const char* key = "id";
    const ItemKind* item = nullptr;
    // Columns a guard keeps from the writer on some roads: refused there
    // before their length is looked at (42501), and never stored.
    std::vector<std::pair<QString, int>> guarded = {};
};

const ItemKind* kindOf(const char* table)
{
    for (const ItemKind& kind : itemKinds()) {
        if (QLatin1String(kind.table) == QLatin1String(table))
            return &kind;
    }
    return nullptr;
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QJsonObject withId(QJsonObject row)
{
    row.insert("id", newUuid());
    return row;
}

const std::vector<Fixture>& fixtures(const TestUser& owner, const TestUser& stranger)
{
    const auto item = [&](const char* table, QJsonObject extra = {}) {
        return Fixture { table,
            [&owner, extra](const Scene&, const TestUser&) {
                QJsonObject row = withId(extra);
                row.insert("user_id", owner.id);
                row.insert("title", "Bounded");
                return row;
            },
            EveryRoad, ChangesOnly, "id", "id", kindOf(table) };
    };
    const auto child = [](const char* table, QString Scene::*parent, const char* column, QJsonObject extra,
                           int editorRoads = EveryRoad) {
        return Fixture { table,
            [parent, column, extra](const Scene& scene, const TestUser&) {
                QJsonObject row = withId(extra);
                row.insert(column, scene.*parent);
                return row;
            },
            EveryRoad, editorRoads };
    };
    // A row of the writer's own under a shared item (a note, a log, a setting).
    const auto own = [](const char* table, QString Scene::*parent, const char* column, const char* author,
                         QJsonObject extra, int editorRoads = EveryRoad) {
        return Fixture { table,
            [parent, column, author, extra](const Scene& scene, const TestUser& writer) {
                QJsonObject row = withId(extra);
                row.insert(column, scene.*parent);
                row.insert(author, writer.id);
                return row;
            },
            EveryRoad, editorRoads };
    };
    // A row of the account's own, not under any item.
    const auto account = [](const char* table, const char* column, std::function<QJsonObject()> extra) {
        return Fixture { table, [column, extra](const Scene&, const TestUser& writer) {
                            QJsonObject row = withId(extra());
                            row.insert(column, writer.id);
                            return row;
                        } };
    };
    // A partner link the owner changes: made by an answered invitation.
    const auto link = [&stranger](const ItemKind& kind) {
        return Fixture { kind.linkTable,
            [&kind, &stranger](const Scene& scene, const TestUser&) {
                const QString Scene::*items[] = { &Scene::goal, &Scene::task, &Scene::habit, &Scene::event,
                    &Scene::appointment, &Scene::odyssey };
                QJsonObject row = withId({ { "role", "viewer" }, { "status", "active" } });
                row.insert(kind.itemColumn, scene.*items[&kind - itemKinds().data()]);
                row.insert(kind.partnerColumn, stranger.id);
                return row;
            },
            ChangesOnly };
    };
    const auto none = [] { return QJsonObject {}; };

    static const std::vector<Fixture> all = [&] {
        std::vector<Fixture> tables {
            item("goals"),
            item("tasks"),
            item("habits", { { "habit_type", "build" } }),
            item("events"),
            item("appointments"),
            item("odysseys"),
            child("goal_steps", &Scene::goal, "goal_id", { { "title", "Step" } }),
            child("task_steps", &Scene::task, "task_id", { { "title", "Step" } }),
            child("event_steps", &Scene::event, "event_id", { { "title", "Step" } }),
            child("appointment_steps", &Scene::appointment, "appointment_id", { { "title", "Step" } }),
            child("event_attendees", &Scene::event, "event_id", { { "name", "Guest" } }),
            child("appointment_attendees", &Scene::appointment, "appointment_id", { { "name", "Guest" } }),
            Fixture { "odyssey_items",
                [](const Scene& scene, const TestUser&) {
                    return withId({ { "odyssey_id", scene.odyssey }, { "item_id", newUuid() },
                        { "item_type", "goal" } });
                },
                EveryRoad, EveryRoad },
            own("goal_notes", &Scene::goal, "goal_id", "user_id", { { "text", "Note" } }),
            own("task_notes", &Scene::task, "task_id", "user_id", { { "text", "Note" } }),
            own("habit_notes", &Scene::habit, "habit_id", "user_id", { { "text", "Note" } }),
            own("odyssey_notes", &Scene::odyssey, "odyssey_id", "user_id", { { "text", "Note" } }),
            own("event_notes", &Scene::event, "event_id", "author_user_id", { { "text", "Note" } }),
            own("appointment_notes", &Scene::appointment, "appointment_id", "author_user_id",
                { { "text", "Note" } }),
            own("goal_partner_events", &Scene::goal, "goal_id", "actor_user_id", { { "type", "nudge" } },
                Post | Bulk),
            own("event_partner_events", &Scene::event, "event_id", "actor_user_id", { { "type", "nudge" } },
                Post | Bulk),
            own("appointment_partner_events", &Scene::appointment, "appointment_id", "actor_user_id",
                { { "type", "nudge" } }, Post | Bulk),
            own("goal_notifications", &Scene::goal, "goal_id", "user_id", {}),
            own("task_notifications", &Scene::task, "task_id", "user_id", {}),
            own("goal_apps", &Scene::goal, "goal_id", "user_id",
                { { "app_name", "Editor" }, { "app_path", "/usr/share/applications/editor.desktop" } }),
            Fixture { "habit_logs",
                [](const Scene& scene, const TestUser& writer) {
                    static int day = 0;
                    return withId({ { "habit_id", scene.habit }, { "user_id", writer.id },
                        { "log_date",
                            QDateTime(QDate(2020, 1, 1).addDays(++day), QTime(12, 0), Qt::UTC)
                                .toString(Qt::ISODate) } });
                },
                EveryRoad, EveryRoad },
            Fixture { "participant_progress",
                [](const Scene& scene, const TestUser& writer) {
                    return withId(
                        { { "goal_id", scene.goal }, { "user_id", writer.id }, { "step_id", newUuid() } });
                },
                EveryRoad, EveryRoad },
            own("participant_settings", &Scene::goal, "goal_id", "user_id", {}, ChangesOnly),
            own("participant_habit_settings", &Scene::habit, "habit_id", "user_id", {}, ChangesOnly),
            Fixture { "note_attachments",
                [](const Scene& scene, const TestUser& writer) {
                    return withId({ { "note_id", scene.goalNote }, { "user_id", writer.id },
                        { "file_name", "a.png" }, { "file_path", scene.file }, { "file_size", 1 },
                        { "mime_type", "image/png" }, { "file_extension", "png" } });
                } },
            own("reminder_notifications", &Scene::reminder, "reminder_id", "user_id", {}, 0),
            child("habit_apps", &Scene::habit, "habit_id",
                { { "app_name", "Editor" }, { "app_path", "/usr/share/applications/editor.desktop" } }, 0),
            account("categories", "user_id",
                [] {
                    return QJsonObject { { "name", "Work" } };
                }),
            account("tags", "user_id",
                [] {
                    return QJsonObject { { "name", "Soon" } };
                }),
            account("entity_type_colors", "user_id",
                [] {
                    return QJsonObject { { "entity_type", newUuid() }, { "color_hex", "#FF0000" } };
                }),
            account("reminders", "user_id",
                [] {
                    return QJsonObject { { "title", "Call" }, { "target_date", now() } };
                }),
            account("time_blocks", "user_id",
                [] {
                    return QJsonObject { { "entity_id", newUuid() }, { "entity_type", "goal" },
                        { "start_date", now() }, { "end_date", now() } };
                }),
            account("timer_sessions", "user_id",
                [] {
                    return QJsonObject { { "started_at", now() } };
                }),
            account("unavailable_blocks", "user_id",
                [] {
                    return QJsonObject { { "label", "Lunch" }, { "start_time", "12:00" },
                        { "end_time", "13:00" } };
                }),
            account("user_connection_emails", "user_id",
                [] {
                    return QJsonObject { { "email", newUuid() + "@example.test" } };
                }),
            account("teams", "owner_id",
                [] {
                    return QJsonObject { { "name", "Crew" } };
                }),
            account("feature_requests", "user_id",
                [] {
                    return QJsonObject { { "title", "Dark mode" } };
                }),
            account("timeline_settings", "user_id", none),
            account("users", "id", none),
            account("profiles", "id", none),
            account("user_timer_prefs", "user_id", none),
            Fixture { "team_members",
                [](const Scene& scene, const TestUser& writer) {
                    return withId({ { "team_id", scene.team }, { "email", newUuid() + "@example.test" },
                        { "invited_by", writer.id }, { "status", "pending" } });
                } },
            Fixture { "partner_invites",
                [](const Scene& scene, const TestUser& writer) {
                    return withId({ { "item_type", "goal" }, { "item_id", scene.goal },
                        { "inviter_user_id", writer.id }, { "role", "viewer" },
                        { "invitee_email", newUuid() + "@example.test" } });
                } },
            Fixture { "attendee_invitations",
                [&stranger](const Scene& scene, const TestUser& writer) {
                    return withId({ { "item_type", "event" }, { "item_id", scene.event },
                        { "inviter_user_id", writer.id }, { "invitee_user_id", stranger.id } });
                } },
        };
        for (const ItemKind& kind : itemKinds())
            tables.push_back(link(kind));
        // Granted as every table is, but no policy lets a client write a
        // line: the server's triggers write the deletion log.
        tables.push_back(Fixture { "sync_deletions", {}, 0 });
        for (Fixture& fixture : tables) {
            const QLatin1String name(fixture.table);
            // One row per account, or per account and item: changed, never added.
            if (name == u"timeline_settings" || name == u"users" || name == u"profiles"
                || name == u"user_timer_prefs" || name == u"participant_settings"
                || name == u"participant_habit_settings")
                fixture.ownerRoads = ChangesOnly;
            if (name == u"participant_settings")
                fixture.conflict = "goal_id,user_id";
            if (name == u"participant_habit_settings")
                fixture.conflict = "habit_id,user_id";
            if (name == u"user_timer_prefs") {
                fixture.conflict = fixture.key = "user_id";
                fixture.row = [made = fixture.row](const Scene& scene, const TestUser& writer) {
                    QJsonObject row = made(scene, writer);
                    row.remove(QStringLiteral("id"));
                    return row;
                };
            }
            // Only an administrator sets a request's status; an attachment
            // names a file its uploader stored (whose key is bounded by the
            // storage); a new membership is a pending invitation.
            if (name == u"feature_requests")
                fixture.guarded = { { QStringLiteral("status"), EveryRoad } };
            if (name == u"note_attachments")
                fixture.guarded = { { QStringLiteral("file_path"), EveryRoad },
                    { QStringLiteral("thumbnail_path"), EveryRoad } };
            if (name == u"team_members")
                fixture.guarded = { { QStringLiteral("status"), Post | Bulk } };
        }
        return tables;
    }();
    return all;
}

class ColumnBoundsTest : public SharingTest
{
protected:
    static void SetUpTestSuite()
    {
        SharingTest::SetUpTestSuite();
        editor = &partner;
        scene.goal = sharing->createItem(owner, itemKinds()[0]);
        scene.task = sharing->createItem(owner, itemKinds()[1]);
        scene.habit = sharing->createItem(owner, itemKinds()[2]);
        scene.event = sharing->createItem(owner, itemKinds()[3]);
        scene.appointment = sharing->createItem(owner, itemKinds()[4]);
        scene.odyssey = sharing->createItem(owner, itemKinds()[5]);
        const QString* items[]
            = { &scene.goal, &scene.task, &scene.habit, &scene.event, &scene.appointment, &scene.odyssey };
        for (size_t i = 0; i < itemKinds().size(); ++i)
            sharing->link(itemKinds()[i], *items[i], *editor, QStringLiteral("editor"));
        scene.reminder = newUuid();
        scene.team = newUuid();
        scene.goalNote = newUuid();
        sharing->superuserText(
            QStringLiteral("INSERT INTO public.reminders (id, user_id, title, target_date) "
                           "VALUES ('%1', '%2', 'Call', now())")
                .arg(scene.reminder, owner.id));
        sharing->superuserText(
            QStringLiteral("INSERT INTO public.teams (id, owner_id, name) VALUES ('%1', '%2', 'Crew')")
                .arg(scene.team, owner.id));
        scene.file = owner.id + QStringLiteral("/bounded.png");
        sharing->superuserText(QStringLiteral("INSERT INTO storage.objects (bucket_id, name, owner) "
                                              "VALUES ('note-attachments', '%1', '%2')")
                                   .arg(scene.file, owner.id));
        sharing->superuserText(QStringLiteral("INSERT INTO public.goal_notes (id, goal_id, user_id, text) "
                                              "VALUES ('%1', '%2', '%3', 'Note')")
                                   .arg(scene.goalNote, scene.goal, owner.id));
    }

    // A row stored by the superuser as `writer` would have made it; for an
    // item, shared with the editor when the editor is to change it.
    static QJsonObject stored(const Fixture& fixture, const TestUser& writer)
    {
        const QJsonObject row = fixture.row(scene, writer);
        const QString columns = row.keys().join(u", ");
        SqlParams params;
        const PgResult made = http->superuser(
            QStringLiteral("INSERT INTO public.%1 (%2) SELECT %2 FROM json_populate_record(NULL::public.%1, "
                           "%3::json) ON CONFLICT DO NOTHING")
                .arg(QLatin1String(fixture.table), columns, params.add(compact(row))),
            params);
        EXPECT_TRUE(made.ok()) << fixture.table << ": " << made.message().toStdString();
        if (fixture.item && &writer == editor)
            sharing->link(*fixture.item, row.value(u"id").toString(), *editor, QStringLiteral("editor"));
        return row;
    }

    static HttpReply write(Road road, const Fixture& fixture, const TestUser& writer, const QJsonObject& row,
        const QJsonObject& valid)
    {
        const std::string path = std::string("/rest/v1/") + fixture.table;
        httplib::Headers headers = http->as(writer);
        switch (road) {
        case Post:
            headers.emplace("Prefer", "return=representation");
            return http->send("POST", path, headers, compact(row));
        case Patch: {
            const QString key = row.value(QLatin1String(fixture.key)).toString();
            QJsonObject changes = row;
            for (const QString& column : QStringList { QLatin1String(fixture.key), QStringLiteral("id") })
                changes.remove(column);
            headers.emplace("Prefer", "return=representation");
            return http->send(
                "PATCH", path + "?" + fixture.key + "=eq." + key.toStdString(), headers, compact(changes));
        }
        case Upsert:
            headers.emplace("Prefer", "return=representation,resolution=merge-duplicates");
            return http->send("POST", path + "?on_conflict=" + fixture.conflict, headers, compact(row));
        case Bulk:
            headers.emplace("Prefer", "return=representation");
            return http->send("POST", path, headers, compact(QJsonArray { valid, row }));
        }
        return {};
    }

    static inline const TestUser* editor = nullptr;
    static inline Scene scene;
};

// Every column and argument a client writes has its bound, readable in the
// one shape; a column or argument added without one shows up here.
TEST_F(ColumnBoundsTest, EveryWrittenColumnAndArgumentHasABound)
{
    const std::vector<Bound> columns = columnBounds(*http);
    EXPECT_GT(columns.size(), 250u) << "the catalogue read no columns";
    for (const Bound& column : columns)
        EXPECT_GT(column.figure, 0) << column.owner.toStdString() << '.' << column.name.toStdString() << " ("
                                    << column.type.toStdString() << ") has no bound";

    const std::vector<Bound> arguments = argumentBounds(*http);
    EXPECT_GT(arguments.size(), 30u) << "the catalogue read no arguments";
    for (const Bound& argument : arguments)
        EXPECT_GT(argument.figure, 0) << argument.owner.toStdString() << '(' << argument.name.toStdString()
                                      << ") has no bounded domain";
}

// One past its bound, a column's value is refused by POST, PATCH, upsert
// and a bulk POST, as the owner and as an editor of a shared item; nothing
// of the request is stored, the bulk's valid row included.
TEST_F(ColumnBoundsTest, AValuePastItsColumnsBoundIsRefusedOnEveryRoad)
{
    std::map<QString, std::vector<Bound>> byTable;
    for (const Bound& column : columnBounds(*http))
        byTable[column.owner].push_back(column);
    const std::vector<Fixture>& all = fixtures(owner, stranger);
    for (const auto& [table, columns] : byTable) {
        SCOPED_TRACE(table.toStdString());
        const auto fixture = std::find_if(
            all.begin(), all.end(), [&](const Fixture& f) { return QLatin1String(f.table) == table; });
        if (fixture == all.end()) {
            ADD_FAILURE() << "a table a client writes needs its fixture here";
            continue;
        }
        if (fixture->ownerRoads == 0 && fixture->editorRoads == 0)
            continue;
        QStringList fresh;
        QStringList kept;
        for (const TestUser* writer : std::initializer_list<const TestUser*> { &owner, editor }) {
            const int roads = writer == editor ? fixture->editorRoads : fixture->ownerRoads;
            if (roads == 0)
                continue;
            SCOPED_TRACE(writer == editor ? "as an editor" : "as the owner");
            const QJsonObject existing = stored(*fixture, *writer);
            kept.append(existing.value(QLatin1String(fixture->key)).toString());
            for (const Bound& column : columns) {
                SCOPED_TRACE(column.name.toStdString());
                int guardedRoads = 0;
                for (const auto& [guardedColumn, onRoads] : fixture->guarded)
                    guardedRoads |= guardedColumn == column.name ? onRoads : 0;
                for (const Road road : { Post, Patch, Upsert, Bulk }) {
                    if (!(roads & road))
                        continue;
                    SCOPED_TRACE(roadName(road));
                    const bool changes = road == Patch || road == Upsert;
                    QJsonObject row = changes ? existing : fixture->row(scene, *writer);
                    const QJsonObject valid = fixture->row(scene, *writer);
                    if (!changes) {
                        fresh.append(row.value(u"id").toString());
                        fresh.append(valid.value(u"id").toString());
                    }
                    if (road == Patch)
                        row = { { fixture->key, row.value(QLatin1String(fixture->key)) } };
                    row.insert(column.name, valueOf(column, column.figure + 1));
                    QJsonObject other = valid;
                    other.insert(column.name, smallValueOf(column));
                    const HttpReply reply = write(road, *fixture, *writer, row, other);
                    if (guardedRoads & road)
                        EXPECT_EQ(reply.code(), u"42501") << reply.body.left(300).constData();
                    else
                        EXPECT_TRUE(refusedBy(reply, column.figure, table + u'.' + column.name,
                            table + u'_' + column.name + QStringLiteral("_length")));
                }
            }
        }
        QStringList over;
        for (const Bound& column : columns) {
            const QString measure = column.type == u"ARRAY" ? QStringLiteral("cardinality(%1)")
                : column.type == u"jsonb"                   ? QStringLiteral("octet_length(%1::text)")
                                                            : QStringLiteral("char_length(%1)");
            over.append(measure.arg(column.name) + QStringLiteral(" > ") + QString::number(column.figure));
        }
        const auto list = [](const QStringList& ids) { return QStringLiteral("'{%1}'").arg(ids.join(u',')); };
        if (!fresh.isEmpty()) {
            EXPECT_EQ(sharing->superuserText(
                          QStringLiteral("SELECT count(*) FROM public.%1 WHERE id = ANY (%2::uuid[])")
                              .arg(table, list(fresh))),
                "0")
                << "a refused row was stored";
        }
        EXPECT_EQ(sharing->superuserText(QStringLiteral("SELECT count(*) FROM public.%1 WHERE %2::text = ANY "
                                                        "(%3::text[]) AND (%4)")
                                             .arg(table, QLatin1String(fixture->key), list(kept),
                                                 over.join(QStringLiteral(" OR ")))),
            "0")
            << "a value past its bound was stored";
    }
}

// One past its bound, a function's argument is refused before the function
// runs; at the bound it reaches the function.
TEST_F(ColumnBoundsTest, AnArgumentPastItsBoundIsRefused)
{
    const PgResult signatures = http->superuser(QStringLiteral(R"SQL(
        SELECT p.oid, p.proname, a.name, format_type(coalesce(nullif(t.typbasetype, 0), t.oid), NULL),
            a.position > p.pronargs - p.pronargdefaults
        FROM pg_proc p
        CROSS JOIN LATERAL unnest(p.proargnames, p.proargtypes::oid[]) WITH ORDINALITY AS a(name, type, position)
        JOIN pg_type t ON t.oid = a.type
        WHERE p.pronamespace = 'public'::regnamespace AND has_function_privilege('authenticated', p.oid, 'EXECUTE')
        ORDER BY p.oid, a.position)SQL"));
    ASSERT_TRUE(signatures.ok()) << signatures.message().toStdString();
    // Each overload's arguments, and a valid value of each argument it needs.
    struct Overload
    {
        QString function;
        QStringList arguments;
        QJsonObject needed;
    };
    std::map<QString, Overload> overloads;
    for (int row = 0; row < signatures.rows(); ++row) {
        Overload& overload = overloads[signatures.text(row, 0)];
        overload.function = signatures.text(row, 1);
        overload.arguments.append(signatures.text(row, 2));
        if (signatures.text(row, 4) == u"t")
            continue;
        const QString type = signatures.text(row, 3);
        overload.needed.insert(signatures.text(row, 2),
            type == u"uuid"                     ? QJsonValue(newUuid())
                : type == u"uuid[]"             ? QJsonValue(QJsonArray { newUuid() })
                : type == u"jsonb"              ? QJsonValue(QJsonObject {})
                : type == u"integer"            ? QJsonValue(1)
                : type.startsWith(u"timestamp") ? QJsonValue(now())
                                                : QJsonValue(QStringLiteral("x")));
    }
    const std::map<QString, QString> what { { "code_text", "a code" }, { "plain_text", "a text" },
        { "title_text", "a name" }, { "long_text", "a long text" } };
    for (const Bound& argument : argumentBounds(*http)) {
        SCOPED_TRACE(argument.owner.toStdString() + '(' + argument.name.toStdString() + ')');
        ASSERT_GT(argument.figure, 0);
        const auto overload = std::find_if(overloads.begin(), overloads.end(), [&](const auto& entry) {
            return entry.second.function == argument.owner && entry.second.arguments.contains(argument.name);
        });
        ASSERT_NE(overload, overloads.end());
        for (const int size : { argument.figure + 1, argument.figure }) {
            QJsonObject arguments = overload->second.needed;
            arguments.insert(argument.name, valueOf(argument, size));
            const HttpReply reply = sharing->rpc(owner, argument.owner, arguments);
            const auto named = what.find(argument.domain);
            if (size > argument.figure)
                EXPECT_TRUE(refusedBy(reply, argument.figure, named == what.end() ? QString() : named->second,
                    argument.domain + QStringLiteral("_length")));
            else
                EXPECT_TRUE(reply.code() != u"22001" && reply.code() != u"23514")
                    << "refused at its bound: " << reply.body.left(300).constData();
        }
    }
}

// What a sign-up names the new account with is bounded as a column is, for
// anyone who holds the public key; refused, the sign-up leaves no account.
TEST_F(ColumnBoundsTest, ASignUpPastTheBoundsOfItsNameIsRefused)
{
    struct Case
    {
        const char* name;
        QJsonObject data;
        const char* refusal;
    };
    const Case cases[] = {
        { "a name longer than a name", { { "display_name", QString(1001, u'x') } },
            "profiles.display_name is longer than 1000 characters" },
        { "more data than a sign-up keeps", { { "display_name", "Ann" }, { "note", QString(10'000, u'x') } },
            "users_raw_user_meta_data_length" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString email = QStringLiteral("bounded-%1@example.test").arg(newUuid());
        const QJsonObject body { { "email", email }, { "password", "correct horse" }, { "data", c.data } };
        const HttpReply reply = http->send("POST", "/auth/v1/signup", http->anon(), compact(body));
        EXPECT_EQ(reply.status, 400) << reply.body.left(300).constData();
        EXPECT_EQ(reply.json().object().value(u"error_code").toString(), u"validation_failed");
        EXPECT_TRUE(reply.json().object().value(u"msg").toString().contains(QLatin1String(c.refusal)))
            << reply.body.left(300).constData();
        EXPECT_EQ(sharing->superuserText(
                      QStringLiteral("SELECT count(*) FROM auth.users WHERE email = '%1'").arg(email)),
            "0");
    }
}

// A bound set on a column whose rows hold longer values cuts them to it, at
// a character, says how many it cut, and then holds for every row.
TEST_F(ColumnBoundsTest, ABoundCutsStoredRowsAtACharacterAndCountsThem)
{
    Database db(TestBackend::require().databaseUrl.toStdString());
    ASSERT_TRUE(db.connected()) << db.error();
    ASSERT_TRUE(db.run("BEGIN").ok);
    ASSERT_TRUE(
        db.run("CREATE TEMPORARY TABLE scratch (id integer, note text, payload jsonb, days integer[])").ok);
    const QueryResult planted
        = db.run("INSERT INTO scratch VALUES "
                 "(1, 'abc\U0001F600de', '{\"text\": \"far too long\"}', '{1,2,3,4,5}'), "
                 "(2, 'abc\U0001F600', '[1, 2]', '{1,2,3}'), "
                 "(3, NULL, NULL, NULL)");
    ASSERT_TRUE(planted.ok) << planted.message;
    db.collectNotices(true);
    for (const auto& [column, size] : { std::pair { "note", "4" }, { "payload", "10" }, { "days", "3" } }) {
        const QueryResult bounded
            = db.run(std::string("SELECT private.bound_column('scratch', '") + column + "', " + size + ")");
        ASSERT_TRUE(bounded.ok) << bounded.message;
    }
    const std::vector<std::string> notices = db.takeNotices();
    db.collectNotices(false);

    // Bytes would split the emoji; characters keep it whole.
    const QueryResult kept = db.run("SELECT note, payload::text, days::text FROM scratch ORDER BY id");
    ASSERT_EQ(kept.rows.size(), 3u);
    EXPECT_EQ(kept.rows[0], (std::vector<std::string> { "abc\xF0\x9F\x98\x80", "{}", "{1,2,3}" }));
    EXPECT_EQ(kept.rows[1], (std::vector<std::string> { "abc\xF0\x9F\x98\x80", "[1, 2]", "{1,2,3}" }));
    EXPECT_EQ(kept.rows[2], (std::vector<std::string> { "", "", "" }));
    const std::vector<std::string> counted { "WARNING:  scratch.note: 1 rows cut to the bound of 4\n",
        "WARNING:  scratch.payload: 1 rows cut to the bound of 10\n",
        "WARNING:  scratch.days: 1 rows cut to the bound of 3\n" };
    EXPECT_EQ(notices, counted);

    const QueryResult shape = db.run("SELECT conname, convalidated, substring(pg_get_constraintdef(oid) FROM "
                                     "'<= ([0-9]+)') FROM pg_constraint WHERE conrelid = 'scratch'::regclass "
                                     "ORDER BY conname");
    EXPECT_EQ(shape.rows,
        (std::vector<std::vector<std::string>> { { "scratch_days_length", "t", "3" },
            { "scratch_note_length", "t", "4" }, { "scratch_payload_length", "t", "10" } }));
    EXPECT_EQ(db.run("UPDATE scratch SET note = 'abcde' WHERE id = 3").sqlState, "22001");
    db.run("ROLLBACK");
}

} // namespace
