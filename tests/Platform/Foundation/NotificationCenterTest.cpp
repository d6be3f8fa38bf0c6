#include "Veyrune/Platform/Foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(NotificationCenterTest, DeliversByNameWithObjectAndUserInfo)
{
    NotificationCenter center;
    QObject owner;
    QList<Notification> seen;
    center.observe(QStringLiteral("OpenGoalDetail"), &owner, [&](const Notification& n) { seen.append(n); });

    center.post(QStringLiteral("OtherName"));
    center.post(QStringLiteral("OpenGoalDetail"), QStringLiteral("obj"), { { QStringLiteral("goalId"), 7 } });

    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].object.toString(), QStringLiteral("obj"));
    EXPECT_EQ(seen[0].userInfo.value(QStringLiteral("goalId")).toInt(), 7);
}

TEST(NotificationCenterTest, ObserverGoesAwayWithItsOwner)
{
    NotificationCenter center;
    int calls = 0;
    {
        QObject owner;
        center.observe(QStringLiteral("TimerStopped"), &owner, [&](const Notification&) { ++calls; });
        center.post(QStringLiteral("TimerStopped"));
    }
    center.post(QStringLiteral("TimerStopped"));
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenterTest, PostFromAnotherThreadArrivesOnTheMainThread)
{
    NotificationCenter center;
    QObject owner;
    QThread* deliveredOn = nullptr;
    center.observe(QStringLiteral("TimerStarted"), &owner,
        [&](const Notification&) { deliveredOn = QThread::currentThread(); });

    std::unique_ptr<QThread> worker(QThread::create([&] { center.post(QStringLiteral("TimerStarted")); }));
    worker->start();
    worker->wait();
    QCoreApplication::processEvents();

    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
}

} // namespace
