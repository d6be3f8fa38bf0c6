#include "Veyrune/Platform/Foundation/Log.h"

#include <QLoggingCategory>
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

// Each area is a logging category: a rule turns one area's lines on or off
// and leaves the others as they were.
TEST(LogTest, RulesTurnOneAreaOnOrOff)
{
    struct Case
    {
        const char* name;
        const char* rules;
        bool syncLine;
        bool syncDebug;
        bool calendarLine;
        bool calendarDebug;
    };
    const Case cases[] = {
        { "no rule", "", true, false, true, false },
        { "the sync's debug lines on", "veyrune.sync*.debug=true", true, true, true, false },
        { "only the calendar", "veyrune.*.info=false\nveyrune.calendar.info=true", false, false, true,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        Log::setSink([&lines](const QString& line) { lines.append(line); }, Log::Detail::Default);
        QLoggingCategory::setFilterRules(QString::fromLatin1(c.rules));
        Log::line(u"[Sync]", {}, QStringLiteral("line"), "veyrune.sync.engine");
        Log::debug(u"[Sync]", {}, QStringLiteral("debug"), "veyrune.sync.engine");
        Log::line(u"[Calendar]", {}, QStringLiteral("line"), "veyrune.calendar");
        Log::debug(u"[Calendar]", {}, QStringLiteral("debug"), "veyrune.calendar");
        QLoggingCategory::setFilterRules({});
        Log::setSink({});

        EXPECT_EQ(lines.contains(QStringLiteral("[Sync] line")), c.syncLine);
        EXPECT_EQ(lines.contains(QStringLiteral("[Sync] debug")), c.syncDebug);
        EXPECT_EQ(lines.contains(QStringLiteral("[Calendar] line")), c.calendarLine);
        EXPECT_EQ(lines.contains(QStringLiteral("[Calendar] debug")), c.calendarDebug);
        EXPECT_EQ(Log::isDebugEnabled("veyrune.sync.engine"), false) << "the rules are gone again";
    }
}

} // namespace
