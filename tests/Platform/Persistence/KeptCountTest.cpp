#include "StoreFixture.h"

#include <QFile>

#include <sqlite3.h>

#include <functional>

// A list's count kept in the store from one session to the next: a start over an
// unchanged store reads it instead of counting, and whatever writes the table, in
// whatever way, the next count is the table's count again.
namespace {

// The rows a list shows: no note, not done. Of the seeded five, three.
Predicate listed()
{
    return Predicate::isNull(QStringLiteral("note")) && Predicate::notEqual(QStringLiteral("done"), true);
}

constexpr int ListedAtFirst = 3;

std::unique_ptr<ModelContainer> openAt(const QString& file)
{
    auto opened = ModelContainer::open(testSchema(), file);
    EXPECT_TRUE(opened.ok()) << opened.error().message.toStdString();
    return opened.ok() ? std::move(opened).value() : nullptr;
}

// Runs SQL on the file through a connection of its own, as another program would.
void runRaw(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

qint64 readNumber(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    const qint64 value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// What a store of the version before holds: its rows and none of the generations.
void takeBackToThePreviousVersion(const QString& file)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'trigger'", -1, &statement, nullptr);
    QStringList drops { QStringLiteral("DROP TABLE _veyrune_generations"),
        QStringLiteral("DROP TABLE _veyrune_counts") };
    while (sqlite3_step(statement) == SQLITE_ROW)
        drops.append(
            QStringLiteral("DROP TRIGGER \"%1\"")
                .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))));
    sqlite3_finalize(statement);
    EXPECT_EQ(sqlite3_exec(db, drops.join(u';').toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

int keptCount(ModelContext& context)
{
    const Result<int> counted = context.reader().keptCount(TestItem::entityDescription(), listed());
    EXPECT_TRUE(counted.ok()) << (counted.ok() ? "" : counted.error().message.toStdString());
    return counted.ok() ? *counted : -1;
}

int freshCount(ModelContext& context)
{
    const Result<int> counted = context.fetchCount(TestItem::entityDescription(), listed());
    EXPECT_TRUE(counted.ok());
    return counted.ok() ? *counted : -1;
}

TestItem* firstWhere(ModelContext& context, const Predicate& predicate)
{
    FetchDescriptor<TestItem> descriptor;
    descriptor.predicate = predicate;
    descriptor.sortBy = { { QStringLiteral("title") } };
    auto fetched = context.fetch(descriptor);
    EXPECT_TRUE(fetched.ok() && !fetched->isEmpty());
    return fetched.ok() && !fetched->isEmpty() ? fetched->front() : nullptr;
}

void save(ModelContext& context)
{
    const Result<void> saved = context.save();
    ASSERT_TRUE(saved.ok()) << saved.error().message.toStdString();
}

// One way of writing the table, and the list's count after it. `open` is a store
// open on the file (the one that counted, or one opened for the write); `file` is
// for the writers that come from elsewhere.
struct WriteCase
{
    const char* name;
    std::function<void(ModelContainer& open, const QString& file)> write;
    int listedAfter;
};

const std::vector<WriteCase>& writeCases()
{
    static const std::vector<WriteCase> cases {
        { "a new item saved",
            [](ModelContainer& open, const QString&) {
                open.mainContext().create<TestItem>(QStringLiteral("new"))->setNote(std::nullopt);
                save(open.mainContext());
            },
            ListedAtFirst + 1 },
        { "an item edited out of the list",
            [](ModelContainer& open, const QString&) {
                firstWhere(open.mainContext(), listed())->setDone(true);
                save(open.mainContext());
            },
            ListedAtFirst - 1 },
        { "an item deleted",
            [](ModelContainer& open, const QString&) {
                open.mainContext().remove(firstWhere(open.mainContext(), listed()));
                save(open.mainContext());
            },
            ListedAtFirst - 1 },
        { "an item brought back",
            [](ModelContainer& open, const QString&) {
                firstWhere(open.mainContext(), Predicate::isNotNull(QStringLiteral("note")))
                    ->setNote(std::nullopt);
                save(open.mainContext());
            },
            ListedAtFirst + 1 },
        { "a row come from elsewhere merged into the stored one, as a pull applies it",
            [](ModelContainer& open, const QString&) {
                const QUuid done
                    = firstWhere(open.mainContext(), Predicate::equal(QStringLiteral("done"), true))
                          ->localId();
                auto* copy = open.mainContext().create<TestItem>(QStringLiteral("from the server"));
                copy->setLocalId(done);
                copy->setNote(std::nullopt);
                copy->setDone(false);
                save(open.mainContext());
            },
            ListedAtFirst + 1 },
        { "every row removed at once",
            [](ModelContainer& open, const QString&) {
                ASSERT_TRUE(open.mainContext().removeAll(TestItem::entityDescription()).ok());
                save(open.mainContext());
            },
            0 },
        { "an unsaved item taken back, then an edit saved",
            [](ModelContainer& open, const QString&) {
                ModelContext& context = open.mainContext();
                context.create<TestItem>(QStringLiteral("unsaved"))->setNote(std::nullopt);
                EXPECT_EQ(keptCount(context), ListedAtFirst + 1) << "an unsaved item is counted";
                context.rollback();
                firstWhere(context, listed())->setDone(true);
                save(context);
            },
            ListedAtFirst - 1 },
        { "a save by another connection",
            [](ModelContainer&, const QString& file) {
                auto second = openAt(file);
                ASSERT_TRUE(second);
                second->mainContext().create<TestItem>(QStringLiteral("second"))->setNote(std::nullopt);
                save(second->mainContext());
            },
            ListedAtFirst + 1 },
        { "rows inserted by another program",
            [](ModelContainer&, const QString& file) {
                runRaw(file,
                    "INSERT INTO TestItem (localId, title, done) VALUES (randomblob(16), 'raw', 0), "
                    "(randomblob(16), 'raw done', 1)");
            },
            ListedAtFirst + 1 },
        { "a row updated by another program",
            [](ModelContainer&, const QString& file) {
                runRaw(file, "UPDATE TestItem SET done = 1 WHERE title = 'listed 1'");
            },
            ListedAtFirst - 1 },
        { "rows deleted by another program",
            [](ModelContainer&, const QString& file) { runRaw(file, "DELETE FROM TestItem"); }, 0 },
    };
    return cases;
}

class KeptCountTest : public testing::Test
{
protected:
    void SetUp() override { Clock::setNow(QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC)); }
    void TearDown() override { Clock::reset(); }

    // A new store of five items, three of them listed.
    QString seededStore(const char* name)
    {
        const QString file = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".store"));
        auto store = openAt(file);
        ModelContext& context = store->mainContext();
        for (int i = 0; i < ListedAtFirst; ++i)
            context.create<TestItem>(QStringLiteral("listed %1").arg(i))->setNote(std::nullopt);
        auto* done = context.create<TestItem>(QStringLiteral("done"));
        done->setNote(std::nullopt);
        done->setDone(true);
        context.create<TestItem>(QStringLiteral("noted"));
        EXPECT_TRUE(context.save().ok());
        return file;
    }

    QTemporaryDir dir;
};

