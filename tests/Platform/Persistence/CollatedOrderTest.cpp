#include "StoreFixture.h"

#include "Veyrune/Platform/Persistence/CollationKey.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <sqlite3.h>

#include <algorithm>

// A collated title's key kept by the store: written with the title by every save, made
// for rows another program wrote and again in another language, and read in order
// through its index, equal titles the newest change first, then as stored.
namespace {

const QStringList titles { QStringLiteral("banana"), QStringLiteral("Apple"), QString(),
    QStringLiteral("école"), QStringLiteral("Ecole"), QStringLiteral("apple"), QStringLiteral("item 10"),
    QStringLiteral("item 2"), QStringLiteral("😀 smile"), QStringLiteral("smile"), QStringLiteral("APPLE"),
    QStringLiteral("Zebra"), QStringLiteral("über"), QStringLiteral("") };

const QList<SortDescriptor> byTitle { { QStringLiteral("title"), Qt::AscendingOrder, true },
    { QStringLiteral("updatedAt"), Qt::DescendingOrder } };

class CollatedOrderTest : public StoreFixture
{
protected:
    // The items as the lists' own comparison orders them: the title by the user's collator,
    // case ignored, then the newest change, then the order they were stored in.
    static QStringList expectedOrder(QList<TestItem*> items)
    {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(items.begin(), items.end(), [&](const TestItem* a, const TestItem* b) {
            const int titles = collator.sortKey(a->title().toCaseFolded())
                                   .compare(collator.sortKey(b->title().toCaseFolded()));
            return titles != 0 ? titles < 0 : a->updatedAt() > b->updatedAt();
        });
        return named(items);
    }

    static QStringList named(const QList<TestItem*>& items)
    {
        QStringList names;
        for (const TestItem* item : items)
            names.append(item->title() + u'@' + QString::number(item->count()));
        return names;
    }

    QStringList storedOrder() { return named(all<TestItem>(byTitle)); }

    // Every title twice, a minute apart, and once more at the first one's time; the count tells
    // the copies apart.
    void makeItems()
    {
        qint64 made = 0;
        for (int copy = 0; copy < 3; ++copy) {
            for (const QString& title : titles) {
                auto* item = context().create<TestItem>(title);
                item->setCount(made++);
                item->setUpdatedAt(Clock::now().addSecs(copy == 1 ? 60 : 0));
            }
        }
        ASSERT_TRUE(context().save().ok());
    }

    void runRaw(const char* sql)
    {
        container.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(storePath().toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

TEST_F(CollatedOrderTest, SavedRowsComeInTheListsOrderThroughTheIndex)
{
    makeItems();
    const QStringList expected = expectedOrder(all<TestItem>());
    EXPECT_EQ(storedOrder(), expected);
    reopen();
    EXPECT_EQ(storedOrder(), expected) << "read again from the file";
    // The rows the lists page through come from the index, in its order.
    auto plan = context().reader().readValues(TestItem::entityDescription(), Predicate::all(),
        { QStringLiteral("localId") }, byTitle, 5, 10, [](const QVariantList&) {});
    ASSERT_TRUE(plan.ok());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                  "EXPLAIN QUERY PLAN SELECT localId FROM TestItem ORDER BY _collation_title ASC, "
                  "updatedAt DESC, _pk LIMIT 5 OFFSET 10",
                  -1, &statement, nullptr),
        SQLITE_OK);
    QString steps;
    while (sqlite3_step(statement) == SQLITE_ROW)
        steps += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3))) + u';';
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_TRUE(steps.contains(QStringLiteral("TestItem__collation_title"))) << steps.toStdString();
    EXPECT_FALSE(steps.contains(QStringLiteral("TEMP B-TREE"))) << steps.toStdString();
}

TEST_F(CollatedOrderTest, ARenamedRowMovesToItsNewPlace)
{
    makeItems();
    QList<TestItem*> items = all<TestItem>();
    // One title alone (a write of that column), one with most of the row's columns.
    items[0]->setTitle(QStringLiteral("aardvark"));
    items[1]->setTitle(QStringLiteral("Zz last"));
    items[1]->setCount(99);
    items[1]->setSize(5);
    items[1]->setRatio(0.5);
    items[1]->setDone(true);
    items[1]->setNote(QStringLiteral("changed"));
    ASSERT_TRUE(context().save().ok());
    reopen();
    const QStringList order = storedOrder();
    EXPECT_EQ(order, expectedOrder(all<TestItem>()));
    EXPECT_EQ(order.indexOf(QStringLiteral("aardvark@0")), 6) << "after the six untitled rows";
}

// The table stays an ordinary one: the sqlite3 shell, or an older build, writes it with
// nothing of this program's, and the rows it wrote get their keys at the next open.
TEST_F(CollatedOrderTest, RowsAnotherProgramWroteGetTheirKeysOnTheNextOpening)
{
    makeItems();
    runRaw("INSERT INTO TestItem (localId, title, count, size, done, updatedAt) "
           "VALUES ('{00000000-0000-0000-0000-000000000001}', 'aaa from the shell', 100, 0, 0, 0);"
           "UPDATE TestItem SET title = 'zzz renamed in the shell', _collation_title = NULL WHERE count = 1;"
           "DELETE FROM TestItem WHERE count = 2;");
    reopen();
    const QStringList order = storedOrder();
    EXPECT_EQ(order, expectedOrder(all<TestItem>()));
    EXPECT_TRUE(order.contains(QStringLiteral("aaa from the shell@100")));
    EXPECT_TRUE(order.contains(QStringLiteral("zzz renamed in the shell@1")));
}

// Keys made in another language (or by another version of ICU's rules) fall in another
// order: every key is made again, once.
TEST_F(CollatedOrderTest, KeysOfAnotherLanguageAreMadeAgain)
{
    makeItems();
    const QStringList expected = expectedOrder(all<TestItem>());
    // Keys that list the rows backwards, stamped with another language.
    runRaw("UPDATE TestItem SET _collation_title = CAST(printf('%08d', 1000 - count) AS BLOB);"
           "UPDATE _veyrune_meta SET value = 'xx_XX/0.0' WHERE key = 'collation';");
    reopen();
    EXPECT_EQ(storedOrder(), expected);
    container.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT value FROM _veyrune_meta WHERE key = 'collation'", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
        CollationKey::program().stamp());
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// A store of a build that kept no keys: the column is added and filled, and a property the
// model adds later still follows the model's own columns.
TEST_F(CollatedOrderTest, AStoreWithoutKeysGetsThemOnOpening)
{
    makeItems();
    const QStringList expected = expectedOrder(all<TestItem>());
    runRaw("DROP INDEX TestItem__collation_title; ALTER TABLE TestItem DROP COLUMN _collation_title;"
           "DELETE FROM _veyrune_meta WHERE key = 'collation';");
    reopen();
    EXPECT_EQ(storedOrder(), expected);
}

} // namespace
