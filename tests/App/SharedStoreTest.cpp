#include "Veyrune/App/SharedStore.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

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

    QByteArray read(const QString& path)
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