// The count a start meets is the store's own, read and not counted, as long as
// nothing wrote the table: the kept row is what answers.
TEST_F(KeptCountTest, AnUnchangedStoreAnswersFromTheKeptCountWithoutWriting)
{
    const QString file = seededStore("unchanged");
    {
        auto store = openAt(file);
        EXPECT_EQ(keptCount(store->mainContext()), ListedAtFirst);
    }
    ASSERT_EQ(readNumber(file, "SELECT count FROM _veyrune_counts"), ListedAtFirst)
        << "a clean close keeps the count";
    // Only a kept count can answer this: the table holds three such rows.
    runRaw(file, "UPDATE _veyrune_counts SET count = 42");

    sqlite3* watcher = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &watcher), SQLITE_OK);
    const auto dataVersion = [watcher] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(watcher, "PRAGMA data_version", -1, &statement, nullptr);
        sqlite3_step(statement);
        const qint64 version = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return version;
    };
    const qint64 before = dataVersion();
    for (int start = 0; start < 2; ++start) {
        auto store = openAt(file);
        EXPECT_EQ(keptCount(store->mainContext()), 42);
        EXPECT_EQ(keptCount(store->mainContext()), 42) << "the second count of a start too";
        EXPECT_EQ(freshCount(store->mainContext()), ListedAtFirst) << "a plain count still counts";
    }
    EXPECT_EQ(dataVersion(), before) << "a start that counted nothing new writes nothing";
    sqlite3_close(watcher);
}

