#include "LoopbackProxy.h"
#include "OdysseySyncTestSupport.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/LocalTimelineSettings.h"
#include "Veyrune/Platform/Backend/RequestQueue.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

// A gateway that drops in the middle of the push, answers 500 or never
// answers: every odyssey, membership, note, time block and timeline setting
// changed here stays changed, and the next sync sends them.

namespace {

bool isUpload(const QByteArray& requestLine)
{
    for (const char* table :
        { "odysseys", "odyssey_items", "odyssey_notes", "time_blocks", "timeline_settings" }) {
        const QByteArray path = QByteArray("POST /rest/v1/") + table;
        if (requestLine.startsWith(path + '?') || requestLine.startsWith(path + ' '))
            return true;
    }
    return false;
}

class OdysseySyncFaultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        account = TestAccount::create();
        device.signIn(account);
        observer.signIn(account);
    }
    void TearDown() override { RequestQueue::idleTimeout = savedIdleTimeout; }

    struct Written
    {
        QUuid odyssey = QUuid::createUuid();
        QUuid item = QUuid::createUuid();
        QUuid note = QUuid::createUuid();
        QUuid block = QUuid::createUuid();
    };

    Written writeEverything()
    {
        Written ids;
        ModelContext& store = device.context();
        store.create<LocalOdyssey>(ids.odyssey, QStringLiteral("Offline"), std::nullopt)->setPending(true);
        store.create<LocalOdysseyItem>(ids.item, ids.odyssey, QUuid::createUuid(), QStringLiteral("task"), 1)
            ->setPending(true);
        store.create<LocalOdysseyNote>(ids.note, QStringLiteral("Written offline"), ids.odyssey, std::nullopt,
            std::nullopt, std::nullopt, std::nullopt);
        const QDateTime start(QDate(2026, 6, 1), QTime(9, 0), QTimeZone::utc());
        store.create<LocalTimeBlock>(ids.block, QUuid::createUuid(), QStringLiteral("task"), start,
            start.addSecs(1800), 1, 2, Clock::now(), true);
        LocalTimelineSettings* settings = timelineSettings();
        settings->setHeight(settings->height() + 10);
        settings->setUpdatedAt(Clock::now());
        settings->setPending(true);
        EXPECT_TRUE(store.save().ok());
        return ids;
    }
    LocalTimelineSettings* timelineSettings()
    {
        const QList<LocalTimelineSettings*> records = device.all<LocalTimelineSettings>();
        if (!records.isEmpty())
            return records.first();
        return device.context().create<LocalTimelineSettings>(account.userId);
    }

    // Nothing the server did not confirm has lost its mark.
    void expectUnsent(const Written& ids)
    {
        EXPECT_TRUE(device.find<LocalOdyssey>(ids.odyssey)->pending());
        EXPECT_TRUE(device.find<LocalOdysseyItem>(ids.item)->pending());
        EXPECT_TRUE(device.find<LocalOdysseyNote>(ids.note)->pending());
        EXPECT_TRUE(device.find<LocalTimeBlock>(ids.block)->pending());
        EXPECT_TRUE(timelineSettings()->pending());
    }
    void expectOnTheServer(const Written& ids)
    {
        EXPECT_FALSE(device.find<LocalOdyssey>(ids.odyssey)->pending());
        EXPECT_FALSE(device.find<LocalOdysseyItem>(ids.item)->pending());
        EXPECT_FALSE(device.find<LocalOdysseyNote>(ids.note)->pending());
        EXPECT_FALSE(device.find<LocalTimeBlock>(ids.block)->pending());
        EXPECT_FALSE(timelineSettings()->pending());
        observer.syncNow();
        EXPECT_NE(observer.find<LocalOdyssey>(ids.odyssey), nullptr);
        EXPECT_NE(observer.find<LocalOdysseyItem>(ids.item), nullptr);
        EXPECT_NE(observer.find<LocalOdysseyNote>(ids.note), nullptr);
        EXPECT_NE(observer.find<LocalTimeBlock>(ids.block), nullptr);
        ASSERT_EQ(observer.all<LocalTimelineSettings>().size(), 1);
        EXPECT_EQ(observer.all<LocalTimelineSettings>()[0]->height(), timelineSettings()->height());
    }

    const std::chrono::milliseconds savedIdleTimeout = RequestQueue::idleTimeout;
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    TestAccount account;
    OdysseySyncDevice device { proxy.url() };
    OdysseySyncDevice observer;
};

TEST_F(OdysseySyncFaultTest, ChangesSurviveEveryNetworkFaultAndGoWithTheNextSync)
{
    struct Case
    {
        const char* name;
        std::function<void(LoopbackProxy&)> breakNetwork;
    };
    const QList<Case> cases {
        { "gateway dropped in the middle of the push",
            [](LoopbackProxy& p) {
                p.setRule([&p](const QByteArray& line) {
                    if (!isUpload(line))
                        return LoopbackProxy::Mode::Forward;
                    p.setMode(LoopbackProxy::Mode::Refuse);
                    return LoopbackProxy::Mode::Refuse;
                });
            } },
        { "gateway answering 500",
            [](LoopbackProxy& p) {
                p.setRule([](const QByteArray& line) {
                    return isUpload(line) ? LoopbackProxy::Mode::Answer500 : LoopbackProxy::Mode::Forward;
                });
            } },
        { "gateway timing out",
            [](LoopbackProxy& p) {
                RequestQueue::idleTimeout = std::chrono::milliseconds(1500);
                p.setRule([](const QByteArray& line) {
                    return isUpload(line) ? LoopbackProxy::Mode::Hang : LoopbackProxy::Mode::Forward;
                });
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Written ids = writeEverything();
        c.breakNetwork(proxy);
        device.syncNow();
        expectUnsent(ids);

        proxy.setRule({});
        proxy.setMode(LoopbackProxy::Mode::Forward);
        RequestQueue::idleTimeout = savedIdleTimeout;
        device.syncNow();
        expectOnTheServer(ids);
    }
}

} // namespace
