#include "server/gateway/ChunkedBody.h"
#include "server/gateway/RequestHead.h"
#include "server/gateway/TransferPace.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

// Where a request's body ends, judged from its head and its chunks before
// any handler reads it, and how slowly a transfer may go.

namespace {

using namespace std::chrono_literals;

TEST(GatewayRequestFramingTest, AHeadSaysHowItsBodyIsFramedOrIsRefused)
{
    using Body = RequestHead::Body;
    using Verdict = RequestHead::Verdict;
    constexpr auto Largest = std::numeric_limits<std::uint64_t>::max();
    struct Case
    {
        const char* name;
        std::string fields;
        Verdict verdict;
        Body body = Body::None;
        std::uint64_t length = 0;
    };
    const Case cases[] = {
        { "no body", "Accept: */*\r\n", Verdict::Complete },
        { "a length", "Content-Length: 12\r\n", Verdict::Complete, Body::Length, 12 },
        { "a length among blanks", "content-length: \t 12 \r\n", Verdict::Complete, Body::Length, 12 },
        { "a length of zero", "Content-Length: 0\r\n", Verdict::Complete, Body::Length, 0 },
        { "a length past 64 bits", "Content-Length: 99999999999999999999999\r\n", Verdict::Complete,
            Body::Length, Largest },
        { "chunked", "Transfer-Encoding: chunked\r\n", Verdict::Complete, Body::Chunked },
        { "chunked in capitals", "TRANSFER-ENCODING: Chunked\r\n", Verdict::Complete, Body::Chunked },
        { "a field merely named like a length", "X-Content-Length: 5, 6\r\n", Verdict::Complete },
        { "two equal lengths", "Content-Length: 5\r\nContent-Length: 5\r\n", Verdict::BadFraming },
        { "a list of lengths", "Content-Length: 5, 5\r\n", Verdict::BadFraming },
        { "an empty length", "Content-Length: \r\n", Verdict::BadFraming },
        { "a signed length", "Content-Length: +5\r\n", Verdict::BadFraming },
        { "a length with a unit", "Content-Length: 12abc\r\n", Verdict::BadFraming },
        { "two codings", "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n",
            Verdict::BadFraming },
        { "a coding list", "Transfer-Encoding: gzip, chunked\r\n", Verdict::BadFraming },
        { "a folded field", "Accept: a,\r\n b\r\n", Verdict::BadFraming },
        { "a blank before the colon", "Content-Length : 5\r\n", Verdict::BadFraming },
    };
    for (const Case& c : cases) {
        const std::string bytes = "POST /rest/v1/goals HTTP/1.1\r\nHost: h\r\n" + c.fields + "\r\n";
        const RequestHead head = RequestHead::inspect(bytes);
        EXPECT_EQ(head.verdict, c.verdict) << c.name;
        if (c.verdict != Verdict::Complete)
            continue;
        EXPECT_EQ(head.length, bytes.size()) << c.name;
        EXPECT_EQ(head.body, c.body) << c.name;
        EXPECT_EQ(head.bodyLength, c.length) << c.name;
    }
}

TEST(GatewayRequestFramingTest, TheAskToGoOnIsFoundWithItsLine)
{
    const std::string start = "PUT /storage/v1/object/b/k HTTP/1.1\r\nHost: h\r\n";
    const std::string expect = "expect: 100-Continue\r\n";
    const std::string rest = "Content-Length: 3\r\n\r\n";
    const RequestHead head = RequestHead::inspect(start + expect + rest + "abc");
    ASSERT_TRUE(head.expectsContinue());
    EXPECT_TRUE(head.hasBody());
    EXPECT_EQ(std::string(start + expect + rest).erase(head.expectAt, head.expectLength), start + rest);

    EXPECT_FALSE(RequestHead::inspect(start + "Expect: something-else\r\n\r\n").expectsContinue());
    EXPECT_FALSE(RequestHead::inspect(start + "Content-Length: 0\r\n\r\n").hasBody());
}

TEST(GatewayChunkedBodyTest, FindsTheEndOfAStrictChunkedBody)
{
    using State = ChunkedBody::State;
    struct Case
    {
        const char* name;
        std::string bytes;
        State state;
        size_t used; // of the bytes, where the body ended or broke
    };
    const std::string whole = "5\r\nhello\r\n1A;name=value\r\n" + std::string(26, 'x') + "\r\n0\r\n\r\n";
    const Case cases[] = {
        { "chunks with an extension", whole, State::Complete, whole.size() },
        { "the next request behind it", whole + "GET / HTTP/1.1\r\n", State::Complete, whole.size() },
        { "no chunks at all", "0\r\n\r\n", State::Complete, 5 },
        { "cut short in the data", "5\r\nhel", State::Incomplete, 6 },
        { "cut short before the end", "5\r\nhello\r\n0\r\n", State::Incomplete, 13 },
        { "no size", "\r\nhello\r\n", State::Malformed, 0 },
        { "a size with a prefix", "0x5\r\nhello\r\n0\r\n\r\n", State::Malformed, 1 },
        { "a size line ending in a bare LF", "5\nhello\r\n0\r\n\r\n", State::Malformed, 1 },
        { "data longer than its size", "5\r\nhello!\r\n0\r\n\r\n", State::Malformed, 8 },
        { "a trailer field", "0\r\nX-Sum: 1\r\n\r\n", State::Malformed, 3 },
        { "a size of too many digits", "0000000000000001\r\n", State::Malformed, 15 },
        { "more data than allowed", "3E9\r\n", State::TooLarge, 4 },
    };
    for (const Case& c : cases) {
        ChunkedBody body(1000);
        EXPECT_EQ(body.scan(c.bytes), c.used) << c.name;
        EXPECT_EQ(body.state(), c.state) << c.name;
        // The same bytes one at a time, as a slow client sends them.
        ChunkedBody slowly(1000);
        size_t used = 0;
        for (const char byte : c.bytes)
            used += slowly.scan(std::string_view(&byte, 1));
        EXPECT_EQ(used, c.used) << c.name << ", byte by byte";
        EXPECT_EQ(slowly.state(), c.state) << c.name << ", byte by byte";
    }
}

TEST(GatewayTransferPaceTest, AfterTheGraceEveryWindowMovesItsShareOrWhatIsLeft)
{
    const TransferPace pace { 20s, 10s, 500 };
    const auto start = TransferProgress::Clock::time_point() + 1h;

    TransferProgress trickle(pace, start, 100'000);
    trickle.moved(10);
    EXPECT_FALSE(trickle.fellBehind(start + 19s)) << "within the grace anything goes";
    EXPECT_FALSE(trickle.fellBehind(start + 20s)) << "the grace asks for nothing";
    trickle.moved(4'999);
    EXPECT_FALSE(trickle.fellBehind(start + 29s));
    EXPECT_TRUE(trickle.fellBehind(start + 30s)) << "5,000 bytes were due in the first window";

    TransferProgress steady(pace, start, 100'000);
    EXPECT_FALSE(steady.fellBehind(start + 20s));
    steady.moved(5'000);
    EXPECT_FALSE(steady.fellBehind(start + 30s));
    steady.moved(5'000);
    EXPECT_FALSE(steady.fellBehind(start + 40s));
    EXPECT_TRUE(steady.fellBehind(start + 50s)) << "a stall after a good start is still a stall";

    TransferProgress nearlyDone(pace, start, 5'100);
    nearlyDone.moved(5'000);
    EXPECT_FALSE(nearlyDone.fellBehind(start + 20s));
    nearlyDone.moved(100);
    EXPECT_FALSE(nearlyDone.fellBehind(start + 30s)) << "the last window owes only what was left";
}

} // namespace
