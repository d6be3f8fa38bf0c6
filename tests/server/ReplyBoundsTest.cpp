#include "OwnGateway.h"
#include "ResidentMemory.h"
#include "TwoUserGatewayTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// What one client can make the gateway hold: a reply past its bound, read or
// written, and a large request body. Each gateway runs in this process, so
// its peak and resident memory are this process's, and what the rest of the
// suite asks of the shared one does not count.
namespace {

constexpr qint64 MiB = 1024;

// The bound of every reply, and what a refused one may cost the gateway: the
// rows written before the database refused the next (at most the bound), the
// writer's last step of growth towards it (from half the bound to all of it,
// both held while the text moves), and the rows on their way.
constexpr qint64 ReplyBoundKiB = 64 * MiB;
constexpr qint64 RefusedReplyCostKiB = ReplyBoundKiB * 3 / 2 + 16 * MiB;

class ReplyBoundsTest : public TwoUserGatewayTest
{
protected:
    static void SetUpTestSuite()
    {
        TwoUserGatewayTest::SetUpTestSuite();
        gateway = new OwnGateway([](GatewayConfig&) {});
        served = new TestBackend(gateway->backend());
        own = new GatewayTestClient(*served);
        own->keepConnection();
    }
    static void TearDownTestSuite()
    {
        delete own;
        delete served;
        delete gateway;
        TwoUserGatewayTest::TearDownTestSuite();
    }

    // `count` goals of a new account, each with a description of 100,000
    // characters.
    static TestUser ownerOfLongGoals(int count)
    {
        const TestUser owner = client->signUp();
        const PgResult planted = client->plantLongGoals(owner, count);
        EXPECT_TRUE(planted.ok()) << planted.message().toStdString();
        return owner;
    }

    static qint64 goalsOf(const TestUser& owner, const QString& condition = QStringLiteral("TRUE"))
    {
        SqlParams params;
        const PgResult counted = client->superuser(
            QStringLiteral("SELECT count(*) FROM public.goals WHERE user_id = %1::uuid AND %2")
                .arg(params.add(owner.id.toUtf8()), condition),
            params);
        return counted.text(0, 0).toLongLong();
    }

    // A select of the description `times` over, each under its own name.
    static std::string descriptionsTimes(int times)
    {
        std::string select = "select=id";
        for (int i = 0; i < times; ++i)
            select += ",d" + std::to_string(i) + ":description";
        return select;
    }

    // What `request` made this process's peak grow by, in KiB.
    static qint64 peakGrowthOf(const std::function<void()>& request)
    {
        const ResidentMemory before = ResidentMemory::ofThisProcess();
        EXPECT_TRUE(ResidentMemory::resetPeak());
        request();
        return ResidentMemory::ofThisProcess().peak - before.now;
    }

    static testing::AssertionResult refusedAsTooLarge(const HttpReply& reply)
    {
        if (reply.status == 500 && reply.code() == u"54000"
            && reply.json().object().value(u"message").toString().contains(u"64 MB"))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << reply.status << ' ' << reply.body.left(300).constData();
    }

