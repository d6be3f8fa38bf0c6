#include "StoreFixture.h"

#include "Veyrune/Platform/Persistence/CollationKey.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QFile>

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

    // The column's text of every row a query gives, read through a connection of its own.
    QStringList readRaw(const char* sql, int column)
    {
        container.reset();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(storePath().toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        QStringList texts;
        while (sqlite3_step(statement) == SQLITE_ROW)
            texts.append(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return texts;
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
    // The order the lists page through is the index's own: no sort of the rows.
    const QString steps = readRaw("EXPLAIN QUERY PLAN SELECT localId FROM TestItem ORDER BY _collation_title "
                                  "ASC, updatedAt DESC, _pk LIMIT 5 OFFSET 10",
        3)
                              .join(u';');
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

// Keys another build left: made in another language (or by another version of ICU's rules),
// they fall in another order, and a build that kept none left no column. Every key is made
// again, once, and the store stamped with the collation they are made in.
TEST_F(CollatedOrderTest, KeysOfAnotherCollationOrNoneAreMadeAgain)
{
    const struct
    {
        const char* name;
        const char* left;
    } cases[] = {
        { "keys of another language, listing the rows backwards",
            "UPDATE TestItem SET _collation_title = CAST(printf('%08d', 1000 - count) AS BLOB);"
            "UPDATE _veyrune_meta SET value = 'xx_XX/0.0' WHERE key = 'collation';" },
        { "no keys",
            "DROP INDEX TestItem__collation_title; ALTER TABLE TestItem DROP COLUMN _collation_title;"
            "DELETE FROM _veyrune_meta WHERE key = 'collation';" },
    };
    for (const auto& [name, left] : cases) {
        SCOPED_TRACE(name);
        container.reset();
        for (const char* suffix : { "", "-wal", "-shm" })
            QFile::remove(storePath() + QLatin1String(suffix));
        reopen();
        makeItems();
        const QStringList expected = expectedOrder(all<TestItem>());
        runRaw(left);
        reopen();
        EXPECT_EQ(storedOrder(), expected);
        EXPECT_EQ(readRaw("SELECT value FROM _veyrune_meta WHERE key = 'collation'", 0),
            QStringList { CollationKey::program().stamp() });
    }
}

} // namespace
