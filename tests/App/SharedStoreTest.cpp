#include "Veyrune/App/SharedStore.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include "Support/SmallDisk.h"
#include "Support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// A store holding one goal, closed.
void writeStore(const QString& path, const QString& title = QStringLiteral("Kept"))
{
    auto opened = SharedStore::open(path);
    ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
    ModelContext& context = (*opened)->mainContext();
    context.insert(std::make_unique<LocalGoal>(QUuid::createUuid(), title, std::nullopt));
    ASSERT_TRUE(context.save().ok());
}

QString goalTitle(const QString& path)
{
    auto opened = SharedStore::open(path);
    if (!opened)
        return opened.error().message;
    auto goals = (*opened)->mainContext().fetch<LocalGoal>();
    return goals && goals->size() == 1 ? goals->first()->title() : QStringLiteral("no one goal");
}

class SharedStoreTest : public testing::Test
{
protected:
    QString storePath() const { return dir.filePath(QStringLiteral("default.store")); }

    void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const QDateTime now { QDate(2026, 3, 2), QTime(9, 30, 5), QTimeZone("Europe/Berlin") };
    QTemporaryDir dir;
};

} // namespace

TEST_F(SharedStoreTest, AFirstStartCreatesTheStoreAndALaterOneFindsItsRows)
{
    {
        auto opened = SharedStore::open(storePath());
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        ModelContext& context = (*opened)->mainContext();
        context.insert(
            std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Kept"), std::nullopt));
        ASSERT_TRUE(context.save().ok());
    }
    auto reopened = SharedStore::open(storePath());
    ASSERT_TRUE(reopened.ok());
    auto goals = (*reopened)->mainContext().fetch<LocalGoal>();
    ASSERT_TRUE(goals.ok());
    ASSERT_EQ(goals->size(), 1);
    EXPECT_EQ(goals->first()->title(), "Kept");
}

// A file the store cannot read is refused with a message, and nothing of it changes.
TEST_F(SharedStoreTest, AnUnreadableStoreIsRefusedAndLeftAsItWas)
{
    const QByteArray garbage("this is no store, but someone's notes\n");
    write(storePath(), garbage);
    auto opened = SharedStore::open(storePath());
    ASSERT_FALSE(opened.ok());
    EXPECT_TRUE(SharedStore::failureText(opened.error()).startsWith("Could not create ModelContainer: "));
    EXPECT_EQ(opened.error().fault, ModelContainer::Fault::damaged);
    EXPECT_EQ(read(storePath()), garbage);
}

TEST_F(SharedStoreTest, MovingAsideKeepsEveryFileAndLetsAnEmptyStoreOpen)
{
    const QByteArray garbage("not a store");
    write(storePath(), garbage);
    write(storePath() + "-wal", "journal");
    write(storePath() + "-shm", "index");
    auto moved = SharedStore::moveAside(storePath(), now);
    ASSERT_TRUE(moved.ok()) << moved.error().message.toStdString();
    EXPECT_EQ(*moved, storePath() + ".unreadable-20260302-093005");
    EXPECT_EQ(read(*moved), garbage);
    EXPECT_EQ(read(*moved + "-wal"), "journal");
    EXPECT_EQ(read(*moved + "-shm"), "index");
    EXPECT_FALSE(QFile::exists(storePath() + "-wal"));

    auto fresh = SharedStore::open(storePath());
    ASSERT_TRUE(fresh.ok()) << fresh.error().message.toStdString();
    EXPECT_EQ((*fresh)->mainContext().fetchCount<LocalGoal>().value(), 0);
}

TEST_F(SharedStoreTest, MovingAsideTwiceInOneSecondKeepsBothFiles)
{
    write(storePath(), "first");
    auto first = SharedStore::moveAside(storePath(), now);
    write(storePath(), "second");
    auto second = SharedStore::moveAside(storePath(), now);
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());
    EXPECT_NE(*first, *second);
    EXPECT_EQ(read(*first), "first");
    EXPECT_EQ(read(*second), "second");
}

