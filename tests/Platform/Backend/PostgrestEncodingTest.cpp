#include "Collect.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Backend/PostgrestFilter.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>
#include <QUrlQuery>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

struct FilterCase
{
    const char* name;
    PostgrestFilter filter;
    const char* parameter; // value of the column's query parameter
    const char* nested; // the same condition inside or=(...)
};

const QUuid someId = QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));

std::vector<FilterCase> filterCases()
{
    using F = PostgrestFilter;
    return {
        { "uuid is upper case", F::eq("id", someId), "eq.0F8FAD5B-D9CB-469F-A165-70867728950E",
            "id.eq.0F8FAD5B-D9CB-469F-A165-70867728950E" },
        { "date is UTC with milliseconds",
            F::gte(
                "updated_at", QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0, 5), QTimeZone("Europe/Berlin"))),
            "gte.2026-03-01T09:00:00.005Z", "updated_at.gte.\"2026-03-01T09:00:00.005Z\"" },
        { "number", F::lt("priority", 3), "lt.3", "priority.lt.3" },
        { "boolean", F::neq("done", true), "neq.true", "done.neq.true" },
        { "text with list syntax stays literal alone, quoted in a list", F::eq("title", "a,b (c): \"d\" \\e"),
            "eq.a,b (c): \"d\" \\e", "title.eq.\"a,b (c): \\\"d\\\" \\\\e\"" },
        { "empty text", F::gt("title", QString()), "gt.", "title.gt.\"\"" },
        { "in list quotes what needs it", F::in("title", { "plain", "with,comma", "x)y" }),
            "in.(plain,\"with,comma\",\"x)y\")", "title.in.(plain,\"with,comma\",\"x)y\")" },
        { "in with no values", F::in("id", {}), "in.()", "id.in.()" },
        { "is null", F::is("deleted_at", F::IsValue::Null), "is.null", "deleted_at.is.null" },
        { "is not null", F::is("deleted_at", F::IsValue::NotNull), "not.is.null", "deleted_at.not.is.null" },
        { "is false", F::is("done", F::IsValue::False), "is.false", "done.is.false" },
        { "ilike pattern", F::ilike("title", "%" + Postgrest::ilikeEscaped("50%_off\\") + "%"),
            "ilike.%50\\%\\_off\\\\%", "title.ilike.\"%50\\\\%\\\\_off\\\\\\\\%\"" },
    };
}

} // namespace

TEST(ClientFilterEncoding, ConditionsAreWrittenAndQuoted)
{
    for (const FilterCase& c : filterCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.filter.parameterValue(), QString::fromUtf8(c.parameter));
        EXPECT_EQ(c.filter.nestedText(), QString::fromUtf8(c.nested));
    }
}

TEST(ClientFilterEncoding, SelectListLosesLayoutButNotQuotedNames)
{
    EXPECT_EQ(
        Postgrest::compactSelect("id,\n    title,\n  \"odd name\""), QStringLiteral("id,title,\"odd name\""));
}

class ClientQueryEncoding : public ::testing::Test
{
protected:
    BackendClient client { QUrl(QStringLiteral("http://127.0.0.1:9/")), QStringLiteral("anon"),
        std::make_shared<MemorySessionStore>() };

    static QList<QPair<QString, QString>> queryOf(const HttpRequest& request)
    {
        return QUrlQuery(request.url).queryItems(QUrl::FullyDecoded);
    }
};

TEST_F(ClientQueryEncoding, SelectWithFiltersOrderAndLimit)
{
    const HttpRequest request
        = client.from("goals")
              .select("id, title")
              .eq("user_id", someId)
              .is("deleted_at", PostgrestFilter::IsValue::Null)
              .orFilter({ PostgrestFilter::eq("title", "a,b"), PostgrestFilter::lt("priority", 2) })
              .order("target_date", QueryBuilder::Order::Ascending, QueryBuilder::Nulls::Last)
              .order("title", QueryBuilder::Order::Descending, QueryBuilder::Nulls::First)
              .limit(10)
              .request();
    EXPECT_EQ(request.method, QByteArray("GET"));
    EXPECT_EQ(request.url.path(), QStringLiteral("/rest/v1/goals"));
    const QList<QPair<QString, QString>> expected {
        { "select", "id,title" },
        { "user_id", "eq.0F8FAD5B-D9CB-469F-A165-70867728950E" },
        { "deleted_at", "is.null" },
        { "or", "(title.eq.\"a,b\",priority.lt.2)" },
        { "order", "target_date.asc.nullslast,title.desc.nullsfirst" },
        { "limit", "10" },
    };
    EXPECT_EQ(queryOf(request), expected);
}

