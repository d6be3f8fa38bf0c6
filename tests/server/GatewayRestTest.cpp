#include "TwoUserGatewayTest.h"

#include "server/gateway/Catalogue.h"
#include "server/gateway/HttpSupport.h"
#include "server/gateway/Jwt.h"
#include "server/gateway/RestQueryParser.h"
#include "server/gateway/RestSqlBuilder.h"
#include "server/gateway/RowsJson.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

httplib::Headers with(httplib::Headers headers, const char* name, const char* value)
{
    headers.emplace(name, value);
    return headers;
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray json(const QJsonValue& value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

class GatewayRestTest : public TwoUserGatewayTest
{
protected:
    void SetUp() override
    {
        if (!TestBackend::available())
            GTEST_SKIP() << "no local backend";
    }

    static QJsonObject goal(
        const TestUser& owner, const QString& title, const QJsonValue& priority = QJsonValue::Null)
    {
        return { { QStringLiteral("id"), newId() }, { QStringLiteral("user_id"), owner.id },
            { QStringLiteral("title"), title }, { QStringLiteral("priority"), priority } };
    }

    static HttpReply insert(const TestUser& user, const char* table, const QJsonValue& rows,
        const char* prefer = "return=representation")
    {
        return client->send(
            "POST", std::string("/rest/v1/") + table, with(client->as(user), "Prefer", prefer), json(rows));
    }

    static int superuserCount(const QString& sql)
    {
        const PgResult result = client->superuser(sql);
        EXPECT_TRUE(result.ok()) << result.message().toStdString();
        return result.ok() ? result.text(0, 0).toInt() : -1;
    }
};

TEST_F(GatewayRestTest, EachUserSeesOnlyItsOwnRows)
{
    ASSERT_EQ(insert(alice, "goals", QJsonArray { goal(alice, "a1"), goal(alice, "a2") }).status, 201);
    ASSERT_EQ(insert(bob, "goals", QJsonArray { goal(bob, "b1") }).status, 201);

    for (const TestUser* user : { &alice, &bob }) {
        const HttpReply reply
            = client->send("GET", "/rest/v1/goals?select=id,user_id,title", client->as(*user));
        ASSERT_EQ(reply.status, 200) << reply.body.constData();
        ASSERT_FALSE(reply.rows().isEmpty());
        for (const QJsonValue& row : reply.rows())
            EXPECT_EQ(row[u"user_id"].toString(), user->id);
    }
}

TEST_F(GatewayRestTest, WriteOntoAnotherUsersRowIsRefused)
{
    const QJsonObject owned = goal(alice, "alice's own");
    ASSERT_EQ(insert(alice, "goals", owned).status, 201);
    const QString id = owned[u"id"].toString();

    QJsonObject takeover = owned;
    takeover[u"user_id"] = bob.id;
    takeover[u"title"] = QStringLiteral("taken");
    const HttpReply upsert = client->send("POST", "/rest/v1/goals?on_conflict=id",
        with(client->as(bob), "Prefer", "resolution=merge-duplicates,return=representation"),
        json(QJsonArray { takeover }));
    EXPECT_EQ(upsert.status, 403) << upsert.body.constData();
    EXPECT_EQ(upsert.code(), u"42501");

    const HttpReply foreignInsert = insert(bob, "goals", goal(alice, "planted in alice's name"));
    EXPECT_EQ(foreignInsert.status, 403);
    EXPECT_EQ(foreignInsert.code(), u"42501");

    // An update or delete that row security filters out touches nothing.
    const std::string filter = "?id=eq." + id.toStdString();
    const HttpReply patch = client->send("PATCH", "/rest/v1/goals" + filter,
        with(client->as(bob), "Prefer", "return=representation"), R"({"title":"renamed"})");
    EXPECT_EQ(patch.status, 200);
    EXPECT_TRUE(patch.rows().isEmpty());
    EXPECT_EQ(client->send("DELETE", "/rest/v1/goals" + filter, client->as(bob)).status, 204);

    EXPECT_EQ(
        superuserCount(QStringLiteral(
            "SELECT count(*) FROM public.goals WHERE id = '%1' AND title = 'alice''s own' AND user_id = '%2'")
                           .arg(id, alice.id)),
        1);
    EXPECT_EQ(superuserCount(QStringLiteral(
                  "SELECT count(*) FROM public.goals WHERE title = 'planted in alice''s name'")),
        0);
}

TEST_F(GatewayRestTest, PublicKeyReadsNothingPrivate)
{
    ASSERT_EQ(insert(alice, "goals", goal(alice, "private")).status, 201);
    for (const char* path :
        { "/rest/v1/goals", "/rest/v1/profiles", "/rest/v1/goal_steps", "/rest/v1/users" }) {
        const HttpReply reply = client->send("GET", path, client->anon());
        const bool refused = reply.status == 401 || reply.status == 403;
        EXPECT_TRUE(refused || (reply.status == 200 && reply.rows().isEmpty()))
            << path << ": " << reply.status << reply.body.constData();
    }
    const HttpReply write = insert(TestUser {}, "goals", goal(alice, "anonymous write"));
    EXPECT_EQ(write.status, 401);
}

struct UpsertCase
{
    const char* name;
    const char* table;
    const char* onConflict;
};

// Test names show the case name rather than the bytes of the case.
void PrintTo(const UpsertCase& c, std::ostream* os)
{
    *os << c.name;
}

class GatewayUpsertTest : public GatewayRestTest, public testing::WithParamInterface<UpsertCase>
{ };

// The row for each conflict target, sent twice with a changed value column.
QJsonObject upsertRow(const UpsertCase& c, const TestUser& user, const QString& goalId, const QString& tagId,
    const QString& value)
{
    const QString table = QString::fromLatin1(c.table);
    if (table == u"goals")
        return { { QStringLiteral("id"), goalId }, { QStringLiteral("user_id"), user.id },
            { QStringLiteral("title"), value } };
    if (table == u"goal_tags")
        return { { QStringLiteral("goal_id"), goalId }, { QStringLiteral("tag_id"), tagId },
            { QStringLiteral("created_at"), value } };
    return { { QStringLiteral("id"), newId() }, { QStringLiteral("user_id"), user.id },
        { QStringLiteral("entity_type"), QStringLiteral("goal-") + goalId },
        { QStringLiteral("color_hex"), value } };
}

TEST_P(GatewayUpsertTest, MergesOnTheConflictTarget)
{
    const UpsertCase& c = GetParam();
    const QJsonObject parent = goal(alice, "upsert parent");
    ASSERT_EQ(insert(alice, "goals", parent).status, 201);
    const QString tagId = newId();
    ASSERT_EQ(insert(alice, "tags", QJsonObject { { "id", tagId }, { "user_id", alice.id }, { "name", "t" } })
                  .status,
        201);
    const QString goalId = parent[u"id"].toString();

    const bool timestamps = QByteArray(c.table) == "goal_tags";
    const QString first = timestamps ? QStringLiteral("2026-01-05T10:00:00+00:00") : QStringLiteral("first");
    const QString second
        = timestamps ? QStringLiteral("2026-02-05T10:00:00+00:00") : QStringLiteral("second");
    const std::string path
        = std::string("/rest/v1/") + c.table + "?on_conflict=" + encoded(QString::fromLatin1(c.onConflict));
    const auto headers
        = with(client->as(alice), "Prefer", "resolution=merge-duplicates,return=representation");
    ASSERT_EQ(
        client->send("POST", path, headers, json(QJsonArray { upsertRow(c, alice, goalId, tagId, first) }))
            .status,
        201);
    const HttpReply merged = client->send(
        "POST", path, headers, json(QJsonArray { upsertRow(c, alice, goalId, tagId, second) }));
    ASSERT_EQ(merged.status, 201) << merged.body.constData();
    ASSERT_EQ(merged.rows().size(), 1);

    const QString valueColumn = timestamps ? QStringLiteral("created_at")
        : QByteArray(c.table) == "goals"   ? QStringLiteral("title")
                                           : QStringLiteral("color_hex");
    const bool colours = QByteArray(c.table) == "entity_type_colors";
    const std::string filter = colours   ? "entity_type=eq." + encoded(QStringLiteral("goal-") + goalId)
        : QByteArray(c.table) == "goals" ? "id=eq." + goalId.toStdString()
                                         : "goal_id=eq." + goalId.toStdString();
    const HttpReply stored = client->send("GET",
        std::string("/rest/v1/") + c.table + "?select=" + valueColumn.toStdString() + "&" + filter,
        client->as(alice));
    ASSERT_EQ(stored.rows().size(), 1) << stored.body.constData();
    EXPECT_EQ(stored.rows()[0][valueColumn].toString(),
        timestamps ? QStringLiteral("2026-02-05T10:00:00+00:00") : second);
}

INSTANTIATE_TEST_SUITE_P(ConflictTargets, GatewayUpsertTest,
    testing::Values(UpsertCase { "Id", "goals", "id" },
        UpsertCase { "LinkPair", "goal_tags", "goal_id,tag_id" },
        UpsertCase { "UserAndType", "entity_type_colors", "user_id,entity_type" }),
    [](const testing::TestParamInfo<UpsertCase>& info) { return std::string(info.param.name); });

TEST_F(GatewayRestTest, RepresentationAndMinimalReturns)
{
    const HttpReply minimal = insert(alice, "goals", goal(alice, "minimal"), "return=minimal");
    EXPECT_EQ(minimal.status, 201);
    EXPECT_TRUE(minimal.body.isEmpty());

    const QJsonObject row = goal(alice, "represented", 3);
    const HttpReply represented = client->send("POST", "/rest/v1/goals?select=id,title,priority",
        with(client->as(alice), "Prefer", "return=representation"), json(row));
    ASSERT_EQ(represented.status, 201);
    EXPECT_EQ(represented.rows(),
        QJsonArray({ QJsonObject { { "id", row[u"id"] }, { "title", "represented" }, { "priority", 3 } } }));

    const std::string filter = "?id=eq." + row[u"id"].toString().toStdString();
    const HttpReply single = client->send("GET", "/rest/v1/goals" + filter + "&select=title",
        with(client->as(alice), "Accept", "application/vnd.pgrst.object+json"));
    EXPECT_EQ(single.status, 200);
    EXPECT_EQ(single.json().object(), (QJsonObject { { "title", "represented" } }));
    const HttpReply none = client->send("GET", "/rest/v1/goals?id=eq." + newId().toStdString(),
        with(client->as(alice), "Accept", "application/vnd.pgrst.object+json"));
    EXPECT_EQ(none.status, 406);
    EXPECT_EQ(none.code(), u"PGRST116");

    EXPECT_EQ(
        client->send("PATCH", "/rest/v1/goals" + filter, client->as(alice), R"({"priority":4})").status, 204);
    const HttpReply removed = client->send("DELETE", "/rest/v1/goals" + filter + "&select=priority",
        with(client->as(alice), "Prefer", "return=representation"));
    EXPECT_EQ(removed.status, 200);
    EXPECT_EQ(removed.rows(), QJsonArray({ QJsonObject { { "priority", 4 } } }));
}

TEST_F(GatewayRestTest, FiltersOrderAndPaging)
{
    const QString tag = QStringLiteral("f%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    QJsonArray rows;
    for (int priority = 1; priority <= 5; ++priority)
        rows.append(goal(alice, tag + QStringLiteral("-%1").arg(priority), priority));
    rows.append(goal(alice, tag + QStringLiteral("-none")));
    ASSERT_EQ(insert(alice, "goals", rows).status, 201);

    struct Case
    {
        const char* query;
        QStringList titles; // expected suffixes, in order
    };
    const Case cases[] = {
        { "priority=gte.3&order=priority.desc", { "5", "4", "3" } },
        { "priority=gt.3&order=priority.asc", { "4", "5" } },
        { "priority=lt.3&order=priority", { "1", "2" } },
        { "priority=lte.1", { "1" } },
        { "priority=neq.1&priority=lt.4&order=priority", { "2", "3" } },
        { "priority=eq.2", { "2" } },
        { "priority=in.(1,5)&order=priority", { "1", "5" } },
        { "priority=in.()", {} },
        { "priority=is.null", { "none" } },
        { "priority=not.is.null&order=priority.desc&limit=1", { "5" } },
        { "or=(priority.eq.1,priority.eq.4)&order=priority", { "1", "4" } },
        { "or=(priority.is.null,and(priority.gte.2,priority.lte.3))&order=priority.asc.nullsfirst",
            { "none", "2", "3" } },
        { "order=priority.desc.nullslast&limit=2", { "5", "4" } },
        { "order=priority.asc.nullsfirst&limit=2", { "none", "1" } },
        { "order=priority.asc&limit=2&offset=1", { "2", "3" } },
        { "title=like.*-3", { "3" } },
        { "title=ilike.*-NONE", { "none" } },
    };
    for (const Case& c : cases) {
        const std::string path = "/rest/v1/goals?select=title&title=like." + encoded(tag) + "*&" + c.query;
        const HttpReply reply = client->send("GET", path, client->as(alice));
        ASSERT_EQ(reply.status, 200) << c.query << ": " << reply.body.constData();
        QStringList titles;
        for (const QJsonValue& row : reply.rows())
            titles.append(row[u"title"].toString().mid(tag.size() + 1));
        EXPECT_EQ(titles, c.titles) << c.query;
    }

    const HttpReply aliased = client->send("GET",
        "/rest/v1/goals?select=name:title,priority::text,created:created_at::timestamptz&title=eq."
            + encoded(tag + "-2"),
        client->as(alice));
    ASSERT_EQ(aliased.rows().size(), 1);
    const QJsonObject row = aliased.rows()[0].toObject();
    EXPECT_EQ(row[u"name"].toString(), tag + "-2");
    EXPECT_EQ(row[u"priority"].toString(), u"2");
    EXPECT_TRUE(QDateTime::fromString(row[u"created"].toString(), Qt::ISODateWithMs).isValid())
        << row[u"created"].toString().toStdString();
}

TEST_F(GatewayRestTest, ReadsMoreThanTwentyThousandRows)
{
    const TestUser carol = client->signUp();
    constexpr int Count = 20500;
    // In writes of at most the 10,000 rows one takes.
    constexpr int RowsPerWrite = 10000;
    for (int first = 0; first < Count; first += RowsPerWrite) {
        QJsonArray rows;
        for (int i = first; i < std::min(Count, first + RowsPerWrite); ++i)
            rows.append(goal(carol, QStringLiteral("bulk %1").arg(i), i));
        ASSERT_EQ(insert(carol, "goals", rows, "return=minimal").status, 201);
    }

    const HttpReply all
        = client->send("GET", "/rest/v1/goals?select=id,priority&order=priority.asc", client->as(carol));
    ASSERT_EQ(all.status, 200);
    EXPECT_EQ(all.rows().size(), Count);
    const HttpReply page = client->send(
        "GET", "/rest/v1/goals?select=priority&order=priority.asc&limit=3&offset=20000", client->as(carol));
    EXPECT_EQ(page.rows(),
        QJsonArray({ QJsonObject { { "priority", 20000 } }, QJsonObject { { "priority", 20001 } },
            QJsonObject { { "priority", 20002 } } }));
}

TEST_F(GatewayRestTest, RowsComeOutAsPostgresWritesThemInJson)
{
    QJsonObject row = goal(
        alice, QStringLiteral("quote \" backslash \\ newline \n tab \t bell \x07 \u00e9 \U0001F600"), 7);
    row[u"description"] = QJsonValue::Null;
    row[u"repeats_enabled"] = true;
    row[u"start_date"] = QStringLiteral("2026-01-05T10:00:00.123456+02:00");
    row[u"target_date"] = QStringLiteral("2026-03-01T00:00:00Z");
    row[u"next_due_day"] = QStringLiteral("infinity");
    ASSERT_EQ(insert(alice, "goals", row, "return=minimal").status, 201);

    const HttpReply read = client->send(
        "GET", "/rest/v1/goals?id=eq." + row[u"id"].toString().toStdString(), client->as(alice));
    ASSERT_EQ(read.status, 200) << read.body.constData();
    SqlParams params;
    params.add(row[u"id"].toString().toUtf8());
    const PgResult expected = client->superuser(
        QStringLiteral("SELECT json_agg(g) FROM public.goals g WHERE id = $1::uuid"), params);
    ASSERT_TRUE(expected.ok());
    EXPECT_EQ(read.json(), QJsonDocument::fromJson(expected.bytes(0, 0))) << read.body.constData() << "\n"
                                                                          << expected.bytes(0, 0).constData();
    EXPECT_TRUE(read.body.contains("\"start_date\":\"2026-01-05T08:00:00.123456+00:00\""))
        << read.body.constData();
}

// A read is written row by row while PostgreSQL sends the rows; its reply
// must be the very bytes the same statement's whole result writes, across
// the escapes, nulls, numbers, nested JSON and sizes a pull meets.
TEST_F(GatewayRestTest, PulledRowsAreWrittenAsTheirWholeResultWrites)
{
    const TestUser carol = client->signUp();
    const QString categoryId = newId();
    ASSERT_EQ(
        insert(carol, "categories",
            QJsonObject { { "id", categoryId }, { "user_id", carol.id },
                { "name", QStringLiteral("Fitness \"outdoor\" \u00e9") }, { "color_hex", QJsonValue::Null } },
            "return=minimal")
            .status,
        201);
    const QString awkward
        = QStringLiteral("quote \" backslash \\ newline \n tab \t bell \x07 \u00e9 \u4e2d \U0001F600");
    QJsonArray rows;
    QJsonArray filed;
    for (int i = 0; i < 700; ++i) {
        QJsonObject row
            = goal(carol, QStringLiteral("%1 %2").arg(i, 4, 10, QChar(u'0')).arg(awkward.left(i % 40)),
                i % 7 == 0 ? QJsonValue() : QJsonValue(i % 5));
        row[u"description"] = i % 3 == 0 ? QJsonValue() : QJsonValue(awkward.repeated(1 + i % 9));
        row[u"repeats_enabled"] = i % 2 == 0;
        row[u"start_date"]
            = QStringLiteral("2026-01-05T10:%1:00.%2+02:00").arg(i % 60, 2, 10, QChar(u'0')).arg(i);
        row[u"category_id"] = i % 4 == 0 ? QJsonValue(categoryId) : QJsonValue();
        rows.append(row);
        if (i % 4 == 0)
            filed.append(QJsonObject { { "goal_id", row[u"id"] }, { "category_id", categoryId } });
    }
    ASSERT_EQ(insert(carol, "goals", rows, "return=minimal").status, 201);
    ASSERT_EQ(insert(carol, "goal_categories", filed, "return=minimal").status, 201);

    PgConnection database(client->backend().databaseUrl.toUtf8());
    Catalogue catalogue;
    ASSERT_TRUE(catalogue.load(database));
    const auto snapshot = catalogue.snapshot();
    // The same statement run whole (as the superuser: the filter keeps it to
    // carol's rows, as her row policies do).
    const auto wholeResult = [&](const std::string& query) {
        const RestQuery parsed = RestQueryParser::parse(HttpSupport::queryParameters("?" + query));
        SqlParams params;
        const QString sql
            = RestSqlBuilder(*snapshot, snapshot->tables.value(QStringLiteral("goals")), parsed).read(params);
        return database.exec(sql, params);
    };

    struct Case
    {
        const char* query;
        const char* range;
    };
    const Case cases[] = {
        { "select=*&order=title", "0-699/*" },
        { "select=id,title,description,priority,repeats_enabled,start_date::timestamptz,"
          "filed:goal_categories(category_id,created_at)&order=title",
            "0-699/*" },
        { "select=title,priority::text&order=priority.desc.nullslast,title&limit=5&offset=3", "0-4/*" },
        { "select=title,description&priority=is.null&order=title.desc", "0-99/*" },
        { "select=title&title=eq.none%20such", "*/*" },
    };
    const std::string mine = "user_id=eq." + carol.id.toStdString() + "&";
    for (const Case& c : cases) {
        const PgResult whole = wholeResult(mine + c.query);
        ASSERT_TRUE(whole.ok()) << c.query << ": " << whole.message().toStdString();
        const HttpReply pulled = client->send("GET", "/rest/v1/goals?" + mine + c.query, client->as(carol));
        ASSERT_EQ(pulled.status, 200) << c.query << ": " << pulled.body.left(300).constData();
        EXPECT_EQ(pulled.body.toStdString(), RowsJson::array(whole)) << c.query;
        EXPECT_EQ(pulled.header("Content-Range"), c.range) << c.query;
    }

    const std::string one = mine + "select=*,goal_categories(*)&title=like.0004*";
    const HttpReply object = client->send("GET", "/rest/v1/goals?" + one,
        with(client->as(carol), "Accept", "application/vnd.pgrst.object+json"));
    ASSERT_EQ(object.status, 200) << object.body.constData();
    EXPECT_EQ(object.body.toStdString(), RowsJson::object(wholeResult(one), 0));
}

// A statement that fails after its first rows were sent is refused whole,
// and leaves its connection ready for the next request.
TEST_F(GatewayRestTest, ARowThatFailsAfterOthersRefusesTheWholeRead)
{
    // Unsorted, the rows are cast as the scan meets them, in the order they
    // were written (in the heap) or by id (in the index): "x" fails last,
    // after the others went out.
    QStringList ids { newId(), newId(), newId() };
    ids.sort();
    QJsonArray rows;
    for (int i = 0; i < 3; ++i) {
        QJsonObject row = goal(alice, i < 2 ? QString::number(i + 1) : QStringLiteral("x"));
        row[u"id"] = ids[i];
        rows.append(row);
    }
    ASSERT_EQ(insert(alice, "goals", rows, "return=minimal").status, 201);
    const std::string these = "&id=in.(" + ids.join(u',').toStdString() + ")";

    const HttpReply failed
        = client->send("GET", "/rest/v1/goals?select=title::integer" + these, client->as(alice));
    EXPECT_EQ(failed.status, 400) << failed.body.constData();
    EXPECT_EQ(failed.code(), u"22P02") << failed.body.constData();
    EXPECT_TRUE(failed.header("Content-Range").empty());
    for (int again = 0; again < 3; ++again) {
        const HttpReply read
            = client->send("GET", "/rest/v1/goals?select=title&order=id" + these, client->as(alice));
        EXPECT_EQ(read.body, R"([{"title":"1"},{"title":"2"},{"title":"x"}])");
    }
}

TEST_F(GatewayRestTest, RpcTakesNamedParametersAndRunsAsTheCaller)
{
    ASSERT_TRUE(client
                    ->superuser(QStringLiteral(
                        "CREATE OR REPLACE FUNCTION public.gateway_test_add(p_a integer, p_b integer DEFAULT "
                        "10) RETURNS integer "
                        "LANGUAGE sql AS 'SELECT p_a + p_b';"
                        "CREATE OR REPLACE FUNCTION public.gateway_test_titles(p_prefix text) RETURNS SETOF "
                        "public.goals "
                        "LANGUAGE sql STABLE AS 'SELECT * FROM public.goals WHERE title LIKE p_prefix || "
                        "''%'' ORDER BY title';"
                        "CREATE OR REPLACE FUNCTION public.gateway_test_ids(p_ids uuid[]) RETURNS SETOF uuid "
                        "LANGUAGE sql AS 'SELECT unnest(p_ids)';"
                        "GRANT EXECUTE ON FUNCTION public.gateway_test_add, public.gateway_test_titles, "
                        "public.gateway_test_ids TO authenticated"))
                    .ok());
    // The gateway reads new functions at most once a second, and others
    // beside this suite may have just made it read its catalogue.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (
        client->send("POST", "/rest/v1/rpc/gateway_test_add", client->as(alice), R"({"p_a":0})").status != 200
        && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const QString tag = QStringLiteral("rpc%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    ASSERT_EQ(insert(alice, "goals", goal(alice, tag + "-alice")).status, 201);
    ASSERT_EQ(insert(bob, "goals", goal(bob, tag + "-bob")).status, 201);

    EXPECT_EQ(
        client->send("POST", "/rest/v1/rpc/gateway_test_add", client->as(alice), R"({"p_a":2,"p_b":3})").body,
        "5");
    EXPECT_EQ(
        client->send("POST", "/rest/v1/rpc/gateway_test_add", client->as(alice), R"({"p_a":2})").body, "12");
    const HttpReply titles = client->send("POST", "/rest/v1/rpc/gateway_test_titles", client->as(alice),
        json(QJsonObject { { "p_prefix", tag } }));
    ASSERT_EQ(titles.rows().size(), 1) << titles.body.constData();
    EXPECT_EQ(titles.rows()[0][u"title"].toString(), tag + "-alice");
    const QString id = newId();
    EXPECT_EQ(client
                  ->send("POST", "/rest/v1/rpc/gateway_test_ids", client->as(alice),
                      json(QJsonObject { { "p_ids", QJsonArray { id } } }))
                  .rows(),
        QJsonArray { id });
    EXPECT_EQ(
        client->send("POST", "/rest/v1/rpc/is_current_user_admin", client->as(alice), "{}").body, "false");

    const HttpReply unknownParameter
        = client->send("POST", "/rest/v1/rpc/gateway_test_add", client->as(alice), R"({"p_user_id":1})");
    EXPECT_EQ(unknownParameter.status, 404);
    EXPECT_EQ(unknownParameter.code(), u"PGRST202");
    const HttpReply badValue = client->send(
        "POST", "/rest/v1/rpc/gateway_test_add", client->as(alice), R"({"p_a":"1; drop table goals"})");
    EXPECT_EQ(badValue.status, 400);
    EXPECT_EQ(badValue.code(), u"22P02");

    client->superuser(QStringLiteral(
        "DROP FUNCTION public.gateway_test_add, public.gateway_test_titles, public.gateway_test_ids"));
}

// A function's reply was taken whole, however long; it holds the bound of
// every reply.
TEST_F(GatewayRestTest, AFunctionsReplyPastTheBoundIsRefused)
{
    ASSERT_TRUE(client
                    ->superuser(QStringLiteral(
                        "CREATE OR REPLACE FUNCTION public.gateway_test_long(p_length integer) RETURNS text "
                        "LANGUAGE sql AS 'SELECT repeat(''x'', p_length)';"
                        "GRANT EXECUTE ON FUNCTION public.gateway_test_long TO authenticated"))
                    .ok());
    const auto call = [](int length) {
        return client->send("POST", "/rest/v1/rpc/gateway_test_long", client->as(alice),
            json(QJsonObject { { "p_length", length } }));
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (call(1).status != 200 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    EXPECT_EQ(call(3).body, R"("xxx")");
    const HttpReply refused = call(70 * 1000 * 1000);
    EXPECT_EQ(refused.status, 500);
    EXPECT_EQ(refused.code(), u"54000") << refused.body.left(300).constData();

    client->superuser(QStringLiteral("DROP FUNCTION public.gateway_test_long"));
}

TEST_F(GatewayRestTest, BadInputGetsAClearRefusalAndChangesNothing)
{
    const QJsonObject kept = goal(alice, "kept");
    ASSERT_EQ(insert(alice, "goals", kept).status, 201);
    const QString ownGoals
        = QStringLiteral("SELECT count(*) FROM public.goals WHERE user_id = '%1'").arg(alice.id);
    const int before = superuserCount(ownGoals);

    struct Case
    {
        const char* name;
        const char* method;
        std::string path;
        QByteArray body;
        int status;
        const char* code;
    };
    const std::string id = kept[u"id"].toString().toStdString();
    const Case cases[] = {
        { "unknown table", "GET", "/rest/v1/no_such_table", {}, 404, "PGRST205" },
        { "unknown select column", "GET", "/rest/v1/goals?select=id,secret", {}, 400, "42703" },
        { "unknown filter column", "GET", "/rest/v1/goals?secret=eq.1", {}, 400, "42703" },
        { "unknown order column", "GET", "/rest/v1/goals?order=secret.desc", {}, 400, "42703" },
        { "quoted injected column", "GET",
            "/rest/v1/goals?select=" + encoded(R"("title"";drop table goals;--")"), {}, 400, "42703" },
        { "injected filter column", "GET", "/rest/v1/goals?" + encoded("id) or (1=1") + "=eq.1", {}, 400,
            "42703" },
        { "injected cast", "GET", "/rest/v1/goals?select=" + encoded("title::text;drop table goals"), {}, 400,
            "PGRST100" },
        { "filter value carrying SQL", "GET", "/rest/v1/goals?id=eq." + encoded("' or '1'='1"), {}, 400,
            "22P02" },
        { "unknown operator", "GET", "/rest/v1/goals?title=regex.x", {}, 400, "PGRST100" },
        { "malformed limit", "GET", "/rest/v1/goals?limit=1;drop", {}, 400, "PGRST100" },
        { "malformed JSON", "POST", "/rest/v1/goals", "{\"title\":", 400, "PGRST102" },
        { "keys differ", "POST", "/rest/v1/goals",
            json(QJsonArray { goal(alice, "x"), QJsonObject { { "id", newId() }, { "user_id", alice.id } } }),
            400, "PGRST102" },
        { "unknown payload column", "POST", "/rest/v1/goals",
            R"({"id":"3f8c8f3e-0000-4000-8000-000000000001","secret":1})", 400, "PGRST204" },
        { "injected payload column", "POST", "/rest/v1/goals",
            R"({"title\") values ('x'); drop table goals; --":1})", 400, "PGRST204" },
        { "update with unknown column", "PATCH", "/rest/v1/goals?id=eq." + id, R"({"secret":1})", 400,
            "PGRST204" },
        { "missing required value", "POST", "/rest/v1/goals",
            json(QJsonObject { { "id", newId() }, { "user_id", alice.id } }), 400, "23502" },
        { "duplicate key", "POST", "/rest/v1/goals", json(kept), 409, "23505" },
    };
    for (const Case& c : cases) {
        const HttpReply reply
            = client->send(c.method, c.path, client->as(alice), c.body.isNull() ? QByteArray() : c.body);
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body.constData();
        EXPECT_EQ(reply.code(), QString::fromLatin1(c.code)) << c.name;
        EXPECT_FALSE(reply.json().object().value(u"message").toString().isEmpty()) << c.name;
    }
    EXPECT_EQ(superuserCount(ownGoals), before);
    EXPECT_EQ(
        superuserCount(QStringLiteral("SELECT count(*) FROM public.goals WHERE id = '%1' AND title = 'kept'")
                           .arg(kept[u"id"].toString())),
        1);
}

TEST_F(GatewayRestTest, TokensThatAreNotGenuineGet401)
{
    const QByteArray secret = client->backend().jwtSecret.toUtf8();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject claims { { "iss", "veyrune" }, { "sub", alice.id }, { "role", "authenticated" },
        { "aud", "authenticated" }, { "exp", double(now + 600) },
        { "session_id", tokenClaims(alice.accessToken).value(u"session_id") } };
    const QByteArray genuine = Jwt::sign(claims, secret);
    const QList<QByteArray> parts = genuine.split('.');
    const auto encode = [](const QJsonObject& object) {
        return QJsonDocument(object)
            .toJson(QJsonDocument::Compact)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    QJsonObject elevated = claims;
    elevated[u"role"] = QStringLiteral("service_role");
    QJsonObject expired = claims;
    expired[u"exp"] = double(now - 10);
    QJsonObject unknownRole = claims;
    unknownRole[u"role"] = QStringLiteral("postgres");
    QJsonObject forever = claims;
    forever.remove(u"exp");
    QJsonObject sessionless = claims;
    sessionless.remove(u"session_id");
    QJsonObject otherSession = claims;
    otherSession[u"session_id"] = newId();
    QJsonObject otherIssuer = claims;
    otherIssuer[u"iss"] = QStringLiteral("supabase");
    QJsonObject otherAudience = claims;
    otherAudience[u"aud"] = QStringLiteral("storage");
    QJsonObject notYetValid = claims;
    notYetValid[u"nbf"] = double(now + 600);

    struct Case
    {
        const char* name;
        QByteArray token;
    };
    const Case cases[] = {
        { "tampered payload", parts[0] + '.' + encode(elevated) + '.' + parts[2] },
        { "tampered signature", parts[0] + '.' + parts[1] + '.' + QByteArray(parts[2]).replace(0, 2, "AA") },
        { "expired", Jwt::sign(expired, secret) },
        { "alg none", encode({ { "alg", "none" }, { "typ", "JWT" } }) + '.' + encode(elevated) + '.' },
        { "other secret", Jwt::sign(claims, "not the backend's secret, but long enough to look real") },
        { "role the database must not switch to", Jwt::sign(unknownRole, secret) },
        { "no expiry", Jwt::sign(forever, secret) },
        { "no session", Jwt::sign(sessionless, secret) },
        { "a session that never was", Jwt::sign(otherSession, secret) },
        { "another issuer", Jwt::sign(otherIssuer, secret) },
        { "another audience", Jwt::sign(otherAudience, secret) },
        { "not valid yet", Jwt::sign(notYetValid, secret) },
        { "not a token", "garbage" },
    };
    for (const Case& c : cases) {
        const HttpReply reply
            = client->send("GET", "/rest/v1/goals", client->withToken(QString::fromLatin1(c.token)));
        EXPECT_EQ(reply.status, 401) << c.name << ": " << reply.body.constData();
        EXPECT_EQ(reply.code(), u"PGRST301") << c.name;
    }
    EXPECT_EQ(
        client->send("GET", "/rest/v1/goals", client->withToken(QString::fromLatin1(genuine))).status, 200);
}

// Query values are decoded as forms encode them: "+" is a space, and a plus
// itself arrives as "%2B".
TEST_F(GatewayRestTest, QueryValuesReadPlusAsASpace)
{
    const QString tag = QStringLiteral("plus%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    ASSERT_EQ(insert(alice, "goals", QJsonArray { goal(alice, tag + " two words"), goal(alice, tag + "+1") })
                  .status,
        201);
    struct Case
    {
        std::string filter;
        QStringList titles;
    };
    const Case cases[] = {
        { "title=eq." + tag.toStdString() + "+two+words", { tag + " two words" } },
        { "title=eq." + tag.toStdString() + "%20two%20words", { tag + " two words" } },
        { "title=eq." + tag.toStdString() + "%2B1", { tag + "+1" } },
        { "title=like." + tag.toStdString() + "*&order=title.asc", { tag + " two words", tag + "+1" } },
    };
    for (const Case& c : cases) {
        const HttpReply reply
            = client->send("GET", "/rest/v1/goals?select=title&" + c.filter, client->as(alice));
        ASSERT_EQ(reply.status, 200) << c.filter << ": " << reply.body.constData();
        QStringList titles;
        for (const QJsonValue& row : reply.rows())
            titles.append(row[u"title"].toString());
        EXPECT_EQ(titles, c.titles) << c.filter;
    }
}

} // namespace
