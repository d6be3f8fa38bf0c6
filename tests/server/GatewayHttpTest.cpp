#include "GatewayTestClient.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>

#include <gtest/gtest.h>

// The gateway's HTTP surface as a whole: heads and framing it refuses before
// any handler, the clock every answer carries, ranges, and how every surface answers what it does not serve.

namespace {

class GatewayHttpTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        client = new GatewayTestClient(TestBackend::require());
        alice = client->signUp();
    }
    static void TearDownTestSuite()
    {
        delete client;
        client = nullptr;
    }

    // The status of what the gateway answers to raw request bytes.
    static int statusOf(const std::string& bytes)
    {
        RawConnection connection(client->backend());
        connection.send(bytes);
        const std::string reply = connection.receive();
        return reply.starts_with("HTTP/1.1 ") ? std::stoi(reply.substr(9, 3)) : 0;
    }

    static inline GatewayTestClient* client = nullptr;
    static inline TestUser alice;
};

TEST_F(GatewayHttpTest, HeadsBeyondTheLimitsGet431)
{
    const std::string start = "GET /health HTTP/1.1\r\nHost: gateway\r\nConnection: close\r\n";
    std::string manyFields = start;
    for (int i = 0; i < 150; ++i)
        manyFields += "X-Field-" + std::to_string(i) + ": v\r\n";
    EXPECT_EQ(statusOf(start + "X-Big: " + std::string(40 * 1024, 'a') + "\r\n\r\n"), 431);
    // Never ending: refused once the limit is passed, not kept in memory.
    EXPECT_EQ(statusOf(start + "X-Big: " + std::string(200 * 1024, 'a')), 431);
    EXPECT_EQ(statusOf(manyFields + "\r\n"), 431);
    EXPECT_EQ(statusOf(start + "\r\n"), 200);
}

// Framing that two readers of a request could take differently (one
// reading a body where another reads the next request) is refused and the
// connection closed before any handler runs: each of these would have stored
// a goal.
TEST_F(GatewayHttpTest, AmbiguousFramingIsRefusedBeforeAnyHandler)
{
    const QString title = QStringLiteral("framed %1").arg(QUuid::createUuid().toString(QUuid::Id128));
    const std::string body = QJsonDocument(
        QJsonArray { QJsonObject { { "id", QUuid::createUuid().toString(QUuid::WithoutBraces) },
            { "user_id", alice.id }, { "title", title } } })
                                 .toJson(QJsonDocument::Compact)
                                 .toStdString();
    const std::string length = std::to_string(body.size());
    const std::string head
        = "POST /rest/v1/goals HTTP/1.1\r\nHost: gateway\r\nContent-Type: application/json\r\napikey: "
        + client->backend().anonKey.toStdString() + "\r\nAuthorization: Bearer "
        + alice.accessToken.toStdString() + "\r\n";
    struct Case
    {
        const char* name;
        std::string fields;
    };
    const Case cases[] = {
        { "two different lengths", "Content-Length: " + length + "\r\nContent-Length: 5\r\n" },
        { "the same length twice", "Content-Length: " + length + "\r\nContent-Length: " + length + "\r\n" },
        { "a list of lengths", "Content-Length: " + length + ", " + length + "\r\n" },
        { "chunked and a length", "Transfer-Encoding: chunked\r\nContent-Length: " + length + "\r\n" },
        { "a length and chunked", "Content-Length: " + length + "\r\nTransfer-Encoding: chunked\r\n" },
        { "a coding other than chunked", "Transfer-Encoding: gzip\r\n" },
        { "chunked after another coding", "Transfer-Encoding: gzip, chunked\r\n" },
        { "the identity coding", "Transfer-Encoding: identity\r\n" },
        { "a negative length", "Content-Length: -1\r\n" },
        { "a signed length", "Content-Length: +" + length + "\r\n" },
        { "a hexadecimal length",
            "Content-Length: 0x" + QByteArray::number(qsizetype(body.size()), 16).toStdString() + "\r\n" },
        { "a length with a fraction", "Content-Length: " + length + ".0\r\n" },
        { "a length with words after it", "Content-Length: " + length + " bytes\r\n" },
        { "a blank before the colon", "Content-Length : " + length + "\r\n" },
        { "a folded coding", "Transfer-Encoding:\r\n chunked\r\n" },
    };
    SqlParams stored;
    stored.add(title.toUtf8());
    const auto goalsStored = [&] {
        return client->superuser(QStringLiteral("SELECT count(*) FROM public.goals WHERE title = $1"), stored)
            .text(0, 0);
    };
    for (const Case& c : cases) {
        RawConnection connection(client->backend());
        connection.send(head + c.fields + "\r\n" + body);
        const std::string reply = connection.receive();
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 400 ")) << c.name << ": " << reply.substr(0, 40);
        EXPECT_FALSE(connection.stillOpen()) << c.name;
    }
    EXPECT_EQ(goalsStored(), u"0");

    RawConnection wellFramed(client->backend());
    wellFramed.send(head + "Connection: close\r\nContent-Length: " + length + "\r\n\r\n" + body);
    EXPECT_TRUE(wellFramed.receive().starts_with("HTTP/1.1 201 "));
    EXPECT_EQ(goalsStored(), u"1");
}

