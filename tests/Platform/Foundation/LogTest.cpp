#include "Veyrune/Platform/Foundation/Log.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The sync decodes rows on worker threads and logs the ones it skips, while a
// test's sink keeps every line in a plain list.
TEST(LogTest, LinesFromSeveralThreadsReachTheSinkWhole)
{
    constexpr int Threads = 8;
    constexpr int LinesEach = 2000;
    QStringList lines;
    Log::setSink([&lines](const QString& line) { lines.append(line); });
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < LinesEach; ++i)
                Log::line(u"[Sync]", u"[ERROR]", QStringLiteral("thread %1 line %2").arg(t).arg(i));
        });
    for (std::thread& writer : writers)
        writer.join();
    Log::setSink({});

    ASSERT_EQ(lines.size(), Threads * LinesEach);
    EXPECT_EQ(lines.filter(QStringLiteral("thread 3 line ")).size(), LinesEach);
    EXPECT_TRUE(lines.contains(QStringLiteral("[Sync] [ERROR] thread 7 line 1999")));
}

} // namespace
