#include "Veyrune/Platform/Foundation/Iso8601.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase
{
    const char* name;
    const char* text;
    std::optional<qint64> expectedMsecs; // none: refused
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
    if (!c.expectedMsecs) {
        EXPECT_FALSE(parsed.has_value()) << c.text;
        return;
    }
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->toMSecsSinceEpoch(), *c.expectedMsecs) << c.text;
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
        ParseCase { "noOffset", "2026-01-05T10:00:00", std::nullopt },
        ParseCase { "dateOnly", "2026-01-05", std::nullopt },
        ParseCase { "badMonth", "2026-13-05T10:00:00Z", std::nullopt },
        ParseCase { "trailingGarbage", "2026-01-05T10:00:00Zjunk", std::nullopt },
        ParseCase { "emptyFraction", "2026-01-05T10:00:00.Z", std::nullopt },
        ParseCase { "empty", "", std::nullopt },
        ParseCase { "firstInstantOfYearOne", "0001-01-01T00:00:00Z", -62135596800000 },
        ParseCase { "lastSecondOfYear9999", "9999-12-31T23:59:59Z", 253402300799000 },
        ParseCase { "offsetStaysInYearOne", "0001-01-01T14:00:00+14", -62135596800000 },
        ParseCase { "offsetLeadsBeforeYearOne", "0001-01-01T00:00:00+14", std::nullopt },
        ParseCase { "offsetLeadsPastYear9999", "9999-12-31T23:30:00-01:00", std::nullopt },
        ParseCase { "fullwidthDigits", "２０２６-01-05T10:00:00Z", std::nullopt },
        ParseCase { "arabicIndicOffset", "2026-01-05T10:00:00+٠٠:٠٠", std::nullopt },
        ParseCase { "arabicIndicFraction", "2026-01-05T10:00:00.١٢٣Z", std::nullopt }),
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

TEST(Iso8601Format, EveryInstantTheReaderTakesIsWrittenSoThatItReadsBack)
{
    for (const char* text : { "0001-01-01T14:00:00+14", "9999-12-31T22:30:00-01:00" }) {
        const auto parsed = Iso8601::parse(QString::fromLatin1(text));
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(Iso8601::parse(Iso8601::format(*parsed)), parsed) << text;
    }
}

} // namespace
