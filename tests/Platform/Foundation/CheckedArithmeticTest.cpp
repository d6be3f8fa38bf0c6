#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

constexpr qint64 max64 = std::numeric_limits<qint64>::max();
constexpr qint64 min64 = std::numeric_limits<qint64>::min();

TEST(CheckedArithmeticTest, RefusesWhatWouldWrap)
{
    EXPECT_EQ(CheckedArithmetic::multiply<qint64>(3'600, 24), 86'400);
    EXPECT_EQ(CheckedArithmetic::multiply<qint64>(max64 / 2, 3), std::nullopt);
    EXPECT_EQ(CheckedArithmetic::multiply<qint64>(-1, min64), std::nullopt);
    EXPECT_EQ(CheckedArithmetic::add<qint64>(max64, 1), std::nullopt);
    EXPECT_EQ(CheckedArithmetic::subtract<qint64>(min64, 1), std::nullopt);
    EXPECT_EQ(CheckedArithmetic::add<int>(2, -5), -3);
}

TEST(CheckedArithmeticTest, SaturatesTowardsTheSignOfTheTrueResult)
{
    EXPECT_EQ(CheckedArithmetic::saturatingMultiply<qint64>(max64, 2), max64);
    EXPECT_EQ(CheckedArithmetic::saturatingMultiply<qint64>(max64, -2), min64);
    EXPECT_EQ(CheckedArithmetic::saturatingMultiply<qint64>(min64, -1), max64);
    EXPECT_EQ(CheckedArithmetic::saturatingAdd<qint64>(max64, 5), max64);
    EXPECT_EQ(CheckedArithmetic::saturatingAdd<qint64>(min64, -5), min64);
    EXPECT_EQ(CheckedArithmetic::saturatingAdd<qint64>(40, 2), 42);
}

} // namespace
