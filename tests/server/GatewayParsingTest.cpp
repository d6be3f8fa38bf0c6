#include "server/gateway/ApiError.h"
#include "server/gateway/GatewayContext.h"
#include "server/gateway/HttpDate.h"
#include "server/gateway/Jwt.h"
#include "server/gateway/MediaType.h"
#include "server/gateway/PgResult.h"
#include "server/gateway/RequestHead.h"
#include "server/gateway/RestQueryParser.h"
#include "server/gateway/RestSqlBuilder.h"
#include "server/gateway/RowsJson.h"
#include "server/gateway/RpcCall.h"
#include "server/gateway/SignInThrottle.h"
#include "server/gateway/SignUpThrottle.h"
#include "server/gateway/StoragePath.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>

#include <gtest/gtest.h>

namespace {

const QByteArray Secret = "a test secret that is long enough for HS256 use";
constexpr qint64 Now = 1'800'000'000;

TEST(GatewayJwtTest, SignedTokensVerifyAndAnythingElseDoesNot)
{
    const QJsonObject claims { { "iss", "veyrune" }, { "sub", "u1" }, { "role", "authenticated" },
        { "exp", double(Now + 60) } };
    const QByteArray token = Jwt::sign(claims, Secret);
    const auto verified = Jwt::verify(token, Secret, Now);
    ASSERT_TRUE(verified.ok());
    EXPECT_EQ(verified.value(), claims);

    const auto part = [](const QByteArray& json) {
        return json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    const QList<QByteArray> parts = token.split('.');
    struct Case
    {
        const char* name;
        QByteArray token;
        qint64 now;
    };
    const Case refused[] = {
        { "expired", token, Now + 61 },
        { "other secret", Jwt::sign(claims, "another secret of a similar length, also long"), Now },
        { "alg none", part(R"({"alg":"none"})") + '.' + parts[1] + '.', Now },
        { "alg HS512 header on an HS256 signature",
            part(R"({"alg":"HS512","typ":"JWT"})") + '.' + parts[1] + '.' + parts[2], Now },
        { "payload swapped", parts[0] + '.' + part(R"({"sub":"u2","role":"authenticated"})") + '.' + parts[2],
            Now },
        { "signature cut short", parts[0] + '.' + parts[1] + '.' + parts[2].left(20), Now },
        { "two parts", parts[0] + '.' + parts[1], Now },
        { "unknown role", Jwt::sign({ { "role", "postgres" } }, Secret), Now },
        { "no role", Jwt::sign({ { "sub", "u1" } }, Secret), Now },
        { "exp not a number", Jwt::sign({ { "role", "anon" }, { "exp", "never" } }, Secret), Now },
        { "no exp: good forever",
            Jwt::sign({ { "iss", "veyrune" }, { "sub", "u1" }, { "role", "authenticated" } }, Secret), Now },
    };
    for (const Case& c : refused)
        EXPECT_FALSE(Jwt::verify(c.token, Secret, c.now).ok()) << c.name;

    const auto anon = Jwt::verify(Jwt::mintAnonKey(Secret, Now), Secret, Now + 5LL * 365 * 24 * 3600);
    ASSERT_TRUE(anon.ok());
    EXPECT_EQ(anon.value()[u"role"].toString(), u"anon");
}

// A token signed with the secret still grants nothing unless this backend
// issued it, for itself, for now.
TEST(GatewayJwtTest, TokensOfOtherIssuersAudiencesOrLaterTimesAreRefused)
{
    const QJsonObject genuine { { "iss", "veyrune" }, { "aud", "authenticated" }, { "sub", "u1" },
        { "role", "authenticated" }, { "exp", double(Now + 600) } };
    const auto with = [&](const char* claim, const QJsonValue& value) {
        QJsonObject claims = genuine;
        if (value.isUndefined())
            claims.remove(QLatin1String(claim));
        else
            claims[QLatin1String(claim)] = value;
        return Jwt::sign(claims, Secret);
    };
    struct Case
    {
        const char* name;
        QByteArray token;
        bool accepted;
    };
    const Case cases[] = {
        { "as issued", with("aud", genuine[u"aud"]), true },
        { "for no audience in particular", with("aud", QJsonValue::Undefined), true },
        { "for a list of audiences that names this one",
            with("aud", QJsonArray { "storage", "authenticated" }), true },
        { "for another audience", with("aud", "storage"), false },
        { "for a list of other audiences", with("aud", QJsonArray { "storage", "billing" }), false },
        { "from another issuer", with("iss", "supabase"), false },
        { "naming no issuer", with("iss", QJsonValue::Undefined), false },
        { "valid from now", with("nbf", double(Now)), true },
        { "valid from a second later", with("nbf", double(Now + 1)), false },
        { "valid from an hour later", with("nbf", double(Now + 3600)), false },
        { "valid from a time that is not a number", with("nbf", "now"), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Jwt::verify(c.token, Secret, Now).ok(), c.accepted) << c.name;
}

TEST(GatewayQueryParserTest, ReadsSelectFiltersAndOrder)
{
    const RestQuery query = RestQueryParser::parse({
        { "select", "id,due:due_date::timestamptz,\"order\"" },
        { "title", "in.(\"a,b\",\"c\\\"d\",e)" },
        { "or", "(note.eq.\"x,(y)\",and(priority.gte.2,deleted_at.is.NULL))" },
        { "order", "priority.desc.nullslast,id" },
        { "limit", "20000" },
    });
    ASSERT_EQ(query.select.size(), 3u);
    EXPECT_EQ(query.select[1].alias, u"due");
    EXPECT_EQ(query.select[1].column, u"due_date");
    EXPECT_EQ(query.select[1].cast, u"timestamptz");
    EXPECT_EQ(query.select[2].column, u"order");

    ASSERT_EQ(query.where.children.size(), 2u);
    EXPECT_EQ(query.where.children[0].condition.list, QStringList({ "a,b", "c\"d", "e" }));
    const FilterNode& logic = query.where.children[1];
    EXPECT_EQ(logic.kind, FilterNode::Kind::Or);
    ASSERT_EQ(logic.children.size(), 2u);
    EXPECT_EQ(logic.children[0].condition.value, u"x,(y)");
    EXPECT_EQ(logic.children[1].kind, FilterNode::Kind::And);
    EXPECT_EQ(logic.children[1].children[1].condition.value, u"null");

    ASSERT_EQ(query.order.size(), 2u);
    EXPECT_TRUE(query.order[0].descending);
    EXPECT_EQ(query.order[0].nullsFirst, false);
    EXPECT_EQ(query.limit, 20000);
}

TEST(GatewayQueryParserTest, MalformedSyntaxIsRefused)
{
    const RestQueryParser::Parameters cases[] = {
        { { "title", "regex.x" } },
        { { "title", "eq" } },
        { { "title", "in.a,b" } },
        { { "title", "in.(\"unterminated)" } },
        { { "deleted_at", "is.maybe" } },
        { { "or", "priority.eq.1" } },
        { { "order", "title.sideways" } },
        { { "limit", "-1" } },
        { { "offset", "ten" } },
        { { "select", "title::text;drop table goals" } },
        { { "select", "partners(profiles(*))" } },
        { { "select", "partners()" } },
        { { "select", "partners!(id)" } },
        { { "select", "partners(id" } },
    };
    for (const auto& parameters : cases) {
        try {
            RestQueryParser::parse(parameters);
            ADD_FAILURE() << parameters[0].first << "=" << parameters[0].second << " was accepted";
        } catch (const ApiError& error) {
            EXPECT_EQ(error.status, 400);
            EXPECT_EQ(error.code, u"PGRST100");
        }
    }
}

TEST(GatewaySqlBuilderTest, ValuesAreParametersAndNamesComeFromTheCatalogue)
{
    CatalogueTable table;
    table.name = QStringLiteral("goals");
    table.columns = { { "id", 2950, 2951 }, { "title", 25, 1009 }, { "order", 23, 1007 } };
    table.primaryKey = { "id" };
    const QString hostile = QStringLiteral("x'); DROP TABLE goals; --");

    const RestQuery query = RestQueryParser::parse({ { "select", "title,\"order\"" },
        { "title", "eq." + hostile.toStdString() }, { "id", "in.(1,2)" }, { "order", "order.desc" } });
    SqlParams params;
    const Catalogue::Snapshot catalogue;
    const QString sql = RestSqlBuilder(catalogue, table, query).read(params);
    EXPECT_FALSE(sql.contains(u"DROP")) << sql.toStdString();
    EXPECT_TRUE(sql.contains(u"_t.\"order\" DESC")) << sql.toStdString();
    EXPECT_EQ(params.count(), 2);

    const RestQuery unknown = RestQueryParser::parse({ { "select", "\"title\"\"; DROP TABLE goals; --\"" } });
    SqlParams unused;
    try {
        RestSqlBuilder(catalogue, table, unknown).read(unused);
        ADD_FAILURE() << "an unknown column was accepted";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.code, u"42703");
    }

    SqlParams insertParams;
    const QString upsert
        = RestSqlBuilder(catalogue, table, RestQueryParser::parse({ { "on_conflict", "id" } }))
              .insert({ "id", "title" }, 1, Conflict::Merge, Returning::Nothing, "[{}]", insertParams);
    EXPECT_TRUE(upsert.contains(
        u"ON CONFLICT (\"id\") DO UPDATE SET \"id\" = EXCLUDED.\"id\", \"title\" = EXCLUDED.\"title\""))
        << upsert.toStdString();
}

TEST(GatewayQueryParserTest, ReadsEmbeddedResources)
{
    const RestQuery query = RestQueryParser::parse({ { "select",
        "*,partner:profiles!goal_partners_partner_user_id_fkey(display_name,mail:email::text)" } });
    ASSERT_EQ(query.select.size(), 2u);
    const SelectItem& embedded = query.select[1];
    EXPECT_TRUE(embedded.embedded);
    EXPECT_EQ(embedded.column, u"profiles");
    EXPECT_EQ(embedded.alias, u"partner");
    EXPECT_EQ(embedded.hint, u"goal_partners_partner_user_id_fkey");
    ASSERT_EQ(embedded.columns.size(), 2u);
    EXPECT_EQ(embedded.columns[1].alias, u"mail");
    EXPECT_EQ(embedded.columns[1].cast, u"text");
}

// Two tables joined both ways, and twice from links to profiles: the
// relationship is found from the catalogue's foreign keys, a hint names one
// where several fit, and nothing the request wrote reaches the SQL text
// unless the catalogue knows it.
TEST(GatewaySqlBuilderTest, EmbeddingJoinsThroughTheCataloguesForeignKeys)
{
    Catalogue::Snapshot catalogue;
    const auto addTable = [&](const QString& name, const QStringList& columns) {
        CatalogueTable table;
        table.name = name;
        for (const QString& column : columns)
            table.columns.push_back({ column, 2950, 2951 });
        catalogue.tables.insert(name, table);
    };
    addTable(QStringLiteral("goal_partners"), { "id", "goal_id", "partner_user_id", "invited_by" });
    addTable(QStringLiteral("profiles"), { "id", "display_name", "email" });
    addTable(QStringLiteral("goals"), { "id", "title" });
    catalogue.foreignKeys = {
        { "goal_partners_partner_user_id_fkey", "goal_partners", { "partner_user_id" }, "profiles",
            { "id" } },
        { "goal_partners_invited_by_fkey", "goal_partners", { "invited_by" }, "profiles", { "id" } },
        { "goal_partners_goal_id_fkey", "goal_partners", { "goal_id" }, "goals", { "id" } },
    };
    const auto sqlOf = [&](const QString& table, const std::string& select) {
        SqlParams params;
        return RestSqlBuilder(
            catalogue, catalogue.tables[table], RestQueryParser::parse({ { "select", select } }))
            .read(params);
    };

    const QString toOne
        = sqlOf("goal_partners", "id,profiles!goal_partners_partner_user_id_fkey(display_name)");
    EXPECT_TRUE(toOne.contains(u"to_json(_e)")) << toOne.toStdString();
    EXPECT_TRUE(toOne.contains(u"_e0.\"id\" = _t.\"partner_user_id\"")) << toOne.toStdString();
    EXPECT_TRUE(sqlOf("goal_partners", "profiles!invited_by(*)").contains(u"_e0.\"id\" = _t.\"invited_by\""));

    const QString toMany = sqlOf("goals", "title,goal_partners(id)");
    EXPECT_TRUE(toMany.contains(u"json_agg(_e)")) << toMany.toStdString();
    EXPECT_TRUE(toMany.contains(u"_e0.\"goal_id\" = _t.\"id\"")) << toMany.toStdString();

    struct Refused
    {
        const char* table;
        const char* select;
        const char* code;
    };
    const Refused refused[] = {
        { "goal_partners", "profiles(display_name)", "PGRST201" },
        { "goal_partners", "profiles!nothing_fkey(display_name)", "PGRST200" },
        { "goal_partners", "secrets!goal_partners_partner_user_id_fkey(*)", "PGRST200" },
        { "goal_partners", "profiles!goal_partners_partner_user_id_fkey(password)", "42703" },
        { "profiles", "goals(title)", "PGRST200" },
    };
    for (const Refused& r : refused) {
        try {
            sqlOf(r.table, r.select);
            ADD_FAILURE() << r.select << " was accepted";
        } catch (const ApiError& error) {
            EXPECT_EQ(error.code, QString::fromLatin1(r.code)) << r.select;
        }
    }
}

// A result as libpq would hand it over, built in memory.
PgResult syntheticResult(const std::vector<std::pair<const char*, Oid>>& columns,
    const std::vector<std::vector<const char*>>& rows)
{
    PGresult* result = PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK);
    std::vector<PGresAttDesc> attributes;
    for (const auto& [name, type] : columns)
        attributes.push_back(PGresAttDesc { const_cast<char*>(name), 0, 0, 0, type, -1, -1 });
    PQsetResultAttrs(result, int(attributes.size()), attributes.data());
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char* value = rows[r][c];
            PQsetvalue(result, int(r), int(c), const_cast<char*>(value), value ? int(strlen(value)) : -1);
        }
    }
    return PgResult(result);
}

