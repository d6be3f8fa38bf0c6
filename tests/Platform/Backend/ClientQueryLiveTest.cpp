#include "Collect.h"
#include "LiveBackend.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>

using namespace LiveBackend;

namespace {

const QDateTime january = QDateTime(QDate(2026, 1, 10), QTime(8, 0), Qt::UTC);

// Four goals of one user whose titles hold the characters that break naive
// query strings.
class ClientQuery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client = signedInClient();
        ASSERT_TRUE(client->auth().currentUser());
        userId = client->auth().currentUser()->id;
        QJsonArray rows;
        const struct
        {
            const char* title;
            int priority;
            QJsonValue targetDate;
        } goals[] = {
            { "Alpha", 1, january.toString(Qt::ISODateWithMs) },
            { "Beta, with comma", 2, QJsonValue::Null },
            { "50% done (really)", 3, january.addDays(5).toString(Qt::ISODateWithMs) },
            { "a&b=c+d", 4, QJsonValue::Null },
        };
        for (const auto& goal : goals) {
            const QUuid id = QUuid::createUuid();
            ids.insert(QString::fromUtf8(goal.title), id);
            rows.append(QJsonObject { { "id", uuidText(id) }, { "user_id", uuidText(userId) },
                { "title", goal.title }, { "priority", goal.priority }, { "target_date", goal.targetDate } });
        }
        const BackendResult<QJsonArray> inserted
            = runToEnd(client->from("goals").insert(rows).select("id").rows());
        ASSERT_TRUE(inserted.ok()) << inserted.error().description().toStdString();
        ASSERT_EQ(inserted->size(), 4);
    }

    QStringList titles(QueryBuilder query) const
    {
        const BackendResult<QJsonArray> rows = runToEnd(query.rows());
        EXPECT_TRUE(rows.ok()) << (rows ? "" : rows.error().description().toStdString());
        QStringList result;
        for (const QJsonValue& row : rows.ok() ? *rows : QJsonArray())
            result.append(row.toObject().value("title").toString());
        return result;
    }

    QueryBuilder goals() const { return client->from("goals").select("title").order("priority"); }

    std::unique_ptr<BackendClient> client;
    QUuid userId;
    QHash<QString, QUuid> ids;
};

struct GoalRecord
{
    QString title;
    static Result<GoalRecord> fromJson(const QJsonObject& object)
    {
        if (!object.value("title").isString())
            return Error { QStringLiteral("no title") };
        return GoalRecord { object.value("title").toString() };
    }
};

} // namespace

