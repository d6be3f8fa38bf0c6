#include "Veyrune/App/AppNotices.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AppNoticesTest, AReceiverGoesAwayWithItsContext)
{
    AppNotices notices;
    int calls = 0;
    {
        QObject owner;
        QObject::connect(&notices, &AppNotices::timerStopped, &owner, [&] { ++calls; });
        Q_EMIT notices.timerStopped();
    }
    Q_EMIT notices.timerStopped();
    EXPECT_EQ(calls, 1);
}

// A request made on another thread arrives on the receiver's, its values intact.
TEST(AppNoticesTest, ARequestFromAnotherThreadArrivesOnTheMainThreadWithItsValues)
{
    AppNotices notices;
    QObject owner;
    QThread* deliveredOn = nullptr;
    std::optional<ItemRef> shown;
    ItemSection at = ItemSection::details;
    QObject::connect(&notices, &AppNotices::itemShown, &owner, [&](ItemRef item, ItemSection section) {
        deliveredOn = QThread::currentThread();
        shown = item;
        at = section;
    });
    const ItemRef item { ItemKind::habit, QUuid::createUuid() };

    std::unique_ptr<QThread> worker(
        QThread::create([&] { Q_EMIT notices.itemShown(item, ItemSection::notes); }));
    worker->start();
    worker->wait();
    EXPECT_FALSE(shown);
    QCoreApplication::processEvents();

    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(shown, item);
    EXPECT_EQ(at, ItemSection::notes);
}

} // namespace