TEST(GatewayRowsJsonTest, WritesValuesFromTheirTextForms)
{
    const PgResult result
        = syntheticResult({ { "n", 1700 }, { "f", 701 }, { "i", 23 }, { "b", 16 }, { "ts", 1184 },
                              { "plain", 1114 }, { "j", 114 }, { "t", 25 }, { "we\"ird", 2950 } },
            {
                { "12345678901234567890.125", "-Infinity", "-7", "t", "2026-01-05 10:00:00.123456+00",
                    "2026-01-05 10:00:00", "{\"k\": [1]}", "a \"q\" \\ \n\x01 \xc3\xa9",
                    "6a1f0a3e-0000-4000-8000-000000000001" },
                { "NaN", "0.1", nullptr, "f", "2026-01-05 15:30:00+05:30", nullptr, "null", "", nullptr },
                { "1e5", "1.5e-07", "0", "t", "infinity", "-infinity", "[]", "x", nullptr },
            });
    EXPECT_EQ(RowsJson::array(result),
        R"([{"n":12345678901234567890.125,"f":"-Infinity","i":-7,"b":true,"ts":"2026-01-05T10:00:00.123456+00:00",)"
        R"("plain":"2026-01-05T10:00:00","j":{"k": [1]},"t":"a \"q\" \\ \n\u0001 é","we\"ird":"6a1f0a3e-0000-4000-8000-000000000001"},)"
        R"({"n":"NaN","f":0.1,"i":null,"b":false,"ts":"2026-01-05T15:30:00+05:30","plain":null,"j":null,"t":"","we\"ird":null},)"
        R"({"n":1e5,"f":1.5e-07,"i":0,"b":true,"ts":"infinity","plain":"-infinity","j":[],"t":"x","we\"ird":null}])");
    EXPECT_EQ(RowsJson::object(result, 1).substr(0, 11), R"({"n":"NaN",)");
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(RowsJson::array(result))).isArray());
}

