#include "Veyrune/Platform/Foundation/WholeNumber.h"

#include <QString>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(WholeNumberTest, ReadsOnlyWholeDecimalIntegers)
{
    const struct
    {
        const char* text;
        std::optional<qint64> number;
    } cases[] = {
        { "5", 5 }, { "+3", 3 }, { "-12", -12 }, { "007", 7 },
        { "9223372036854775807", std::numeric_limits<qint64>::max() },
        { "-9223372036854775808", std::numeric_limits<qint64>::min() },
        { "9223372036854775808", std::nullopt }, { "", std::nullopt }, { "+", std::nullopt },
        { " 1", std::nullopt }, { "2 ", std::nullopt }, { "0x4", std::nullopt }, { "1.0", std::nullopt },
        { "1,000", std::nullopt }, { "+-1", std::nullopt }, { "\xef\xbc\x93", std::nullopt }, // fullwidth 3
        { "\xd9\xa3", std::nullopt }, // Arabic-Indic 3
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseWholeNumber(QString::fromUtf8(c.text)), c.number) << '"' << c.text << '"';
}

} // namespace