// Clients read the server's clock from the Date field: every answer has it,
// a route's, a refusal's and one the gateway gives before any handler.
TEST_F(GatewayHttpTest, EveryAnswerCarriesTheServersClock)
{
    const std::string end = "Host: gateway\r\nConnection: close\r\n\r\n";
    struct Case
    {
        const char* name;
        std::string bytes;
        int status;
    };
    const Case cases[] = {
        { "a handler's answer", "GET /health HTTP/1.1\r\n" + end, 200 },
        { "an address no route serves", "GET /no/such/thing HTTP/1.1\r\n" + end, 404 },
        { "a head too large", "GET /health HTTP/1.1\r\nX: " + std::string(40 * 1024, 'a') + "\r\n" + end,
            431 },
        { "framing in doubt", "POST /health HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n" + end,
            400 },
        { "a body too large", "POST /health HTTP/1.1\r\nContent-Length: 999999999999\r\n" + end, 413 },
    };
    for (const Case& c : cases) {
        RawConnection connection(client->backend());
        connection.send(c.bytes);
        const std::string reply = connection.receive();
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 " + std::to_string(c.status) + " "))
            << c.name << ": " << reply.substr(0, 40);
        const size_t field = reply.find("\r\nDate: ");
        ASSERT_NE(field, std::string::npos) << c.name;
        const QString value
            = QString::fromStdString(reply.substr(field + 8, reply.find("\r\n", field + 2) - field - 8));
        QDateTime stamp = QLocale::c().toDateTime(value, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
        stamp.setTimeSpec(Qt::UTC);
        ASSERT_TRUE(stamp.isValid()) << c.name << ": " << value.toStdString();
        EXPECT_LT(std::abs(stamp.secsTo(QDateTime::currentDateTimeUtc())), 300)
            << c.name << ": " << value.toStdString();
    }
}

// A request for many ranges of one object would have the object copied once
// per range; one range is served, several are refused.
TEST_F(GatewayHttpTest, OneRangeIsServedAndSeveralAreRefused)
{
    const QString key = alice.id + u'/' + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".png");
    httplib::Headers headers = client->as(alice);
    headers.emplace("x-upsert", "false");
    ASSERT_EQ(client
                  ->send("POST", "/storage/v1/object/Profile%20Pics/" + key.toStdString(), headers,
                      QByteArray(5000, 'p'), "image/png")
                  .status,
        200);
    const std::string path = "/storage/v1/object/public/Profile%20Pics/" + key.toStdString();

    const HttpReply one = client->send("GET", path, { { "Range", "bytes=10-13" } });
    EXPECT_EQ(one.status, 206);
    EXPECT_EQ(one.body, "pppp");
    for (const char* ranges : { "bytes=0-,0-,0-,0-", "bytes=0-1, 4-5" }) {
        EXPECT_EQ(
            statusOf("GET " + path + " HTTP/1.1\r\nHost: gateway\r\nRange: " + ranges + "\r\n\r\n"), 416)
            << ranges;
    }
    EXPECT_EQ(statusOf("GET " + path
                  + " HTTP/1.1\r\nHost: gateway\r\nRange: bytes=0-1\r\nRange: bytes=2-3\r\n\r\n"),
        416);
}

