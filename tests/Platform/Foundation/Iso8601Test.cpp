#include "Veyrune/Platform/Foundation/Iso8601.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase
{
    const char* name;
    const char* text;
    qint64 expectedMsecs; // -1: refused
};

// Test names show the case name rather than the bytes of the case.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

const QDateTime Base(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC);

class Iso8601ParseTest : public testing::TestWithParam<ParseCase>
{ };

TEST_P(Iso8601ParseTest, ReadsServerForms)
{
    const ParseCase& c = GetParam();
    const auto parsed = Iso8601::parse(QString::fromUtf8(c.text));
    if (c.expectedMsecs < 0) {
        EXPECT_FALSE(parsed.has_value()) << c.text;
        return;
    }
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->toMSecsSinceEpoch(), c.expectedMsecs) << c.text;
    EXPECT_EQ(parsed->timeSpec(), Qt::UTC);
}

const qint64 B = Base.toMSecsSinceEpoch();

INSTANTIATE_TEST_SUITE_P(Forms, Iso8601ParseTest,
    testing::Values(ParseCase { "zulu", "2026-01-05T10:00:00Z", B },
        ParseCase { "postgresMicroseconds", "2026-01-05T10:00:00.123456+00:00", B + 123 },
        ParseCase { "oneFractionDigit", "2026-01-05T10:00:00.5Z", B + 500 },
        ParseCase { "nineFractionDigits", "2026-01-05T10:00:00.123456789Z", B + 123 },
        ParseCase { "positiveOffset", "2026-01-05T12:00:00+02:00", B },
        ParseCase { "negativeOffsetNoColon", "2026-01-05T05:30:00-0430", B },
        ParseCase { "hourOnlyOffset", "2026-01-05 10:00:00+00", B },
        ParseCase { "noOffset", "2026-01-05T10:00:00", -1 }, ParseCase { "dateOnly", "2026-01-05", -1 },
        ParseCase { "badMonth", "2026-13-05T10:00:00Z", -1 },
        ParseCase { "trailingGarbage", "2026-01-05T10:00:00Zjunk", -1 },
        ParseCase { "emptyFraction", "2026-01-05T10:00:00.Z", -1 }, ParseCase { "empty", "", -1 }),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(Iso8601Format, WritesUtcWithAndWithoutFraction)
{
    const QDateTime local(QDate(2026, 1, 5), QTime(12, 0, 0, 42), Qt::OffsetFromUTC, 7200);
    EXPECT_EQ(Iso8601::format(local), QStringLiteral("2026-01-05T10:00:00Z"));
    EXPECT_EQ(
        Iso8601::format(local, Iso8601::Fraction::Milliseconds), QStringLiteral("2026-01-05T10:00:00.042Z"));
}

TEST(Iso8601Format, RoundTripsMilliseconds)
{
    const QDateTime value = QDateTime::fromMSecsSinceEpoch(1767607200123, Qt::UTC);
    EXPECT_EQ(Iso8601::parse(Iso8601::format(value, Iso8601::Fraction::Milliseconds)), value);
}

} // namespace