// Count, close, write, reopen, count: the count kept at the close stays behind.
TEST_F(KeptCountTest, AfterEveryKindOfWriteTheNextStartCountsWhatTheTableHolds)
{
    int made = 0;
    for (const WriteCase& written : writeCases()) {
        SCOPED_TRACE(written.name);
        const QString file = seededStore(QByteArray::number(made++).constData());
        {
            auto store = openAt(file);
            ASSERT_EQ(keptCount(store->mainContext()), ListedAtFirst);
        }
        {
            auto writer = openAt(file);
            written.write(*writer, file);
        }
        auto store = openAt(file);
        EXPECT_EQ(freshCount(store->mainContext()), written.listedAfter);
        EXPECT_EQ(keptCount(store->mainContext()), written.listedAfter);
    }
}

// Count, write while the store that counted is open, count again: whether the count
// was already kept in the file or is still waiting for the next save.
TEST_F(KeptCountTest, AfterEveryKindOfWriteTheOpenStoreCountsWhatTheTableHolds)
{
    int made = 0;
    for (const bool keptFirst : { false, true }) {
        for (const WriteCase& written : writeCases()) {
            SCOPED_TRACE(
                std::string(written.name) + (keptFirst ? ", count kept first" : ", count not kept yet"));
            const QString file = seededStore(QByteArray::number(made++).constData());
            auto store = openAt(file);
            ASSERT_EQ(keptCount(store->mainContext()), ListedAtFirst);
            if (keptFirst) {
                ASSERT_TRUE(store->mainContext().reader().keepCounts().ok());
            }
            written.write(*store, file);
            EXPECT_EQ(keptCount(store->mainContext()), written.listedAfter);
            EXPECT_EQ(freshCount(store->mainContext()), written.listedAfter);
        }
    }
}