TEST_F(ClientQuery, FiltersSelectTheRightRows)
{
    using F = PostgrestFilter;
    const QString all[] = { "Alpha", "Beta, with comma", "50% done (really)", "a&b=c+d" };
    struct Case
    {
        const char* name;
        QueryBuilder query;
        QStringList expected;
    };
    const std::vector<Case> cases {
        { "eq", goals().eq("title", "Beta, with comma"), { all[1] } },
        { "eq with URL syntax", goals().eq("title", "a&b=c+d"), { all[3] } },
        { "eq on uuid", goals().eq("id", ids.value(all[2])), { all[2] } },
        { "neq", goals().neq("title", "Alpha"), { all[1], all[2], all[3] } },
        { "gt", goals().gt("priority", 2), { all[2], all[3] } },
        { "gte", goals().gte("priority", 2), { all[1], all[2], all[3] } },
        { "lt", goals().lt("priority", 2), { all[0] } },
        { "lte", goals().lte("priority", 2), { all[0], all[1] } },
        { "gte on a date", goals().gte("target_date", january.addDays(1)), { all[2] } },
        { "in with quoted values", goals().in("title", { all[1], all[2], "missing" }), { all[1], all[2] } },
        { "in on uuids", goals().in("id", { ids.value(all[0]), ids.value(all[3]) }), { all[0], all[3] } },
        { "in with no values", goals().in("id", {}), {} },
        { "is null", goals().is("target_date", F::IsValue::Null), { all[1], all[3] } },
        { "is not null", goals().is("target_date", F::IsValue::NotNull), { all[0], all[2] } },
        { "ilike", goals().ilike("title", "%ALPH%"), { all[0] } },
        { "ilike with escaped user text", goals().ilike("title", "%" + Postgrest::ilikeEscaped("50%") + "%"),
            { all[2] } },
        { "ilike escaping keeps % literal", goals().ilike("title", Postgrest::ilikeEscaped("%")), {} },
        { "or", goals().orFilter({ F::eq("title", all[1]), F::lt("priority", 2) }), { all[0], all[1] } },
        { "or with quoted text",
            goals().orFilter({ F::eq("title", all[2]), F::is("target_date", F::IsValue::Null) }),
            { all[1], all[2], all[3] } },
        { "limit", goals().limit(2), { all[0], all[1] } },
        { "offset", goals().limit(2).offset(2), { all[2], all[3] } },
        { "descending",
            client->from("goals").select("title").order("priority", QueryBuilder::Order::Descending),
            { all[3], all[2], all[1], all[0] } },
        { "nulls first",
            client->from("goals")
                .select("title")
                .order("target_date", QueryBuilder::Order::Ascending, QueryBuilder::Nulls::First)
                .order("priority"),
            { all[1], all[3], all[0], all[2] } },
        { "nulls last",
            client->from("goals")
                .select("title")
                .order("target_date", QueryBuilder::Order::Ascending, QueryBuilder::Nulls::Last)
                .order("priority"),
            { all[0], all[2], all[1], all[3] } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(titles(c.query), c.expected);
    }
}

TEST_F(ClientQuery, SingleObjectAndTypedRecords)
{
    const BackendResult<QJsonObject> one
        = runToEnd(client->from("goals").select("title").eq("title", "Alpha").object());
    ASSERT_TRUE(one.ok()) << one.error().description().toStdString();
    EXPECT_EQ(one->value("title").toString(), QStringLiteral("Alpha"));

    const BackendResult<QJsonObject> several = runToEnd(client->from("goals").select("title").object());
    ASSERT_FALSE(several.ok());
    EXPECT_EQ(several.error().code, QStringLiteral("PGRST116"));

    QStringList log;
    Log::setSink([&](const QString& line) { log.append(line); });
    // "id" alone has no title: every row but the good one is skipped, not the list.
    const BackendResult<QList<GoalRecord>> records
        = runToEnd(client->from("goals").select("title").eq("title", "Alpha").decodeRows<GoalRecord>());
    const BackendResult<QList<GoalRecord>> bad
        = runToEnd(client->from("goals").select("id").limit(2).decodeRows<GoalRecord>());
    Log::setSink({});
    ASSERT_TRUE(records.ok());
    ASSERT_EQ(records->size(), 1);
    EXPECT_EQ(records->first().title, QStringLiteral("Alpha"));
    ASSERT_TRUE(bad.ok());
    EXPECT_TRUE(bad->isEmpty());
    EXPECT_EQ(log.size(), 2);

    const BackendResult<GoalRecord> record
        = runToEnd(client->from("goals").select("title").eq("priority", 3).decodeObject<GoalRecord>());
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->title, QStringLiteral("50% done (really)"));
}

TEST_F(ClientQuery, RowsReadOnAWorkerThreadAreTheRowsReadHere)
{
    const auto titlesOf = [](const BackendResult<QList<GoalRecord>>& records) {
        QStringList names;
        for (const GoalRecord& record : records.value())
            names.append(record.title);
        return names;
    };
    QStringList log;
    Log::setSink([&](const QString& line) { log.append(line); });
    const BackendResult<QList<GoalRecord>> here
        = runToEnd(client->from("goals").select("title").order("priority").decodeRows<GoalRecord>());
    const BackendResult<QList<GoalRecord>> aside
        = runToEnd(client->from("goals").select("title").order("priority").decodeRowsAside<GoalRecord>());
    // The skipped rows are logged from the worker.
    const BackendResult<QList<GoalRecord>> skipped
        = runToEnd(client->from("goals").select("id").limit(2).decodeRowsAside<GoalRecord>());
    const BackendResult<QList<GoalRecord>> missing
        = runToEnd(client->from("no_such_table").select("*").decodeRowsAside<GoalRecord>());
    Log::setSink({});
    ASSERT_TRUE(here.ok() && aside.ok());
    EXPECT_FALSE(titlesOf(here).isEmpty());
    EXPECT_EQ(titlesOf(aside), titlesOf(here));
    ASSERT_TRUE(skipped.ok());
    EXPECT_TRUE(skipped->isEmpty());
    EXPECT_EQ(log.size(), 2);
    EXPECT_FALSE(missing.ok());
}