// Rows handed over one result each, as they arrive from the server, read as
// the same rows in one result: one array, commas between rows only, and the
// one object of a single row.
TEST(GatewayRowsJsonTest, RowsArrivingOneByOneReadAsOneResult)
{
    const std::vector<std::pair<const char*, Oid>> columns { { "id", 23 }, { "title", 25 }, { "j", 3802 } };
    const std::vector<std::vector<const char*>> rows {
        { "1", "first \"one\"", "{\"a\": [1, 2]}" },
        { nullptr, "", "null" },
        { "3", "\xe4\xb8\xad\n", nullptr },
    };
    for (size_t count = 0; count <= rows.size(); ++count) {
        const std::vector<std::vector<const char*>> first(rows.begin(), rows.begin() + qsizetype(count));
        RowsJson::Writer oneByOne;
        for (const auto& row : first)
            oneByOne.add(syntheticResult(columns, { row }), 0);
        EXPECT_EQ(oneByOne.rows(), int(count));
        EXPECT_EQ(std::move(oneByOne).array(), RowsJson::array(syntheticResult(columns, first))) << count;
    }
    EXPECT_EQ(RowsJson::array(syntheticResult(columns, rows)),
        R"([{"id":1,"title":"first \"one\"","j":{"a": [1, 2]}},{"id":null,"title":"","j":null},)"
        R"({"id":3,"title":"中\n","j":null}])");
    RowsJson::Writer single;
    single.add(syntheticResult(columns, { rows[0] }), 0);
    EXPECT_EQ(std::move(single).object(), R"({"id":1,"title":"first \"one\"","j":{"a": [1, 2]}})");
    EXPECT_EQ(RowsJson::array(syntheticResult(columns, {})), "[]");
}