// A store written by the version before has no generations, no kept counts and no
// triggers: it gets them on opening, and from then on a write by that version, which
// knows nothing of them, still moves the table's generation.
TEST_F(KeptCountTest, AStoreOfThePreviousVersionGetsItsGenerationsOnOpening)
{
    const QString file = seededStore("previous");
    const qint64 triggers = readNumber(file, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'");
    ASSERT_GE(triggers, 3);
    takeBackToThePreviousVersion(file);
    ASSERT_EQ(
        readNumber(file,
            "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '\\_veyrune\\_generation%' ESCAPE '\\'"),
        0);
    {
        auto store = openAt(file);
        ASSERT_TRUE(store);
        EXPECT_EQ(keptCount(store->mainContext()), ListedAtFirst);
    }
    EXPECT_EQ(readNumber(file, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"), triggers);
    ASSERT_EQ(readNumber(file, "SELECT count FROM _veyrune_counts"), ListedAtFirst);

    runRaw(file, "UPDATE TestItem SET note = NULL WHERE title = 'noted'");
    auto store = openAt(file);
    EXPECT_EQ(keptCount(store->mainContext()), ListedAtFirst + 1);
}

// A store that lost a trigger may have been written without its generation moving:
// the opening that gives the trigger back drops every count kept before.
TEST_F(KeptCountTest, AStoreThatLostATriggerForgetsItsKeptCounts)
{
    const QString file = seededStore("lost");
    {
        auto store = openAt(file);
        ASSERT_EQ(keptCount(store->mainContext()), ListedAtFirst);
    }
    ASSERT_EQ(readNumber(file, "SELECT count FROM _veyrune_counts"), ListedAtFirst);
    runRaw(file,
        "DROP TRIGGER _veyrune_generation_TestItem_update; "
        "UPDATE TestItem SET done = 1 WHERE title = 'listed 0'");

    auto store = openAt(file);
    EXPECT_EQ(keptCount(store->mainContext()), ListedAtFirst - 1);
    EXPECT_EQ(readNumber(file,
                  "SELECT COUNT(*) FROM sqlite_master WHERE name = "
                  "'_veyrune_generation_TestItem_update'"),
        1);
}

// Another process holds the same set of ids in another order: a list that leaves
// them out still finds the count its last session kept.
TEST_F(KeptCountTest, AListThatLeavesOutIdsFindsItsKeptCountWhateverOrderItsSetHolds)
{
    const QString file = seededStore("ids");
    QList<QUuid> ids;
    for (int i = 0; i < 64; ++i)
        ids.append(QUuid::createUuid());
    // Another process's set walks its ids in another order; a set with more buckets does too.
    const auto setOf = [&ids](qsizetype buckets) {
        QSet<QUuid> set;
        set.reserve(buckets);
        for (const QUuid& id : std::as_const(ids))
            set.insert(id);
        return set;
    };
    const auto walk = [](const QSet<QUuid>& set) { return QList<QUuid>(set.cbegin(), set.cend()); };
    const QSet<QUuid> before = setOf(64);
    const QSet<QUuid> after = setOf(4096);
    ASSERT_NE(walk(before), walk(after)) << "the two sets should walk their ids in other orders";
    const auto leavingOut = [](const QSet<QUuid>& left) {
        return listed() && !Predicate::inIds(QStringLiteral("localId"), left);
    };
    {
        auto store = openAt(file);
        ASSERT_EQ(*store->mainContext().reader().keptCount(TestItem::entityDescription(), leavingOut(before)),
            ListedAtFirst);
    }
    runRaw(file, "UPDATE _veyrune_counts SET count = 42");
    auto store = openAt(file);
    EXPECT_EQ(*store->mainContext().reader().keptCount(TestItem::entityDescription(), leavingOut(after)), 42);
}

// The rows a predicate leaves out, as the union of its complement's terms: with the rows
// it keeps, every row of the table, and never a row of both. The rows hold nulls where
// the model holds none (another program wrote them), as SQL's unknown is what a
// complement gets wrong.
TEST_F(KeptCountTest, EachPredicatesRowsLeftOutAreExactlyTheRowsItDoesNotKeep)
{
    const QString file = seededStore("left out");
    runRaw(file,
        "INSERT INTO TestItem (localId, title, done, count, note, updatedAt) VALUES "
        "('raw-1', 'Listed 9', NULL, NULL, NULL, NULL), ('raw-2', NULL, 1, 7, 'n', 5), "
        "(NULL, 'LISTED 1', 0, 2, NULL, 9); "
        "UPDATE TestItem SET count = 3 WHERE title = 'listed 2'");
    auto store = openAt(file);
    ModelContext& context = store->mainContext();
    const EntityDescription& items = TestItem::entityDescription();
    const QUuid first
        = firstWhere(context, Predicate::equal(QStringLiteral("title"), QStringLiteral("listed 0")))
              ->localId();
    const QString count = QStringLiteral("count");
    const QString done = QStringLiteral("done");
    const QString note = QStringLiteral("note");
    const QString title = QStringLiteral("title");
    const QDateTime seeded = Clock::now();
    const struct
    {
        const char* name;
        Predicate kept;
    } cases[] = {
        { "every row", Predicate::all() },
        { "no row", !Predicate::all() },
        { "a null", Predicate::isNull(note) },
        { "a value", Predicate::isNotNull(note) },
        { "equal, a null unknown", Predicate::equal(done, true) },
        { "not equal, a null kept", Predicate::notEqual(done, true) },
        { "equal to nothing", Predicate::equal(QStringLiteral("seriesId"), QVariant()) },
        { "a text whatever its case", Predicate::equalIgnoringCase(title, QStringLiteral("listed 1")) },
        { "among ids", Predicate::inIds(QStringLiteral("localId"), { first, QUuid::createUuid() }) },
        { "not among ids, a null unknown", !Predicate::inIds(QStringLiteral("localId"), { first }) },
        { "among no values", Predicate::in(title, {}) },
        { "less", Predicate::less(count, 3) },
        { "at least", Predicate::greaterOrEqual(count, 3) },
        { "not less, a null unknown", !Predicate::less(count, 3) },
        { "a date before", Predicate::lessOrEqual(QStringLiteral("updatedAt"), seeded) },
        { "not equal to a text", !Predicate::equalIgnoringCase(title, QStringLiteral("DONE")) },
        { "the lists' rule", listed() },
        { "what a list leaves in", !(Predicate::inIds(QStringLiteral("localId"), { first }) && listed()) },
        { "either", Predicate::equal(done, true) || Predicate::greater(count, 2) },
        { "neither", !(Predicate::equal(done, true) || Predicate::isNull(note)) },
        { "not of not", !!Predicate::equal(done, false) },
    };
    const int total = *context.fetchCount(items);
    for (const auto& tested : cases) {
        SCOPED_TRACE(tested.name);
        const std::optional<QList<Predicate>> terms = tested.kept.complementTerms();
        ASSERT_TRUE(terms);
        Predicate leftOut = terms->isEmpty() ? Predicate::in(title, {}) : terms->front();
        for (qsizetype i = 1; i < terms->size(); ++i)
            leftOut = leftOut || terms->at(i);
        const Result<int> keptRows = context.fetchCount(items, tested.kept);
        const Result<int> leftRows = context.fetchCount(items, leftOut);
        ASSERT_TRUE(keptRows.ok() && leftRows.ok());
        EXPECT_EQ(*keptRows + *leftRows, total);
        EXPECT_EQ(*context.fetchCount(items, tested.kept && leftOut), 0);
    }
    EXPECT_FALSE(Predicate::contains(title, QStringLiteral("list")).complementTerms())
        << "a substring match has no exact opposite here";
    EXPECT_FALSE(Predicate::in(title, { QVariant() }).complementTerms()) << "nor a null among the values";
    EXPECT_FALSE(
        (Predicate::isNull(note) && Predicate::contains(title, QStringLiteral("x"))).complementTerms());
}

// A count taken afresh as the table's rows less the rows the list leaves out (a long
// list that leaves out few), after every kind of write, from the next start and in the
// open store; and after a session that ended without closing: the counts it took after
// its last save were never kept.
TEST_F(KeptCountTest, ACountOfTheRowsLeftOutIsTheListsCountAfterEveryKindOfWrite)
{
    const auto countedByLeftOut = [](ModelContainer& store) -> ModelContext& {
        store.mainContext().reader().setPlainCountSteps(0);
        return store.mainContext();
    };
    int made = 0;
    for (const bool nextStart : { true, false }) {
        for (const WriteCase& written : writeCases()) {
            SCOPED_TRACE(std::string(written.name) + (nextStart ? ", the next start" : ", the open store"));
            const QString file = seededStore(("left out " + QByteArray::number(made++)).constData());
            auto store = openAt(file);
            ASSERT_EQ(keptCount(countedByLeftOut(*store)), ListedAtFirst);
            if (nextStart) {
                store.reset();
                auto writer = openAt(file);
                written.write(*writer, file);
                writer.reset();
                store = openAt(file);
                countedByLeftOut(*store);
            } else {
                written.write(*store, file);
            }
            EXPECT_EQ(keptCount(store->mainContext()), written.listedAfter);
            EXPECT_EQ(freshCount(store->mainContext()), written.listedAfter);
        }
    }

    const QString file = seededStore("unclean");
    const QString left = dir.filePath(QStringLiteral("left behind.store"));
    {
        auto store = openAt(file);
        ModelContext& context = countedByLeftOut(*store);
        ASSERT_EQ(keptCount(context), ListedAtFirst);
        firstWhere(context, listed())->setDone(true);
        save(context);
        ASSERT_EQ(keptCount(context), ListedAtFirst - 1);
        // What the file holds when the session ends here without closing.
        for (const char* part : { "", "-wal" }) {
            ASSERT_TRUE(QFile::copy(file + QLatin1String(part), left + QLatin1String(part)));
        }
    }
    {
        auto store = openAt(left);
        EXPECT_EQ(keptCount(countedByLeftOut(*store)), ListedAtFirst - 1) << "the start after";
    }
    // A row left out twice over (a note, and done) is one row.
    runRaw(left,
        "UPDATE TestItem SET note = NULL, done = NULL WHERE title = 'noted'; "
        "INSERT INTO TestItem (localId, title, done, note) VALUES ('raw', 'noted and done', 1, 'n')");
    auto store = openAt(left);
    EXPECT_EQ(keptCount(countedByLeftOut(*store)), ListedAtFirst) << "a null kept by the list's rule";
    EXPECT_EQ(freshCount(store->mainContext()), ListedAtFirst);
}

} // namespace