TEST_F(SharedStoreTest, AStoreThatCannotMoveStaysWhereItIs)
{
    write(storePath(), "stuck");
    write(storePath() + "-wal", "journal");
    // A folder in the journal's target place makes that rename fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir("default.store.unreadable-20260302-093005-wal"));
    auto moved = SharedStore::moveAside(storePath(), now);
    EXPECT_FALSE(moved.ok());
    EXPECT_EQ(read(storePath()), "stuck");
    EXPECT_EQ(read(storePath() + "-wal"), "journal");
}

// A full or read-only disk is no damaged store: it is told apart, and nothing
// of the file changes.
TEST(SharedStoreDisk, AFullOrReadOnlyDiskIsToldApartAndTouchesNothing)
{
    const struct
    {
        const char* name;
        ModelContainer::Fault fault;
        bool (*spoil)(SmallDisk& disk);
        void (*mend)(SmallDisk& disk);
    } cases[] = {
        { "full", ModelContainer::Fault::full,
            [](SmallDisk& disk) {
                disk.fill();
                return true;
            },
            [](SmallDisk& disk) { disk.empty(); } },
        { "read-only", ModelContainer::Fault::readOnly, [](SmallDisk& disk) { return disk.makeReadOnly(); },
            [](SmallDisk& disk) { disk.makeWritable(); } },
    };
    for (const auto& spoilt : cases) {
        SCOPED_TRACE(spoilt.name);
        SmallDisk disk;
        if (!disk.isMounted())
            GTEST_SKIP() << "no rights to mount a small file system here";
        const QString path = disk.filePath(QStringLiteral("default.store"));
        writeStore(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        ASSERT_TRUE(spoilt.spoil(disk));

        auto opened = SharedStore::open(path);
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.error().fault, spoilt.fault) << opened.error().message.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
        file.close();
        EXPECT_TRUE(SharedStore::restorable(path).isEmpty());

        spoilt.mend(disk);
        EXPECT_EQ(goalTitle(path), "Kept");
    }
}

// A pipe or a device in the store's place would hold the start at its first read.
TEST_F(SharedStoreTest, WhatIsNoRegularFileIsRefusedUnread)
{
    for (const SpecialFiles::Kind& special : SpecialFiles::all()) {
        SCOPED_TRACE(special.name);
        QFile::remove(storePath());
        ASSERT_TRUE(special.make(storePath()));
        auto opened = SharedStore::open(storePath());
        ASSERT_FALSE(opened.ok());
        EXPECT_TRUE(opened.error().message.contains("not a regular file"))
            << opened.error().message.toStdString();
        EXPECT_NE(opened.error().fault, ModelContainer::Fault::damaged);
    }
}

// A healthy store set aside earlier is offered back; a damaged one never is.
TEST_F(SharedStoreTest, AStoreSetAsideThatOpensCleanlyCanBeRestored)
{
    writeStore(storePath(), QStringLiteral("Unsent plan"));
    auto healthy = SharedStore::moveAside(storePath(), now);
    ASSERT_TRUE(healthy.ok());
    write(storePath(), "damaged");
    auto damaged = SharedStore::moveAside(storePath(), now.addSecs(60));
    ASSERT_TRUE(damaged.ok());
    writeStore(storePath(), QStringLiteral("Fresh start"));
    EXPECT_EQ(SharedStore::restorable(storePath()), QStringList { *healthy });

    auto replaced = SharedStore::restore(*healthy, storePath(), now.addSecs(120));
    ASSERT_TRUE(replaced.ok()) << replaced.error().message.toStdString();
    EXPECT_EQ(goalTitle(storePath()), "Unsent plan");
    EXPECT_EQ(goalTitle(*replaced), "Fresh start");
    EXPECT_EQ(read(*damaged), "damaged");
    EXPECT_TRUE(SharedStore::restorable(storePath()).isEmpty()) << "the replaced store is kept, not offered";

    auto again = SharedStore::moveAside(storePath(), now.addSecs(180));
    ASSERT_TRUE(again.ok());
    writeStore(storePath(), QStringLiteral("Another start"));
    EXPECT_EQ(SharedStore::restorable(storePath()), QStringList { *again });
    auto kept = SharedStore::keepAside(*again);
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(goalTitle(*kept), "Unsent plan");
    EXPECT_TRUE(SharedStore::restorable(storePath()).isEmpty());
}
