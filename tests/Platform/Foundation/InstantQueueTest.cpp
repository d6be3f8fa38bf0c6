#include "Veyrune/Platform/Foundation/InstantQueue.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

// What a queue of waiting reminders gives out, and when, on the program's clock.

namespace {

struct Queue
{
    Queue()
    {
        QObject::connect(&queue, &InstantQueue::due, [this](const QString& key) { due.append(key); });
    }
    ~Queue() { Clock::reset(); }

    // Runs the event loop until `count` keys came or `ms` passed.
    void runFor(int ms, int count = 1000)
    {
        QElapsedTimer passed;
        passed.start();
        while (passed.elapsed() < ms && due.size() < count)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    InstantQueue queue { 3600 * 1000 };
    QStringList due;
};

TEST(InstantQueue, KeysDueTogetherComeInTheOrderAddedAndAReplacedWaitCountsOnce)
{
    Queue q;
    const QDateTime past = Clock::now().addSecs(-60);
    q.queue.add(QStringLiteral("b"), past);
    q.queue.add(QStringLiteral("a"), std::nullopt);
    q.queue.add(QStringLiteral("c"), Clock::now().addSecs(-3600));
    q.queue.add(QStringLiteral("b"), past);
    q.queue.add(QStringLiteral("gone"), past);
    q.queue.remove(QStringLiteral("gone"));
    EXPECT_TRUE(q.due.isEmpty()) << "nothing is given out before the caller returns to the event loop";
    q.runFor(500, 3);
    EXPECT_EQ(q.due, (QStringList { "a", "c", "b" }));
    EXPECT_TRUE(q.queue.isEmpty());
}

TEST(InstantQueue, TheSoonestWaitEndsFirstWhateverTheOrderOfAdding)
{
    Queue q;
    q.queue.add(QStringLiteral("later"), Clock::now().addMSecs(120));
    q.queue.add(QStringLiteral("sooner"), Clock::now().addMSecs(40));
    q.runFor(60);
    EXPECT_EQ(q.due, QStringList { "sooner" });
    EXPECT_TRUE(q.queue.contains(QStringLiteral("later")));
    q.runFor(2000, 2);
    EXPECT_EQ(q.due, (QStringList { "sooner", "later" }));
}

TEST(InstantQueue, AnInstantThePinnedClockHasNotReachedOnlyWaitsAgain)
{
    Queue q;
    Clock::setNow(QDateTime::currentDateTimeUtc());
    q.queue.add(QStringLiteral("soon"), Clock::now().addMSecs(30));
    // The clock is set back after the wait began: its end finds the instant still ahead.
    Clock::advance(-60'000);
    q.runFor(150);
    EXPECT_TRUE(q.due.isEmpty());
    Clock::advance(60'030);
    q.queue.placeAgain();
    q.runFor(500, 1);
    EXPECT_EQ(q.due, QStringList { "soon" });
}

// A test moves the program's clock instead of waiting: the waits it moved
// past end at once, and those still ahead keep waiting.
TEST(InstantQueue, AClockATestMovesEndsTheWaitsItPassedAtOnce)
{
    Queue q;
    Clock::setNow(QDateTime::currentDateTimeUtc());
    q.queue.add(QStringLiteral("in ten minutes"), Clock::now().addSecs(600));
    q.queue.add(QStringLiteral("in an hour"), Clock::now().addSecs(3600));
    q.runFor(100);
    EXPECT_TRUE(q.due.isEmpty());
    Clock::advance(600 * 1000);
    q.runFor(5000, 1);
    EXPECT_EQ(q.due, QStringList { "in ten minutes" });
    q.runFor(100);
    EXPECT_EQ(q.due, QStringList { "in ten minutes" }) << "a wait still ahead is not ended";
    EXPECT_TRUE(q.queue.contains(QStringLiteral("in an hour")));
}

} // namespace