TEST_F(ClientQuery, UpdateAndDeleteReportTheRowsTheyTouched)
{
    const BackendResult<QJsonArray> updated = runToEnd(client->from("goals")
                                                           .update(QJsonObject { { "status", "done" } })
                                                           .lte("priority", 2)
                                                           .select("title")
                                                           .rows());
    ASSERT_TRUE(updated.ok()) << updated.error().description().toStdString();
    EXPECT_EQ(updated->size(), 2);
    EXPECT_EQ(titles(client->from("goals").select("title").eq("status", "done").order("priority")),
        QStringList({ "Alpha", "Beta, with comma" }));

    const BackendResult<QJsonArray> none = runToEnd(
        client->from("goals").update(QJsonObject { { "status", "x" } }).eq("id", QUuid::createUuid()).rows());
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->isEmpty()) << "a write that matched nothing says so";

    const BackendResult<QJsonArray> deleted
        = runToEnd(client->from("goals").remove().eq("title", "a&b=c+d").select("id").rows());
    ASSERT_TRUE(deleted.ok());
    ASSERT_EQ(deleted->size(), 1);
    EXPECT_EQ(QUuid::fromString(deleted->first().toObject().value("id").toString()), ids.value("a&b=c+d"));
    EXPECT_EQ(titles(goals()).size(), 3);

    const BackendResult<QJsonValue> minimal
        = runToEnd(client->from("goals").remove().eq("title", "Alpha").execute());
    ASSERT_TRUE(minimal.ok());
    EXPECT_TRUE(minimal->isNull());
    EXPECT_EQ(titles(goals()).size(), 2);
}

TEST_F(ClientQuery, UpsertMergesOnACompoundConflictTarget)
{
    const QUuid tagId = QUuid::createUuid();
    ASSERT_TRUE(runToEnd(client->from("tags")
                             .insert(QJsonObject { { "id", uuidText(tagId) }, { "user_id", uuidText(userId) },
                                 { "name", "t" } })
                             .execute())
                    .ok());
    const QString goalId = uuidText(ids.value("Alpha"));
    const auto link = [&](const QString& createdAt) {
        return QJsonArray { QJsonObject {
            { "goal_id", goalId }, { "tag_id", uuidText(tagId) }, { "created_at", createdAt } } };
    };
    for (const char* createdAt : { "2026-01-01T00:00:00.000", "2026-02-01T00:00:00.000" }) {
        const BackendResult<QJsonValue> upserted
            = runToEnd(client->from("goal_tags").upsert(link(createdAt), "goal_id,tag_id").execute());
        ASSERT_TRUE(upserted.ok()) << upserted.error().description().toStdString();
    }
    const BackendResult<QJsonArray> rows
        = runToEnd(client->from("goal_tags").select("created_at").eq("goal_id", goalId).rows());
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 1) << "the second upsert merged into the first row";
    EXPECT_TRUE(rows->first().toObject().value("created_at").toString().startsWith("2026-02-01"));

    const BackendResult<QJsonValue> plainInsert
        = runToEnd(client->from("goal_tags").insert(link("2026-03-01T00:00:00.000")).execute());
    ASSERT_FALSE(plainInsert.ok());
    EXPECT_EQ(plainInsert.error().code, QStringLiteral("23505"));
    EXPECT_EQ(plainInsert.error().httpStatus, 409);
}

