#include "StoreFixture.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <future>
#include <thread>

// Two connections to one store file, as when a second window opens its own
// container: neither locks the other out.
namespace {

using SecondConnectionTest = StoreFixture;

std::unique_ptr<ModelContainer> openSecond(const QString& path)
{
    auto opened = ModelContainer::open(testSchema(), path);
    EXPECT_TRUE(opened.ok()) << opened.error().message.toStdString();
    return opened.ok() ? std::move(opened).value() : nullptr;
}

TEST_F(SecondConnectionTest, AFetchWithUnsavedChangesLetsGoOfTheFileWhenTheEventLoopTurns)
{
    context().create<TestItem>(QStringLiteral("unsaved in the first"));
    ASSERT_EQ(*context().fetchCount<TestItem>(), 1);
    QCoreApplication::processEvents();

    auto second = openSecond(storePath());
    ASSERT_TRUE(second);
    second->mainContext().create<TestItem>(QStringLiteral("saved by the second"));
    auto saved = second->mainContext().save();
    ASSERT_TRUE(saved.ok()) << saved.error().message.toStdString();

    EXPECT_TRUE(context().hasChanges()) << "the first context keeps its unsaved change";
    EXPECT_EQ(*context().fetchCount<TestItem>(), 2);
    ASSERT_TRUE(context().save().ok());
    second.reset();
    reopen();
    EXPECT_EQ(all<TestItem>().size(), 2);
}

// A saved item with a step, another saved item, and unsaved changes of every
// kind, flushed by a fetch and taken back out of the store when the turn ends.
class ReleasedChangesTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        kept = context().create<TestItem>(QStringLiteral("kept"));
        kept->setSteps({ context().create<TestStep>(QUuid::createUuid(), QStringLiteral("first step")) });
        doomed = context().create<TestItem>(QStringLiteral("doomed"));
        ASSERT_TRUE(context().save().ok());

        kept->setTitle(QStringLiteral("kept, edited"));
        context().remove(doomed);
        context().create<TestItem>(QStringLiteral("added"));
        context().create<TestStep>(QUuid::createUuid(), QStringLiteral("second step"))->setItem(kept);
        auto* shortLived = context().create<TestItem>(QStringLiteral("short-lived"));
        ASSERT_EQ(*context().fetchCount<TestItem>(), 3);
        context().remove(shortLived);
        ASSERT_EQ(*context().fetchCount<TestItem>(), 2);
        QCoreApplication::processEvents();
        ASSERT_TRUE(context().hasChanges());
    }

    QStringList stepTitles(TestItem* item)
    {
        QStringList titles;
        for (TestStep* step : item->steps())
            titles.append(step->title());
        return titles;
    }

    TestItem* kept = nullptr;
    TestItem* doomed = nullptr;
};

TEST_F(ReleasedChangesTest, AreSavedWhole)
{
    ASSERT_EQ(*context().fetchCount<TestItem>(), 2) << "flushed again for the fetch";
    QCoreApplication::processEvents();
    ASSERT_TRUE(context().save().ok());

    reopen();
    const QList<TestItem*> items = all<TestItem>({ { QStringLiteral("title"), Qt::AscendingOrder } });
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->title(), QStringLiteral("added"));
    EXPECT_EQ(items[1]->title(), QStringLiteral("kept, edited"));
    EXPECT_EQ(
        stepTitles(items[1]), (QStringList { QStringLiteral("first step"), QStringLiteral("second step") }));
}

TEST_F(ReleasedChangesTest, AreRolledBackWhole)
{
    context().rollback();
    EXPECT_EQ(kept->title(), QStringLiteral("kept"));
    EXPECT_FALSE(doomed->isDeleted());
    EXPECT_FALSE(context().hasChanges());

    reopen();
    const QList<TestItem*> items = all<TestItem>({ { QStringLiteral("title"), Qt::AscendingOrder } });
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->title(), QStringLiteral("doomed"));
    EXPECT_EQ(items[1]->title(), QStringLiteral("kept"));
    EXPECT_EQ(stepTitles(items[1]), QStringList { QStringLiteral("first step") });
    EXPECT_EQ(all<TestStep>().size(), 1);
}

TEST_F(SecondConnectionTest, ASaveWaitsForAnotherWriterInsteadOfFailing)
{
    std::promise<void> locked;
    std::thread writer([path = storePath().toUtf8(), &locked] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    locked.get_future().wait();

    context().create<TestItem>(QStringLiteral("waits its turn"));
    auto saved = context().save();
    writer.join();
    ASSERT_TRUE(saved.ok()) << saved.error().message.toStdString();
    reopen();
    EXPECT_EQ(all<TestItem>().size(), 1);
}

} // namespace