    static inline OwnGateway* gateway = nullptr;
    static inline TestBackend* served = nullptr;
    static inline GatewayTestClient* own = nullptr;
};

// One goal embedding its hundred long notes eight times over is one row of
// 80 MB: it was received whole and written out before the bound was looked
// at (a 200 MB row grew the gateway by 704 MB). Rows past the bound together
// were written until they passed it, doubling the reply's room on the way.
TEST_F(ReplyBoundsTest, AReadPastTheBoundIsRefusedBeforeTheGatewayHoldsIt)
{
    const TestUser notesOwner = ownerOfLongGoals(1);
    SqlParams params;
    const PgResult notes = client->superuser(
        QStringLiteral("INSERT INTO public.goal_notes (id, goal_id, user_id, text) "
                       "SELECT gen_random_uuid(), g.id, g.user_id, repeat('n', 100000) "
                       "FROM public.goals g, generate_series(1, 100) WHERE g.user_id = %1::uuid")
            .arg(params.add(notesOwner.id.toUtf8())),
        params);
    ASSERT_TRUE(notes.ok()) << notes.message().toStdString();
    std::string embedded = "select=id";
    for (int i = 0; i < 8; ++i)
        embedded += ",n" + std::to_string(i) + ":goal_notes(text)";

    struct Case
    {
        const char* what;
        TestUser owner;
        std::string query;
    };
    const Case cases[] = {
        { "one row past the bound", notesOwner, embedded },
        { "rows past it together", ownerOfLongGoals(800), "select=id,description" },
    };
    for (const Case& c : cases) {
        const std::string read = "/rest/v1/goals?" + c.query + "&user_id=eq." + c.owner.id.toStdString();
        HttpReply reply;
        const qint64 growth = peakGrowthOf([&] { reply = own->send("GET", read, own->as(c.owner)); });
        EXPECT_TRUE(refusedAsTooLarge(reply)) << c.what;
        EXPECT_LT(growth, RefusedReplyCostKiB) << c.what << ": grew by " << growth << " KiB";
        // The connection that refused it serves the owner's next read.
        const HttpReply next = own->send("GET",
            "/rest/v1/goals?select=id&limit=5&user_id=eq." + c.owner.id.toStdString(), own->as(c.owner));
        EXPECT_EQ(next.status, 200) << c.what;
        EXPECT_FALSE(next.rows().isEmpty()) << c.what;
    }
}

// Writes answered their rows whole, however many times a long column was
// selected (95 MB answered 200). Refused, a write is undone with its reply:
// an error must not stand beside a stored change.
TEST_F(ReplyBoundsTest, AWriteWhoseReplyPassesTheBoundIsRefusedAndUndone)
{
    constexpr int Goals = 80;
    const std::string representation = "return=representation";
    const std::string select = descriptionsTimes(10);

    struct Case
    {
        const char* what;
        const char* method;
        std::function<std::string(const TestUser&)> path;
        std::function<QByteArray(const TestUser&)> body;
        const char* prefer;
        // What stays of the owner's rows when the write is undone.
        QString unchanged;
    };
    const auto newGoals = [](const TestUser& owner) {
        QJsonArray rows;
        for (int i = 0; i < Goals; ++i)
            rows.append(QJsonObject { { "id", QUuid::createUuid().toString(QUuid::WithoutBraces) },
                { "user_id", owner.id }, { "title", "New" }, { "description", QString(100000, u'v') } });
        return QJsonDocument(rows).toJson(QJsonDocument::Compact);
    };
    const auto ownGoals = [&](const TestUser& owner) {
        return "/rest/v1/goals?" + select + "&user_id=eq." + owner.id.toStdString();
    };
    const Case cases[] = {
        { "PATCH", "PATCH", ownGoals, [](const TestUser&) { return QByteArray(R"({"title":"Changed"})"); },
            "", QStringLiteral("title LIKE 'Long %'") },
        { "POST", "POST", [&](const TestUser&) { return "/rest/v1/goals?" + select; }, newGoals, "",
            QStringLiteral("title <> 'New'") },
        { "upsert", "POST", [&](const TestUser&) { return "/rest/v1/goals?" + select; }, newGoals,
            "resolution=merge-duplicates,", QStringLiteral("title <> 'New'") },
        { "DELETE", "DELETE", ownGoals, [](const TestUser&) { return QByteArray(); }, "",
            QStringLiteral("TRUE") },
    };
    for (const Case& c : cases) {
        const TestUser owner = ownerOfLongGoals(Goals);
        httplib::Headers headers = own->as(owner);
        headers.emplace("Prefer", c.prefer + representation);
        HttpReply reply;
        const qint64 growth
            = peakGrowthOf([&] { reply = own->send(c.method, c.path(owner), headers, c.body(owner)); });
        EXPECT_TRUE(refusedAsTooLarge(reply)) << c.what;
        EXPECT_LT(growth, RefusedReplyCostKiB) << c.what << ": grew by " << growth << " KiB";
        EXPECT_EQ(goalsOf(owner), Goals) << c.what;
        EXPECT_EQ(goalsOf(owner, c.unchanged), Goals) << c.what;
    }
}

// A body of 450,000 short rows (46 MB) grew the gateway by 411 MB, nine
// times the body, and 999 MB stayed resident after it. A write takes at most
// 10,000 rows, counted before the body is parsed; a body within that is
// parsed once, and what it held is given back once it is answered.
TEST_F(ReplyBoundsTest, ALargeBodyIsBoundedAndWhatItHeldIsGivenBack)
{
    // The body's copy in this process's client, the gateway's gathering of
    // it and its handler's copy (which grows by doubling), and the rows
    // parsed: the 46 MB body cost 411 MB on its own, this body 648 MB here.
    constexpr qint64 LargeBodyCostKiB = 384 * MiB;
    // What may stay resident after it: the allocator keeps some.
    constexpr qint64 KeptAfterKiB = 48 * MiB;

    // `count` new goals of the owner, each with `description` as its text
    // stands in the body (JSON string text).
    const auto goals = [](int count, const QByteArray& description) {
        return [=](const TestUser& owner) {
            const QByteArray start = R"({"user_id":")" + owner.id.toUtf8() + R"(","description":")"
                + description + R"(","title":"Row","id":")";
            QByteArray body = "[";
            body.reserve(qsizetype(count) * (start.size() + 40));
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    body += ',';
                body += start + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "\"}";
            }
            return body + ']';
        };
    };
    // One change of `count` names, none of them a column.
    const auto names = [](int count) {
        return [=](const TestUser&) {
            QByteArray body = "{";
            for (int i = 0; i < count; ++i)
                body += (i > 0 ? ",\"k" : "\"k") + QByteArray::number(i) + "\":0";
            return body + '}';
        };
    };
    struct Case
    {
        const char* what;
        const char* method;
        std::function<QByteArray(const TestUser&)> body;
        int status;
        int stored;
    };
    const Case cases[] = {
        { "450,000 short rows", "POST", goals(450000, {}), 413, 0 },
        { "10,000 rows of 4,000 characters", "POST", goals(10000, QByteArray(4000, 'b')), 201, 10000 },
        // Rows are counted outside strings alone, escapes read.
        { "10,000 rows whose text looks like rows", "POST", goals(10000, R"(],[{\"x\":[1,2]},{},\\)"), 201,
            10000 },
        { "one change of 2,000,000 names", "PATCH", names(2000000), 413, 0 },
    };
    for (const Case& c : cases) {
        const TestUser owner = client->signUp();
        const QByteArray body = c.body(owner);
        const std::string path = std::string("/rest/v1/goals")
            + (c.method == std::string("PATCH") ? "?user_id=eq." + owner.id.toStdString() : "");
        const ResidentMemory before = ResidentMemory::ofThisProcess();
        HttpReply reply;
        const qint64 growth = peakGrowthOf([&] { reply = own->send(c.method, path, own->as(owner), body); });
        // Answered on the same connection once the gateway is done with the body.
        EXPECT_EQ(own->send("GET", "/health", {}).status, 200);
        const qint64 kept = ResidentMemory::ofThisProcess().now - before.now;

        EXPECT_EQ(reply.status, c.status) << c.what << ' ' << reply.body.left(300).constData();
        EXPECT_EQ(goalsOf(owner), c.stored) << c.what;
        EXPECT_LT(growth, LargeBodyCostKiB)
            << c.what << ": " << body.size() / 1024 << " KiB grew it by " << growth << " KiB";
        EXPECT_LT(kept, KeptAfterKiB) << c.what << ": " << kept << " KiB stayed";
    }
}

} // namespace