TEST_F(ClientQuery, RefusedWritesSurfaceTheServersCode)
{
    auto stranger = signedInClient();
    const QJsonObject foreignGoal { { "id", uuidText(QUuid::createUuid()) }, { "user_id", uuidText(userId) },
        { "title", "not mine" } };
    const BackendResult<QJsonValue> refused = runToEnd(stranger->from("goals").insert(foreignGoal).execute());
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().isRowLevelSecurity()) << refused.error().code.toStdString();
    EXPECT_EQ(refused.error().httpStatus, 403);
    EXPECT_FALSE(refused.error().description().isEmpty());

    EXPECT_TRUE(runToEnd(stranger->from("goals").select("id").rows())->isEmpty()) << "nor can it read them";

    auto anonymous = LiveBackend::client();
    const BackendResult<QJsonValue> anonymousWrite
        = runToEnd(anonymous->from("goals").insert(foreignGoal).execute());
    ASSERT_FALSE(anonymousWrite.ok());
    EXPECT_TRUE(anonymousWrite.error().isRowLevelSecurity());
    EXPECT_EQ(anonymousWrite.error().httpStatus, 401);
}

TEST_F(ClientQuery, RpcCallsAFunctionWithTheCallersIdentity)
{
    const BackendResult<QJsonValue> admin = runToEnd(client->rpc("is_current_user_admin", {}));
    ASSERT_TRUE(admin.ok()) << admin.error().description().toStdString();
    EXPECT_EQ(*admin, QJsonValue(false));

    const BackendResult<QJsonValue> missing = runToEnd(
        client->rpc("no_such_function", QJsonObject { { "p_goal_id", uuidText(QUuid::createUuid()) } }));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind, BackendError::Kind::Http);
    EXPECT_GE(missing.error().httpStatus, 400);
}

namespace {

struct PagedRow
{
    QString id;
    qint64 stamp = 0;
    static Result<PagedRow> fromJson(const QJsonObject& object)
    {
        if (!object.value("id").isString())
            return Error { QStringLiteral("no id") };
        return PagedRow { object.value("id").toString(), object.value("sync_stamp").toInteger() };
    }
};

} // namespace

// A read whose answer passes the server's bound on one reply comes in pages
// that together are the whole answer, each row once and in the order asked,
// however many rows share the value they are ordered by.
TEST(ClientQueryPages, AReadPastTheServersBoundComesWholeInPages)
{
    const std::unique_ptr<BackendClient> client = signedInClient();
    ASSERT_TRUE(client->auth().currentUser());
    const QString user = uuidText(client->auth().currentUser()->id);
    // Written past the triggers: rows of 20 kB, and change stamps that only
    // three values share.
    constexpr int rowCount = 4000;
    queryDatabase(
        QStringLiteral("SET session_replication_role = replica; "
                       "INSERT INTO public.goals (id, user_id, title, description, sync_stamp) "
                       "SELECT gen_random_uuid(), '%1', 'Goal ' || i, repeat('x', 20000), mod(i, 3) "
                       "FROM generate_series(1, %2) AS i;")
            .arg(user)
            .arg(rowCount));

    const struct
    {
        const char* name;
        QueryBuilder query;
        bool byStamp;
    } cases[] = {
        { "in change order", client->from("goals").select("*").eq("user_id", user).order("sync_stamp"),
            true },
        { "in no order, without the id asked",
            client->from("goals").select("title,description").eq("user_id", user), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BackendResult<QList<PagedRow>> rows = runToEnd(c.query.decodeRows<PagedRow>());
        ASSERT_TRUE(rows.ok()) << rows.error().description().toStdString();
        QSet<QString> ids;
        for (const PagedRow& row : *rows)
            ids.insert(row.id);
        EXPECT_EQ(rows->size(), rowCount);
        EXPECT_EQ(ids.size(), rowCount) << "a row came twice";
        if (c.byStamp) {
            EXPECT_TRUE(std::is_sorted(rows->cbegin(), rows->cend(),
                [](const PagedRow& a, const PagedRow& b) { return a.stamp < b.stamp; }));
        }
    }
}
