#include "Veyrune/Scheduling/Preferences/State/UnavailableBlockList.h"
#include "Veyrune/Platform/Foundation/Log.h"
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

// The server's copy, answering each update only when the test opens it, so
// updates can be held in flight and answered in any order. It keeps the
// later edit of each block, as the server does.
class GatedServer : public QObject
{
    Q_OBJECT

public:
    UnavailableBlockMirror mirror()
    {
        return { [this] { return fetch(); },
            [this](QList<UnavailableBlockChange> changes) { return update(std::move(changes)); } };
    }

    QCoro::Task<std::optional<QList<RemoteUnavailableBlock>>> fetch()
    {
        ++fetches;
        if (!answersFetch)
            co_return std::nullopt;
        // A copy: GCC 12 moves a member named in co_return.
        const QList<RemoteUnavailableBlock> copy = rows;
        co_return copy;
    }

    QCoro::Task<BackendResult<void>> update(QList<UnavailableBlockChange> changes)
    {
        const int call = started++;
        ++inFlight;
        maxInFlight = std::max(maxInFlight, inFlight);
        for (;;) {
            if (co_await qCoro(this, &GatedServer::opened) == call)
                break;
        }
        --inFlight;
        for (const UnavailableBlockChange& change : changes)
            apply(change);
        co_return BackendResult<void> {};
    }

    void open(int call)
    {
        Q_EMIT opened(call);
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }

    void hold(const Blocks& blocks, const QDateTime& edited = QDateTime::currentDateTimeUtc())
    {
        for (const HabitUnavailableBlock& block : blocks) {
            UnavailableBlockChange change;
            static_cast<UnavailableBlockColumns&>(change)
                = { block.id, block.label, block.startTime, block.endTime, block.days };
            change.updatedAt = edited;
            apply(change);
        }
    }

    // The blocks not deleted, oldest first.
    Blocks liveBlocks() const
    {
        Blocks live;
        for (const RemoteUnavailableBlock& row : rows) {
            if (!row.deletedAt)
                live.append(
                    HabitUnavailableBlock { row.id, row.label, row.startTime, row.endTime, row.days });
        }
        return live;
    }

    QList<RemoteUnavailableBlock> rows;
    bool answersFetch = true;
    int fetches = 0;
    int started = 0;
    int inFlight = 0;
    int maxInFlight = 0;

Q_SIGNALS:
    void opened(int call);

private:
    void apply(const UnavailableBlockChange& change)
    {
        auto stored = std::find_if(rows.begin(), rows.end(),
            [&change](const RemoteUnavailableBlock& row) { return row.id == change.id; });
        if (stored == rows.end()) {
            if (change.deletedAt)
                return;
            rows.append(RemoteUnavailableBlock {});
            stored = rows.end() - 1;
        } else if (stored->updatedAt > change.updatedAt) {
            return;
        }
        if (!change.deletedAt)
            static_cast<UnavailableBlockColumns&>(*stored) = change;
        stored->updatedAt = change.updatedAt;
        stored->deletedAt = change.deletedAt;
    }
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

TEST_F(UnavailableBlockListTest, AStoredListShowsAtOnceAndTheServersBlocksJoinIt)
{
    const HabitUnavailableBlock lunch = block(QStringLiteral("Lunch"), { 1, 2 });
    const HabitUnavailableBlock gym = block(QStringLiteral("Gym"), { 3 });
    store(HabitUnavailableBlock::encodeList({ lunch }));
    server.answersFetch = false;
    list.appear();
    EXPECT_TRUE(list.isLoaded()) << "a stored list is shown even when the server cannot be read";
    EXPECT_FALSE(list.loadFailed());
    EXPECT_EQ(list.blocks(), Blocks { lunch });

    server.answersFetch = true;
    server.hold({ gym });
    list.appear();
    EXPECT_EQ(server.fetches, 2) << "every appearance reads the server";
    EXPECT_EQ(list.blocks(), Blocks({ lunch, gym }));
    EXPECT_EQ(stored(), Blocks({ lunch, gym }));
    ASSERT_EQ(server.started, 1) << "the stored block the server lacked goes up";
    server.open(0);
    EXPECT_EQ(server.liveBlocks(), Blocks({ gym, lunch }));
}

TEST_F(UnavailableBlockListTest, AnEmptyServerStoresAnEmptyList)
{
    list.appear();
    EXPECT_EQ(server.fetches, 1);
    EXPECT_TRUE(list.isLoaded());
    EXPECT_EQ(stored(), Blocks {});
    EXPECT_EQ(defaults.data(QStringLiteral("profile.unavailableBlocks")), QByteArray("[]"));
    EXPECT_EQ(server.started, 0) << "nothing changed here, nothing is sent";
}

TEST_F(UnavailableBlockListTest, OneObjectWithoutDaysSpoilsTheStoredListAndTheServersReplacesIt)
{
    const HabitUnavailableBlock lunch = block(QStringLiteral("Lunch"), { 1, 2 });
    QJsonObject broken = lunch.toJson();
    broken.remove(QStringLiteral("days"));
    store(QJsonDocument(QJsonArray { lunch.toJson(), broken }).toJson(QJsonDocument::Compact));
    const Blocks onServer { block(QStringLiteral("Gym"), { 3 }) };
    server.hold(onServer);
    list.appear();
    EXPECT_EQ(server.fetches, 1);
    EXPECT_EQ(list.blocks(), onServer);
    EXPECT_EQ(stored(), onServer);
}

TEST_F(UnavailableBlockListTest, AFailedServerReadKeepsEditsOutAndSaysSo)
{
    server.answersFetch = false;
    list.appear();
    EXPECT_TRUE(list.loadFailed());
    list.addBlock();
    EXPECT_TRUE(list.blocks().isEmpty());
    EXPECT_FALSE(stored());
    EXPECT_EQ(server.started, 0);

    server.answersFetch = true;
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
    server.hold(three);
    list.appear();
    list.deleteBlock(1);
    const Blocks left { three[0], three[2] };
    EXPECT_EQ(list.blocks(), left);
    EXPECT_EQ(stored(), left);
    list.deleteBlock(7);
    EXPECT_EQ(list.blocks(), left);
    server.open(0);
    EXPECT_EQ(server.liveBlocks(), left) << "the deletion is sent, the other two are not";
}

TEST_F(UnavailableBlockListTest, QuickEditsSendOneUpdateAtATimeAndTheLastEditLast)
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
    EXPECT_EQ(server.started, 2) << "the edits made meanwhile are still to send";
    server.open(1);
    EXPECT_FALSE(list.isUpdating());
    EXPECT_EQ(server.maxInFlight, 1);
    EXPECT_EQ(server.liveBlocks(), list.blocks());
    EXPECT_EQ(server.liveBlocks()[0].label, u"Lunch");
    EXPECT_EQ(stored(), list.blocks());
    list.appear();
    EXPECT_EQ(server.started, 2) << "once the server took the last edit, nothing is left to send";
}

