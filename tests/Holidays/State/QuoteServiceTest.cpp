#include "Support/CaseName.h"
#include "Support/QtPrinters.h"
#include "Support/SilentServer.h"

#include "Veyrune/Holidays/State/QuoteService.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// The quote service against a server that answers what each case says.

namespace {

class QuoteServiceTest : public ::testing::Test
{
protected:
    QuoteServiceTest() { Log::discard(); }
    ~QuoteServiceTest() override { Log::setSink({}); }

    // Fetches and answers; returns once the fetch has ended.
    void fetch(const QByteArray& body, int status = 200)
    {
        service.fetchQuote();
        EXPECT_TRUE(service.isLoading());
        EXPECT_FALSE(service.error());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
        server.answerOne(body, status);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !service.isLoading(); }, 5000));
    }

    SilentServer server;
    QuoteService service { QUrl(server.url() + QStringLiteral("/api/random")) };
};

TEST_F(QuoteServiceTest, ShowsTheFirstQuoteOfTheReply)
{
    fetch(R"([{"q":"Well begun is half done.","a":"Aristotle","h":"<b>"},{"q":"Second","a":"B"}])");
    ASSERT_TRUE(service.currentQuote());
    EXPECT_EQ(service.currentQuote()->content, QStringLiteral("Well begun is half done."));
    EXPECT_EQ(service.currentQuote()->author, QStringLiteral("Aristotle"));
    EXPECT_FALSE(service.error());
}

struct FailedReply
{
    const char* name;
    QByteArray body;
    int status;
    bool failed;
};

class QuoteReplyTest : public QuoteServiceTest, public ::testing::WithParamInterface<FailedReply>
{ };

TEST_P(QuoteReplyTest, KeepsTheQuoteOnShow)
{
    fetch(R"([{"q":"Kept","a":"Someone"}])");
    const QUuid shown = service.currentQuote()->id;
    fetch(GetParam().body, GetParam().status);
    ASSERT_TRUE(service.currentQuote());
    EXPECT_EQ(service.currentQuote()->id, shown);
    EXPECT_EQ(service.error(), GetParam().failed ? std::optional(QuoteService::FailedText) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Replies, QuoteReplyTest,
    ::testing::Values(FailedReply { "emptyList", "[]", 200, false },
        FailedReply { "tooManyRequests", R"([{"q":"x","a":"y"}])", 429, true },
        FailedReply { "serverError", R"([{"q":"x","a":"y"}])", 500, true },
        FailedReply { "missingAuthor", R"([{"q":"x"}])", 200, true },
        FailedReply { "notAList", R"({"q":"x","a":"y"})", 200, true },
        FailedReply { "created", R"([{"q":"x","a":"y"}])", 201, true }),
    CaseName());

TEST(QuoteServiceAddressTest, AnUnreachableAddressFails)
{
    Log::discard();
    quint16 closedPort = 0;
    {
        SilentServer gone;
        closedPort = gone.port();
    }
    QuoteService service(QUrl(QStringLiteral("http://127.0.0.1:%1/api/random").arg(closedPort)));
    service.fetchQuote();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.isLoading(); }, 5000));
    EXPECT_EQ(service.error(), QuoteService::FailedText);
    EXPECT_FALSE(service.currentQuote());
    Log::setSink({});
}

} // namespace
