#include "Veyrune/MenuBar/State/UnitCount.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

TEST(UnitCountTest, TakesWholeNumbersOfAtLeastOne)
{
    QStringList lines;
    Log::setSink([&](const QString& line) { lines.append(line); });
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        { "+4", 4 },
        { "3", 3 },
        { "007", 7 },
        { "9223372036854775807", 9223372036854775807LL },
        { " 3", std::nullopt },
        { "1.5", std::nullopt },
        { "0", std::nullopt },
        { "-2", std::nullopt },
        { "", std::nullopt },
        { "pages", std::nullopt },
        { "9223372036854775808", std::nullopt },
    };
    for (const auto& [typed, count] : cases)
        EXPECT_EQ(parseUnitCount(QString::fromLatin1(typed)), count) << typed;
    Log::setSink({});
    EXPECT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines.contains(QStringLiteral("[MenuBar] ⚠️ Invalid custom unit value: 1.5")))
        << lines.join(u'\n').toStdString();
}

} // namespace