TEST_F(UnavailableBlockListTest, TheListFollowsBlocksTheSyncStores)
{
    store("[]");
    list.appear();
    QSignalSpy shown(&list, &UnavailableBlockList::blocksChanged);
    const HabitUnavailableBlock gym = block(QStringLiteral("Gym"), { 3 });
    server.hold({ gym });
    UnavailableBlockStore(defaults).merge(server.rows);
    EXPECT_EQ(list.blocks(), Blocks { gym });
    EXPECT_EQ(shown.size(), 1);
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

// What the tab writes to the log on each road of a stored list, a server
// read and an edit, in order.
TEST_F(UnavailableBlockListTest, EachRoadOfTheListSaysInTheLogWhatItDid)
{
    struct Case
    {
        const char* name;
        std::optional<QByteArray> storedJson;
        bool serverAnswers;
        QStringList expected;
    };
    const QByteArray lunch = HabitUnavailableBlock::encodeList({ block(QStringLiteral("Lunch"), { 1 }) });
    const QList<Case> cases {
        { "nothing stored, the server read", std::nullopt, true,
            { "No blocks found in UserDefaults", "Loading blocks from server...",
                "Received 0 blocks from server", "Saved 0 blocks to UserDefaults", "Saving 1 blocks",
                "Saved to UserDefaults" } },
        { "an unreadable list, the server not read", QByteArray("{"), false,
            { "Failed to decode blocks from UserDefaults", "Loading blocks from server...",
                "Failed to fetch blocks from server", "Skipping save - blocks not loaded yet" } },
        { "a stored list, the server not read", lunch, false,
            { "Loaded 1 blocks from UserDefaults", "Loading blocks from server...",
                "Failed to fetch blocks from server", "Saving 2 blocks", "Saved to UserDefaults" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        UserDefaults settings(folder.filePath(QStringLiteral("settings.json")));
        if (c.storedJson)
            settings.set(QStringLiteral("profile.unavailableBlocks"), *c.storedJson);
        GatedServer answering;
        answering.answersFetch = c.serverAnswers;
        UnavailableBlockList blocks(settings, answering.mirror());
        QStringList lines;
        Log::setSink([&lines](const QString& line) {
            if (line.startsWith(u"SchedulingPreferences: "))
                lines.append(line.sliced(23));
        });
        blocks.appear();
        blocks.addBlock();
        Log::setSink({});
        answering.open(0);
        EXPECT_EQ(lines, c.expected);
    }
}

} // namespace

#include "UnavailableBlockListTest.moc"
