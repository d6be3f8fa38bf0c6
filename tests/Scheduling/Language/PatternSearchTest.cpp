#include "Veyrune/Scheduling/Language/PatternSearch.h"

#include <gtest/gtest.h>

namespace {

// Sentence readers hand over the digits a pattern captured; a sign, a blank or
// a digit of another script there means the capture is not a plain count.
TEST(PatternSearchTest, ReadsOnlyARunOfAsciiDigitsThatFits)
{
    const struct
    {
        const char* name;
        QString digits;
        std::optional<qint64> expected;
    } cases[] = {
        { "digits", QStringLiteral("42"), 42 },
        { "leading zeros", QStringLiteral("007"), 7 },
        { "the largest 64-bit value", QStringLiteral("9223372036854775807"), 9223372036854775807 },
        { "one past the largest", QStringLiteral("9223372036854775808"), std::nullopt },
        { "empty", QString(), std::nullopt },
        { "a plus sign", QStringLiteral("+5"), std::nullopt },
        { "a minus sign", QStringLiteral("-5"), std::nullopt },
        { "a sign alone", QStringLiteral("-"), std::nullopt },
        { "a blank", QStringLiteral("4 2"), std::nullopt },
        { "arabic-indic digits", QStringLiteral("\u0664\u0662"), std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PatternSearch::readInteger(c.digits), c.expected) << c.name;
}

} // namespace