// What the gateway does not serve is answered as each surface answers it,
// so that a client never reads it as a success or fails to parse it.
TEST_F(GatewayHttpTest, UnservedAddressesAreAnsweredInTheSurfacesTerms)
{
    const std::string own = alice.id.toStdString();
    struct Case
    {
        const char* name;
        const char* method;
        std::string path;
        int status;
        const char* key; // the key of the surface's error body that must be there
        const char* value; // its value, where the convention fixes it
        const char* allow = nullptr;
    };
    const Case cases[] = {
        { "RPC read", "GET", "/rest/v1/rpc/is_current_user_admin", 405, "code", "PGRST117", "POST" },
        { "table replace", "PUT", "/rest/v1/goals", 405, "code", "PGRST117", "GET, POST, PATCH, DELETE" },
        { "nested REST path", "GET", "/rest/v1/goals/extra", 404, "code", "PGRST125" },
        { "outside every surface", "GET", "/no/such/thing", 404, "code", "PGRST125" },
        { "password recovery", "POST", "/auth/v1/recover", 404, "error_code", "not_found" },
        { "user update", "PUT", "/auth/v1/user", 405, "error_code", "method_not_allowed", "GET" },
        { "bucket list", "GET", "/storage/v1/bucket", 404, "error", nullptr },
        { "object listing", "POST", "/storage/v1/object/list/note-attachments", 404, "error", nullptr },
        { "signed URL", "POST", "/storage/v1/object/sign/note-attachments/" + own + "/a.png", 404, "error",
            nullptr },
        { "signed download", "GET", "/storage/v1/object/sign/note-attachments/" + own + "/a.png", 404,
            "error", nullptr },
        { "move", "POST", "/storage/v1/object/move", 404, "error", nullptr },
        { "upload into a route word", "POST", "/storage/v1/object/public/note-attachments/" + own + "/a.png",
            405, "error", nullptr, "GET" },
        { "function read", "GET", "/functions/v1/send-support-email", 405, "error", nullptr, "POST" },
    };
    for (const Case& c : cases) {
        const HttpReply reply = client->send(c.method, c.path, client->as(alice), "{}");
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_TRUE(reply.header("Content-Type").starts_with("application/json")) << c.name;
        const QJsonObject body = reply.json().object();
        EXPECT_TRUE(body.contains(QString::fromLatin1(c.key))) << c.name << ": " << reply.body.constData();
        if (c.value) {
            EXPECT_EQ(body.value(QString::fromLatin1(c.key)).toString(), QString::fromLatin1(c.value))
                << c.name;
        }
        EXPECT_EQ(reply.header("Allow"), c.allow ? c.allow : "") << c.name;
    }
    SqlParams owner;
    owner.add(alice.id.toUtf8());
    EXPECT_EQ(
        client
            ->superuser(
                QStringLiteral(
                    "SELECT count(*) FROM storage.objects WHERE owner = $1::uuid AND name LIKE '%/a.png'"),
                owner)
            .text(0, 0),
        u"0")
        << "nothing was stored under a route word";
}

TEST_F(GatewayHttpTest, RowCountsAreRefusedRatherThanLeftOut)
{
    httplib::Headers headers = client->as(alice);
    headers.emplace("Prefer", "count=exact");
    const HttpReply reply = client->send("GET", "/rest/v1/goals?select=id", headers);
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.code(), u"PGRST127");
    EXPECT_FALSE(reply.json()[u"details"].toString().isEmpty());
}

TEST_F(GatewayHttpTest, WritesToViewsGet405)
{
    struct Case
    {
        const char* method;
        std::string path;
    };
    const Case cases[] = {
        { "POST", "/rest/v1/v_team_members" },
        { "PATCH",
            "/rest/v1/v_team_members?id=eq."
                + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() },
        { "DELETE", "/rest/v1/v_goal_partners_detailed?goal_id=is.null" },
    };
    for (const Case& c : cases) {
        const HttpReply reply = client->send(c.method, c.path, client->as(alice), R"({"role":"viewer"})");
        EXPECT_EQ(reply.status, 405) << c.method;
        EXPECT_EQ(reply.code(), u"PGRST117") << c.method;
        EXPECT_TRUE(reply.json().object().contains(u"hint")) << c.method;
        EXPECT_EQ(reply.header("Allow"), "GET") << c.method;
    }
    EXPECT_EQ(client->send("GET", "/rest/v1/v_team_members", client->as(alice)).status, 200);
}

} // namespace