TEST_F(ClientQueryEncoding, ValuesThatLookLikeUrlSyntaxStayInsideTheirParameter)
{
    const HttpRequest request = client.from("goals").eq("title", "a&limit=1#x+y %z?").request();
    const QByteArray encoded = request.url.toEncoded();
    EXPECT_TRUE(encoded.contains("title=eq.a%26limit%3D1%23x%2By%20%25z%3F")) << encoded.constData();
    EXPECT_EQ(queryOf(request).size(), 2);
    EXPECT_EQ(QUrlQuery(request.url).queryItemValue("title", QUrl::FullyDecoded),
        QStringLiteral("eq.a&limit=1#x+y %z?"));
}

TEST_F(ClientQueryEncoding, TableNamesAreOnePathSegment)
{
    EXPECT_EQ(client.from("../auth/users").request().url.toEncoded(QUrl::RemoveQuery),
        QByteArray("http://127.0.0.1:9/rest/v1/..%2Fauth%2Fusers"));
}

TEST_F(ClientQueryEncoding, WritesCarryBodyAndPreferences)
{
    const QJsonArray rows { QJsonObject { { "goal_id", "G" }, { "tag_id", "T" } } };
    struct Case
    {
        const char* name;
        HttpRequest request;
        QByteArray method;
        QByteArray prefer;
        QList<QPair<QString, QString>> query;
    };
    const std::vector<Case> cases {
        { "insert returns nothing by default", client.from("tags").insert(rows).request(), "POST",
            "return=minimal", {} },
        { "insert with select returns rows", client.from("tags").insert(rows).select("id").request(), "POST",
            "return=representation", { { "select", "id" } } },
        { "upsert names its conflict target",
            client.from("goal_tags").upsert(rows, "goal_id,tag_id").request(), "POST",
            "return=minimal,resolution=merge-duplicates", { { "on_conflict", "goal_id,tag_id" } } },
        { "upsert ignoring duplicates",
            client.from("goal_tags")
                .upsert(rows, "goal_id,tag_id", QueryBuilder::Duplicates::Ignore)
                .request(),
            "POST", "return=minimal,resolution=ignore-duplicates", { { "on_conflict", "goal_id,tag_id" } } },
        { "update asked for rows returns them",
            client.from("goals").update({ { "title", "x" } }).eq("id", 1).request(QueryBuilder::Shape::Rows),
            "PATCH", "return=representation", { { "select", "*" }, { "id", "eq.1" } } },
        { "delete", client.from("goals").remove().eq("id", 1).request(), "DELETE", "return=minimal",
            { { "id", "eq.1" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.request.method, c.method);
        EXPECT_EQ(c.request.header("Prefer"), c.prefer);
        EXPECT_EQ(queryOf(c.request), c.query);
        if (c.method == "POST") {
            EXPECT_EQ(c.request.body, QByteArray(R"([{"goal_id":"G","tag_id":"T"}])"));
        }
    }
}

TEST_F(ClientQueryEncoding, SingleObjectAsksForTheObjectForm)
{
    EXPECT_EQ(client.from("goals").eq("id", 1).request(QueryBuilder::Shape::Object).header("Accept"),
        QByteArray("application/vnd.pgrst.object+json"));
}

TEST_F(ClientQueryEncoding, StoragePublicUrlEncodesBucketAndPath)
{
    EXPECT_EQ(client.storage().publicUrl("Profile Pics", "ABC/avatar 1.png").toEncoded(),
        QByteArray("http://127.0.0.1:9/storage/v1/object/public/Profile%20Pics/ABC/avatar%201.png"));
}
