#include "TimerTestSupport.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Timers/State/CloudTimeCache.h"

#include <gtest/gtest.h>

namespace {

TEST(CloudTimeCacheExpiryTest, AnEntryIsFreshForThirtySeconds)
{
    BackendClient signedOut(QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("anon"),
        std::make_shared<MemorySessionStore>());
    CloudTimeCache cache(signedOut);
    const QUuid goal = QUuid::createUuid();
    Clock::setNow(TimerFixture::Start);
    cache.recordTimes(goal, 60, 600);

    const struct
    {
        qint64 ageMs;
        bool fresh;
    } cases[] = { { 0, true }, { 29'900, true }, { 30'000, false }, { 45'000, false },
        { -60'000, true } /* written "in the future": the clock was set back */ };
    for (const auto& c : cases) {
        Clock::setNow(TimerFixture::Start.addMSecs(c.ageMs));
        EXPECT_EQ(cache.todaySeconds(goal), c.fresh ? std::optional<qint64>(60) : std::nullopt) << c.ageMs;
        EXPECT_EQ(cache.totalSeconds(goal), c.fresh ? std::optional<qint64>(600) : std::nullopt) << c.ageMs;
        EXPECT_FALSE(cache.isRefreshing(goal)) << "signed out, nothing is requested";
    }
    cache.clearAll();
    Clock::setNow(TimerFixture::Start);
    EXPECT_EQ(cache.todaySeconds(goal), std::nullopt);
    Clock::reset();
}

} // namespace
