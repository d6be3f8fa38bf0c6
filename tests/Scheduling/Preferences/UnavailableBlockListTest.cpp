#include "Veyrune/Scheduling/Preferences/State/UnavailableBlockList.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Blocks = QList<HabitUnavailableBlock>;

// The server's copy, answering each call only when the test opens it, so
// calls can be held in flight and answered in any order.
class GatedServer : public QObject
{
    Q_OBJECT

public:
    UnavailableBlockMirror mirror()
    {
        return { [this] { return fetch(); }, [this](Blocks blocks) { return update(std::move(blocks)); } };
    }

    QCoro::Task<std::optional<Blocks>> fetch()
    {
        ++fetches;
        co_return fetchAnswer;
    }

    QCoro::Task<BackendResult<void>> update(Blocks blocks)
    {
        const int call = started++;
        ++inFlight;
        maxInFlight = std::max(maxInFlight, inFlight);
        for (;;) {
            if (co_await qCoro(this, &GatedServer::opened) == call)
                break;
        }
        --inFlight;
        rows = blocks;
        co_return BackendResult<void> {};
    }

    void open(int call)
    {
        Q_EMIT opened(call);
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }

    std::optional<Blocks> fetchAnswer = Blocks {};
    Blocks rows;
    int fetches = 0;
    int started = 0;
    int inFlight = 0;
    int maxInFlight = 0;

Q_SIGNALS:
    void opened(int call);
};

HabitUnavailableBlock block(const QString& label, QList<qint64> days = {})
{
    HabitUnavailableBlock made;
    made.label = label;
    made.days = std::move(days);
    return made;
}

class UnavailableBlockListTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    GatedServer server;
    UnavailableBlockList list { defaults, server.mirror() };

    std::optional<Blocks> stored() const
    {
        const auto data = defaults.data(QStringLiteral("profile.unavailableBlocks"));
        return data ? HabitUnavailableBlock::decodeList(*data) : std::nullopt;
    }
    void store(const QByteArray& json) { defaults.set(QStringLiteral("profile.unavailableBlocks"), json); }
};

TEST_F(UnavailableBlockListTest, AStoredEmptyArrayCountsAsLoaded)
{
    store("[]");
    list.appear();
    EXPECT_TRUE(list.isLoaded());
    EXPECT_TRUE(list.blocks().isEmpty());
    EXPECT_EQ(server.fetches, 0);
}

TEST_F(UnavailableBlockListTest, AnEmptyServerStoresAnEmptyList)
{
    list.appear();
    EXPECT_EQ(server.fetches, 1);
    EXPECT_TRUE(list.isLoaded());
    EXPECT_EQ(stored(), Blocks {});
    EXPECT_EQ(defaults.data(QStringLiteral("profile.unavailableBlocks")), QByteArray("[]"));
}

TEST_F(UnavailableBlockListTest, OneObjectWithoutDaysSpoilsTheStoredListAndTheServersReplacesIt)
{
    const HabitUnavailableBlock lunch = block(QStringLiteral("Lunch"), { 1, 2 });
    QJsonObject broken = lunch.toJson();
    broken.remove(QStringLiteral("days"));
    store(QJsonDocument(QJsonArray { lunch.toJson(), broken }).toJson(QJsonDocument::Compact));
    const Blocks onServer { block(QStringLiteral("Gym"), { 3 }) };
    server.fetchAnswer = onServer;
    list.appear();
    EXPECT_EQ(server.fetches, 1);
    EXPECT_EQ(list.blocks(), onServer);
    EXPECT_EQ(stored(), onServer);
}

TEST_F(UnavailableBlockListTest, AFailedServerReadKeepsEditsOutAndSaysSo)
{
    server.fetchAnswer = std::nullopt;
    list.appear();
    EXPECT_TRUE(list.loadFailed());
    list.addBlock();
    EXPECT_TRUE(list.blocks().isEmpty());
    EXPECT_FALSE(stored());
    EXPECT_EQ(server.started, 0);

    server.fetchAnswer = Blocks {};
    list.loadFromServer();
    EXPECT_FALSE(list.loadFailed());
    list.addBlock();
    ASSERT_EQ(list.blocks().size(), 1);
    EXPECT_EQ(list.blocks()[0].startTime, u"09:00");
    EXPECT_EQ(list.blocks()[0].endTime, u"17:00");
    EXPECT_TRUE(list.blocks()[0].days.isEmpty());
}

TEST_F(UnavailableBlockListTest, DeletingTheSecondOfThreeKeepsTheOthersInOrder)
{
    const Blocks three { block(QStringLiteral("A")), block(QStringLiteral("B")), block(QStringLiteral("C")) };
    store(HabitUnavailableBlock::encodeList(three));
    list.appear();
    list.deleteBlock(1);
    const Blocks left { three[0], three[2] };
    EXPECT_EQ(list.blocks(), left);
    EXPECT_EQ(stored(), left);
    list.deleteBlock(7);
    EXPECT_EQ(list.blocks(), left);
}

TEST_F(UnavailableBlockListTest, QuickEditsSendOneUpdateAtATimeAndTheLastListLast)
{
    store("[]");
    list.appear();
    list.addBlock();
    HabitUnavailableBlock edited = list.blocks()[0];
    for (const char* label : { "L", "Lu", "Lunch" }) {
        edited.label = QString::fromUtf8(label);
        list.setBlock(0, edited);
    }
    EXPECT_EQ(server.started, 1);
    EXPECT_TRUE(list.isUpdating());
    server.open(0);
    EXPECT_EQ(server.started, 2);
    server.open(1);
    EXPECT_FALSE(list.isUpdating());
    EXPECT_EQ(server.maxInFlight, 1);
    EXPECT_EQ(server.rows, list.blocks());
    EXPECT_EQ(server.rows[0].label, u"Lunch");
    EXPECT_EQ(stored(), list.blocks());
}

TEST_F(UnavailableBlockListTest, TheStoredFormIsCompactWithUpperCaseIds)
{
    HabitUnavailableBlock gym = block(QStringLiteral("Gym"), { 1, 3 });
    gym.id = QUuid(QStringLiteral("{6f9619ff-8b86-d011-b42d-00cf4fc964ff}"));
    const QByteArray json = HabitUnavailableBlock::encodeList({ gym });
    EXPECT_FALSE(json.contains(' '));
    EXPECT_TRUE(json.contains("\"id\":\"6F9619FF-8B86-D011-B42D-00CF4FC964FF\"")) << json.constData();
    EXPECT_EQ(HabitUnavailableBlock::decodeList(json), Blocks { gym });
    EXPECT_EQ(HabitUnavailableBlock::decodeList("[]"), Blocks {});
    EXPECT_FALSE(HabitUnavailableBlock::decodeList("{}"));
    EXPECT_FALSE(HabitUnavailableBlock::decodeList("[1]"));
}

} // namespace

#include "UnavailableBlockListTest.moc"