// Text is passed over eight bytes at a time: a character that needs its
// escape is found at every place of a word and of the bytes after the last
// whole word, next to multi-byte characters as well as plain ones.
TEST(GatewayRowsJsonTest, EveryCharacterThatNeedsAnEscapeGetsItWhereverItIs)
{
    const std::string specials[] = { "\"", "\\", "\n", "\r", "\t", "\x01", "\x1f" };
    const std::string fillers[] = { "a", "\xc3\xa9", " " };
    std::vector<std::string> texts;
    for (const std::string& special : specials) {
        for (const std::string& filler : fillers) {
            for (int length = 1; length <= 19; ++length) {
                for (int at = 0; at < length; ++at) {
                    std::string text;
                    for (int i = 0; i < length; ++i)
                        text += i == at ? special : filler;
                    texts.push_back(text);
                }
            }
        }
    }
    texts.push_back("\"\\\n\"\\\n\"\\\n\x02\x03");
    std::vector<std::vector<const char*>> rows;
    for (const std::string& text : texts)
        rows.push_back({ text.c_str() });

    const std::string written = RowsJson::array(syntheticResult({ { "t", 25 } }, rows));
    EXPECT_FALSE(std::any_of(written.begin(), written.end(), [](char c) { return c >= 0 && c < 0x20; }));
    QJsonParseError error;
    const QJsonArray read = QJsonDocument::fromJson(QByteArray::fromStdString(written), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_EQ(read.size(), qsizetype(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(read[qsizetype(i)][u"t"].toString().toStdString(), texts[i]) << i;
}

// Each argument takes its parameter's own form: the text inside a JSON string
// is never read as the list or object it spells.
TEST(GatewayRpcCallTest, EachArgumentHasItsParametersType)
{
    using Kind = CatalogueArgument::Kind;
    struct Case
    {
        const char* name;
        Kind kind;
        QJsonValue value;
        std::optional<QByteArray> text; // none: no value (SQL NULL)
        bool refused = false;
    };
    const Case cases[] = {
        { "a text", Kind::Scalar, QStringLiteral("[]"), QByteArray("[]") },
        { "a whole number", Kind::Scalar, 42, QByteArray("42") },
        { "null", Kind::Json, QJsonValue::Null, std::nullopt },
        { "a string for jsonb stays a string", Kind::Json, QStringLiteral("[]"), QByteArray(R"("[]")") },
        { "a quoted string for jsonb", Kind::Json, QStringLiteral("say \"hi\""),
            QByteArray(R"("say \"hi\"")") },
        { "a list for jsonb", Kind::Json, QJsonArray { 1, QStringLiteral("a") }, QByteArray(R"([1,"a"])") },
        { "an object for jsonb", Kind::Json, QJsonObject { { "k", true } }, QByteArray(R"({"k":true})") },
        { "a number for jsonb", Kind::Json, 1.5, QByteArray("1.5") },
        { "a list for an array", Kind::Array, QJsonArray { 1, QJsonValue::Null },
            QByteArray("{\"1\",NULL}") },
        { "a string for an array", Kind::Array, QStringLiteral("{1,2}"), std::nullopt, true },
        { "an object for a composite", Kind::Composite, QJsonObject { { "a", 1 } },
            QByteArray(R"({"a":1})") },
        { "a string for a composite", Kind::Composite, QStringLiteral("(1,2)"), std::nullopt, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogueArgument argument { QStringLiteral("p_value"), 0, c.kind, {} };
        if (c.refused) {
            try {
                RpcCall::parameterText(c.value, argument);
                ADD_FAILURE() << "not refused";
            } catch (const ApiError& error) {
                EXPECT_EQ(error.status, 400);
                EXPECT_EQ(error.code, u"22023");
            }
            continue;
        }
        EXPECT_EQ(RpcCall::parameterText(c.value, argument), c.text);
    }

    CatalogueFunction function;
    function.name = QStringLiteral("place");
    function.arguments = { { QStringLiteral("p_at"), 0, Kind::Composite, QStringLiteral("public.spot") },
        { QStringLiteral("p_tags"), 1009, Kind::Array, QStringLiteral("text[]") } };
    SqlParams params;
    EXPECT_EQ(
        RpcCall::statement(function,
            { { "p_at", QJsonObject { { "x", 1 } } }, { "p_tags", QJsonArray { QStringLiteral("a") } } },
            params),
        QStringLiteral(
            "SELECT to_json(\"public\".\"place\"(\"p_at\" => json_populate_record(NULL::public.spot, $1), "
            "\"p_tags\" => $2))::text"))
        << "a composite is built from its object by name";
    EXPECT_EQ(params.types()[0], Oid(114));
}

// The edges of the syntax: the characters a header carries only inside
// quotes, and those it never carries.
TEST(GatewayMediaTypeTest, OneMediaTypeInHttpSyntaxOrNone)
{
    const struct
    {
        QString declared;
        const char* essence; // none: not one media type
    } cases[] = {
        { QStringLiteral("\timage/png\t;\tq=1 "), "image/png" },
        { QStringLiteral("image/png; a=\"x\\\"y\"; b=c"), "image/png" },
        { QStringLiteral("image/png; a=\"caf\u00e9\""), "image/png" },
        { QStringLiteral("image/png; a=\"\u0007\""), nullptr },
        { QStringLiteral("image/png; a=\"x\\\""), nullptr },
        { QStringLiteral("image/pn\u00e9"), nullptr },
        { QStringLiteral("image/png; a=\"\u4e2d\""), nullptr },
        { QStringLiteral("image/png\r\ntext/html"), nullptr },
        { QStringLiteral("image/png/html"), nullptr },
        { QStringLiteral("/png"), nullptr },
        { QStringLiteral(""), nullptr },
    };
    for (const auto& c : cases) {
        const std::optional<QString> essence = MediaType::essence(c.declared);
        EXPECT_EQ(essence.value_or(QStringLiteral("none")).toStdString(), c.essence ? c.essence : "none")
            << c.declared.toStdString();
    }
}

TEST(GatewayStoragePathTest, KeysCannotLeaveTheirFolder)
{
    const struct
    {
        const char* key;
        bool valid;
    } cases[] = {
        { "u1/a.png", true },
        { "u1/thumbs/a b.png", true },
        { "u1/..a.png", true },
        { "", false },
        { "/u1/a.png", false },
        { "u1/../u2/a.png", false },
        { "u1/./a.png", false },
        { "..", false },
        { "u1//a.png", false },
        { "u1/a\\..\\b", false },
        { "u1/a\nb", false },
        { "u1/", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(!StoragePath::problemWith(QString::fromUtf8(c.key)), c.valid) << c.key;
    EXPECT_TRUE(StoragePath::problemWith(QStringLiteral("u1/a") + QChar(0) + QStringLiteral(".png")));

    // A segment becomes a file name: 255 bytes at most, counted in UTF-8.
    const QString longest = QStringLiteral("u1/") + QString(255, u'a');
    EXPECT_FALSE(StoragePath::problemWith(longest));
    EXPECT_EQ(StoragePath::problemWith(longest + u'a').value_or(QString()),
        u"a part of the key between slashes is longer than 255 bytes");
    EXPECT_TRUE(StoragePath::problemWith(QStringLiteral("u1/") + QString(128, QChar(0xe9))));

    EXPECT_TRUE(StoragePath::isInUserFolder("ABCDEF/a.png", "abcdef"));
    EXPECT_FALSE(StoragePath::isInUserFolder("abcdefg/a.png", "abcdef"));
    EXPECT_FALSE(StoragePath::isInUserFolder("abcdef", "abcdef"));
    EXPECT_FALSE(StoragePath::isInUserFolder("/a.png", ""));
}

TEST(GatewayRequestHeadTest, JudgesTheHeadBeforeAnyHandlerReadsIt)
{
    using Verdict = RequestHead::Verdict;
    const std::string start = "GET /storage/v1/object/public/b/k HTTP/1.1\r\nHost: h\r\n";
    std::string manyFields = start;
    for (int i = 1; i < RequestHead::MaximumFields; ++i) // Host is the first
        manyFields += "X-" + std::to_string(i) + ": v\r\n";
    struct Case
    {
        const char* name;
        std::string bytes;
        Verdict verdict;
        size_t length;
    };
    const Case cases[] = {
        { "complete", start + "\r\n", Verdict::Complete, start.size() + 2 },
        { "complete, body behind it", start + "\r\nbody", Verdict::Complete, start.size() + 2 },
        { "last field ends in a bare LF", start + "A: b\n\r\n", Verdict::Complete, start.size() + 7 },
        { "no fields", "GET / HTTP/1.1\r\n\r\n", Verdict::Complete, 18 },
        { "still arriving", start + "Accept: a", Verdict::Incomplete, 0 },
        { "nothing yet", "", Verdict::Incomplete, 0 },
        { "one range", start + "Range: bytes=0-99\r\n\r\n", Verdict::Complete, start.size() + 21 },
        { "ranges in one field", start + "range: bytes=0-,0-\r\n\r\n", Verdict::MultipleRanges, 0 },
        { "two range fields", start + "Range: bytes=0-1\r\nRANGE: bytes=2-3\r\n\r\n", Verdict::MultipleRanges,
            0 },
        { "a field merely named like it", start + "X-Range: a,b\r\n\r\n", Verdict::Complete,
            start.size() + 16 },
        { "as many fields as allowed", manyFields + "\r\n", Verdict::Complete, manyFields.size() + 2 },
        { "one field too many", manyFields + "Y: z\r\n\r\n", Verdict::TooLarge, 0 },
        { "too many fields, still arriving", manyFields + "Y: z\r\nZ: ", Verdict::TooLarge, 0 },
        { "too long, still arriving", start + "X: " + std::string(RequestHead::MaximumBytes, 'a'),
            Verdict::TooLarge, 0 },
        { "too long, complete", start + "X: " + std::string(RequestHead::MaximumBytes, 'a') + "\r\n\r\n",
            Verdict::TooLarge, 0 },
    };
    for (const Case& c : cases) {
        const RequestHead head = RequestHead::inspect(c.bytes);
        EXPECT_EQ(head.verdict, c.verdict) << c.name;
        EXPECT_EQ(head.length, c.length) << c.name;
    }
}

// The settings a gateway cannot start without, set for one test.
class RequiredSettings
{
public:
    RequiredSettings()
    {
        for (const auto& [name, value] : Settings)
            qputenv(name, value);
    }
    ~RequiredSettings()
    {
        for (const auto& [name, value] : Settings)
            qunsetenv(name);
    }

private:
    static constexpr std::pair<const char*, const char*> Settings[]
        = { { "VEYRUNE_GATEWAY_PORT", "1" }, { "VEYRUNE_JWT_SECRET", "s" }, { "VEYRUNE_DATABASE_URL", "d" },
              { "VEYRUNE_SERVICE_DATABASE_URL", "d" }, { "VEYRUNE_STORAGE_DIR", "/tmp" } };
};

// The limits on slow clients that the README says how to change.
TEST(GatewayConfigTest, ConnectionLimitsComeFromTheEnvironment)
{
    using namespace std::chrono_literals;
    const RequiredSettings required;
    const char* const names[] = { "VEYRUNE_GATEWAY_HEAD_TIMEOUT", "VEYRUNE_GATEWAY_TRANSFER_GRACE",
        "VEYRUNE_GATEWAY_MINIMUM_RATE", "VEYRUNE_GATEWAY_HELD_MEGABYTES" };
    struct Case
    {
        const char* name;
        std::array<const char*, 4> values; // for `names`, nullptr for unset
        std::chrono::seconds head;
        std::chrono::seconds grace;
        size_t rate;
        size_t heldMegabytes;
        qsizetype problems;
    };
    const Case cases[] = {
        { "unset", {}, 10s, 20s, 500, 1024, 0 },
        { "set", { "3", "7", "2000", "64" }, 3s, 7s, 2000, 64, 0 },
        { "no numbers above 0: each named, the defaults kept", { "-1", "0", "fast", "1.5" }, 10s, 20s, 500,
            1024, 4 },
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < std::size(names); ++i) {
            if (c.values[i])
                qputenv(names[i], c.values[i]);
            else
                qunsetenv(names[i]);
        }
        QStringList problems;
        const ConnectionGate::Limits limits = GatewayConfig::fromEnvironment(&problems).connections;
        EXPECT_EQ(problems.size(), c.problems) << c.name << ": " << problems.join(u", ").toStdString();
        EXPECT_EQ(limits.headTimeout, c.head) << c.name;
        EXPECT_EQ(limits.pace.grace, c.grace) << c.name;
        EXPECT_EQ(limits.pace.bytesPerSecond, c.rate) << c.name;
        EXPECT_EQ(limits.heldBytes, c.heldMegabytes * 1024 * 1024) << c.name;
    }
    for (const char* name : names)
        qunsetenv(name);
}

// A shared backend (one that confirms addresses) bounds sign-ups unless told
// other figures; one person's machine only when told to.
TEST(GatewayConfigTest, SignUpBoundsComeFromTheEnvironment)
{
    const RequiredSettings required;
    const char* const names[]
        = { "VEYRUNE_MAILER_AUTOCONFIRM", "VEYRUNE_SIGNUPS_PER_CLIENT", "VEYRUNE_SIGNUPS_PER_HOUR" };
    const SignUpThrottle::Limits shared;
    struct Case
    {
        const char* name;
        std::array<const char*, 3> values; // for `names`, nullptr for unset
        std::optional<std::pair<int, int>> perClientAndOverall;
        qsizetype problems;
    };
    const Case cases[] = {
        { "one person's machine", {}, std::nullopt, 0 },
        { "shared", { "false" }, std::pair(shared.perClient, shared.overall), 0 },
        { "shared, other figures", { "false", "3", "40" }, std::pair(3, 40), 0 },
        { "one person's machine told a bound", { nullptr, "3" }, std::pair(3, shared.overall), 0 },
        { "no numbers above 0: each named, the defaults kept", { "false", "0", "many" },
            std::pair(shared.perClient, shared.overall), 2 },
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < std::size(names); ++i) {
            if (c.values[i])
                qputenv(names[i], c.values[i]);
            else
                qunsetenv(names[i]);
        }
        QStringList problems;
        const auto limits = GatewayConfig::fromEnvironment(&problems).signUps;
        EXPECT_EQ(problems.size(), c.problems) << c.name << ": " << problems.join(u", ").toStdString();
        ASSERT_EQ(limits.has_value(), c.perClientAndOverall.has_value()) << c.name;
        if (limits) {
            EXPECT_EQ(std::pair(limits->perClient, limits->overall), *c.perClientAndOverall) << c.name;
        }
    }
    for (const char* name : names)
        qunsetenv(name);
}

TEST(GatewaySignInThrottleTest, CountsFailuresPerEmailAndClientAndPerClientOverAWindow)
{
    using namespace std::chrono_literals;
    SignInThrottle throttle(SignInThrottle::Limits { 3, 5, 60s });
    const auto start = SignInThrottle::Clock::time_point() + 1h;
    const QString a = QStringLiteral("a@example.test");
    const QString here = QStringLiteral("10.0.0.1");
    const auto refusedFor
        = [&](const QString& email, const QString& address, SignInThrottle::Clock::time_point at) {
              return throttle.begin(email, address, at).refusedFor;
          };
    const auto fail
        = [&](const QString& email, const QString& address, SignInThrottle::Clock::time_point at) {
              const auto wait = refusedFor(email, address, at);
              if (wait == 0s)
                  throttle.failed(email, address, at);
              return wait;
          };

    // Right passwords never add up.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(refusedFor(a, here, start + 1s * i), 0s) << i;
        throttle.succeeded(a, here, start + 1s * i);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fail(a, here, start + 20s + 1s * i), 0s) << i;
    EXPECT_EQ(refusedFor(a, here, start + 30s), 50s) << "until the first failure is a minute old";
    EXPECT_EQ(refusedFor(a, QStringLiteral("10.0.0.9"), start + 30s), 0s)
        << "another client is not refused for the address";
    throttle.succeeded(a, QStringLiteral("10.0.0.9"), start + 30s);
    EXPECT_EQ(fail(a, here, start + 80s), 0s) << "the first failure left the window";

    // The client counts failures whatever the e-mail.
    const auto later = start + 10min;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fail(QStringLiteral("u%1@example.test").arg(i), here, later), 0s) << i;
    EXPECT_EQ(refusedFor(QStringLiteral("fresh@example.test"), here, later), 60s);
    EXPECT_EQ(refusedFor(QStringLiteral("fresh@example.test"), QStringLiteral("10.0.0.2"), later), 0s);
}

// One address guessed from many clients: every sign-in of it waits, longer
// with each failure up to the longest wait, and below the account's bound
// none is refused but those of the clients that failed too often themselves.
TEST(GatewaySignInThrottleTest, AnAddressGuessedFromManyClientsIsSlowed)
{
    using namespace std::chrono_literals;
    SignInThrottle::Limits limits { 3, 30, 60s };
    limits.firstSlowdown = 100ms;
    limits.longestSlowdown = 1s;
    SignInThrottle throttle(limits);
    const auto now = SignInThrottle::Clock::time_point() + 1h;
    const QString victim = QStringLiteral("victim@example.test");
    const auto client = [](int i) { return QStringLiteral("10.0.1.%1").arg(i); };

    std::vector<std::chrono::milliseconds> waits;
    for (int i = 0; i < 8; ++i) {
        const SignInThrottle::Admission guess = throttle.begin(victim, client(i), now);
        ASSERT_EQ(guess.refusedFor, 0s) << i;
        if (guess.slowedBy > 0ms)
            throttle.endSlowdown();
        waits.push_back(guess.slowedBy);
        throttle.failed(victim, client(i), now);
    }
    const std::vector<std::chrono::milliseconds> expected { 0ms, 0ms, 0ms, 100ms, 200ms, 400ms, 800ms, 1s };
    EXPECT_EQ(waits, expected);

    const SignInThrottle::Admission owner = throttle.begin(victim, QStringLiteral("10.0.2.1"), now);
    EXPECT_EQ(owner.refusedFor, 0s) << "the owner's client has not been guessing";
    EXPECT_EQ(owner.slowedBy, 1s);
    throttle.endSlowdown();
    throttle.succeeded(victim, QStringLiteral("10.0.2.1"), now);
    EXPECT_EQ(throttle.begin(QStringLiteral("other@example.test"), client(9), now).slowedBy, 0ms)
        << "other addresses are not slowed";
}

// Waits never hold more than a few sign-ins at once: past them, every client
// the account does not know is refused for a second; one it knows goes ahead.
TEST(GatewaySignInThrottleTest, OnlyAFewSignInsWaitAtOnce)
{
    using namespace std::chrono_literals;
    SignInThrottle::Limits limits { 2, 30, 60s };
    limits.slowedAtOnce = 1;
    SignInThrottle throttle(limits);
    const auto now = SignInThrottle::Clock::time_point() + 1h;
    const QString victim = QStringLiteral("victim@example.test");
    const auto client = [](int i) { return QStringLiteral("10.0.0.%1").arg(i); };
    ASSERT_EQ(throttle.begin(victim, client(9), now).refusedFor, 0s);
    throttle.succeeded(victim, client(9), now);
    for (int i = 1; i <= 2; ++i) {
        ASSERT_EQ(throttle.begin(victim, client(i), now).slowedBy, 0ms) << i;
        throttle.failed(victim, client(i), now);
    }

    EXPECT_GT(throttle.begin(victim, client(3), now).slowedBy, 0ms) << "the one that waits";
    EXPECT_EQ(throttle.begin(victim, client(1), now).refusedFor, 1s)
        << "a client that failed for the address";
    EXPECT_EQ(throttle.begin(victim, client(5), now).refusedFor, 1s) << "a client that did not fail";
    const SignInThrottle::Admission owner = throttle.begin(victim, client(9), now);
    EXPECT_EQ(owner.refusedFor, 0s) << "a client that signed in rightly before";
    EXPECT_EQ(owner.slowedBy, 0ms);
}

// However many clients guess, an address gets a bounded number of wrong
// password checks an hour from the clients it does not know, those under way
// counted as failures; the clients its owner signed in from keep getting in.
TEST(GatewaySignInThrottleTest, GuessesFromManyClientsAreBoundedPerAccount)
{
    using namespace std::chrono_literals;
    SignInThrottle::Limits limits { 3, 30, 60s };
    limits.firstSlowdown = 0ms;
    limits.perAccount = 6;
    limits.accountWindow = 1h;
    SignInThrottle throttle(limits);
    const auto start = SignInThrottle::Clock::time_point() + 1h;
    const QString victim = QStringLiteral("victim@example.test");
    const QString home = QStringLiteral("10.0.9.1");
    const auto client = [](int i) { return QStringLiteral("10.0.1.%1").arg(i); };
    ASSERT_EQ(throttle.begin(victim, home, start).refusedFor, 0s);
    throttle.succeeded(victim, home, start);

    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(throttle.begin(victim, client(i), start + 1s).refusedFor, 0s) << i;
    EXPECT_EQ(throttle.begin(victim, client(6), start + 1s).refusedFor, 1s)
        << "six under way fill the bound, and a seventh is not held waiting for them";
    for (int i = 0; i < 6; ++i)
        throttle.failed(victim, client(i), start + 1s);

    struct Case
    {
        const char* who;
        QString from;
        SignInThrottle::Clock::time_point at;
        std::chrono::seconds refusedFor;
    };
    const Case cases[] = {
        { "a client that has not guessed", client(7), start + 1min, 3541s },
        { "a guessing client", client(0), start + 1min, 3541s },
        { "the owner from a client not seen before", QStringLiteral("10.0.9.2"), start + 1min, 3541s },
        { "the owner from home", home, start + 1min, 0s },
        { "another client once the guesses are an hour old", client(8), start + 1h + 2s, 0s },
    };
    for (const Case& c : cases) {
        const SignInThrottle::Admission admission = throttle.begin(victim, c.from, c.at);
        EXPECT_EQ(admission.refusedFor, c.refusedFor) << c.who;
        if (admission.refusedFor == 0s)
            throttle.succeeded(victim, c.from, c.at);
    }
}

// Sign-ups are bounded per client and from all clients together over the
// window; past a bound the answer says when the next one may come.
TEST(GatewaySignUpThrottleTest, BoundsSignUpsPerClientAndOverall)
{
    using namespace std::chrono_literals;
    SignUpThrottle throttle(SignUpThrottle::Limits { 2, 3, 60s });
    const auto start = SignUpThrottle::Clock::time_point() + 1h;
    const auto client = [](int i) { return QStringLiteral("10.0.0.%1").arg(i); };
    struct Case
    {
        const char* what;
        int client;
        std::chrono::seconds at;
        std::chrono::seconds refusedFor;
    };
    const Case cases[] = {
        { "a first sign-up", 1, 0s, 0s },
        { "a second from the same client", 1, 10s, 0s },
        { "a third from it", 1, 20s, 40s },
        { "one from another client", 2, 20s, 0s },
        { "one more from anyone, past the overall bound", 3, 30s, 30s },
        { "the first client once its first left the window", 1, 60s, 0s },
        { "refused sign-ups did not count", 2, 71s, 0s },
    };
    for (const Case& c : cases)
        EXPECT_EQ(throttle.admit(client(c.client), start + c.at), c.refusedFor) << c.what;
}

// Sign-ins under way stand in for failures, so concurrent guesses cannot
// pass the limit together; a sign-in they crowd out waits for them to settle
// and then goes ahead or is refused by what they turned out to be.
TEST(GatewaySignInThrottleTest, SignInsUnderWayHoldOthersBackUntilTheySettle)
{
    using namespace std::chrono_literals;
    SignInThrottle throttle(SignInThrottle::Limits { 5, 2, 60s, 10s });
    const auto now = SignInThrottle::Clock::time_point() + 1h;
    const QString here = QStringLiteral("10.0.0.1");
    const auto user = [](int i) { return QStringLiteral("u%1@example.test").arg(i); };
    const auto beginLater = [&](int i) {
        return std::async(
            std::launch::async, [&, i] { return throttle.begin(user(i), here, now).refusedFor; });
    };

    ASSERT_EQ(throttle.begin(user(1), here, now).refusedFor, 0s);
    ASSERT_EQ(throttle.begin(user(2), here, now).refusedFor, 0s);
    auto third = beginLater(3);
    EXPECT_EQ(third.wait_for(200ms), std::future_status::timeout) << "two under way fill the limit";
    throttle.succeeded(user(1), here, now);
    EXPECT_EQ(third.get(), 0s) << "a right password makes room";

    auto fourth = beginLater(4);
    EXPECT_EQ(fourth.wait_for(200ms), std::future_status::timeout);
    throttle.failed(user(2), here, now);
    throttle.failed(user(3), here, now);
    EXPECT_EQ(fourth.get(), 60s) << "the two under way turned out to be failures";
}

// A crowd of one client's sign-ins for one address that does not settle in
// time is refused for a second; other clients are not held back by it.
TEST(GatewaySignInThrottleTest, ACrowdThatDoesNotSettleInTimeIsRefusedForASecond)
{
    using namespace std::chrono_literals;
    SignInThrottle throttle(SignInThrottle::Limits { 1, 30, 60s, 50ms });
    const auto now = SignInThrottle::Clock::time_point() + 1h;
    const QString a = QStringLiteral("a@example.test");
    const QString here = QStringLiteral("10.0.0.1");
    ASSERT_EQ(throttle.begin(a, here, now).refusedFor, 0s);
    EXPECT_EQ(throttle.begin(a, here, now).refusedFor, 1s);
    EXPECT_EQ(throttle.begin(a, QStringLiteral("10.0.0.2"), now).refusedFor, 0s);
    throttle.succeeded(a, here, now);
    EXPECT_EQ(throttle.begin(a, here, now).refusedFor, 0s);
}

// A client learns the server's clock from the Date field, within the second
// it names: a field that named the second before the precise clock's would
// set the client's clock behind the stamps the database writes. time() can
// lag by a tick just after a second turns, so watch many turns.
TEST(GatewayHttpDateTest, TheFieldNeverNamesASecondBeforeThePreciseClocks)
{
    using namespace std::chrono;
    EXPECT_EQ(HttpDate::format(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    const auto until = steady_clock::now() + milliseconds(2500);
    while (steady_clock::now() < until) {
        const auto before = floor<seconds>(system_clock::now());
        const std::string field = HttpDate::now();
        const std::time_t after = system_clock::to_time_t(system_clock::now());
        bool withinClocks = false;
        for (std::time_t second = system_clock::to_time_t(before); second <= after; ++second)
            withinClocks = withinClocks || field == HttpDate::format(second);
        ASSERT_TRUE(withinClocks) << field;
    }
}

} // namespace
