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
