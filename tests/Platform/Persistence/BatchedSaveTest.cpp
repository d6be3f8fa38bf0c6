#include "StoreFixture.h"

#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/EntitySql.h"
#include "Veyrune/Platform/Persistence/StoredValue.h"

#include <QFile>

#include <sqlite3.h>

// A save of many new rows writes them in batches; saving the same objects one
// at a time, as a user's edits do, must leave the very same store behind.
namespace {

QUuid idOf(quint32 kind, quint32 index)
{
    return QUuid(kind, ushort(index & 0xffff), ushort(index >> 16), 0, 0, 0, 0, 0, 0, 0, 0);
}

int rowsPerBatch()
{
    // The same limit the store's connection reports on this build of SQLite.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    const int limit = sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    sqlite3_close(db);
    return EntitySql::of(TestItem::entityDescription(), limit).insertWidth;
}

// Every row of the store's tables as text, with each key replaced by the
// row's place in its table: a batch that met a taken unique value leaves a
// gap in the keys that a row-by-row save does not.
QStringList storeRows(const QString& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    auto column = [&](const char* sql) {
        QStringList values;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row.append(text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
            }
            values.append(row.join(u'|'));
        }
        sqlite3_finalize(statement);
        return values;
    };
    // A row's place among its table's rows, by key.
    const char* rank = "(SELECT count(*) FROM %1 AS r WHERE r._pk <= %2)";
    auto placeOf = [&](const char* table, const char* key) {
        return QString::fromLatin1(rank).arg(QLatin1String(table), QLatin1String(key));
    };
    auto rows = [&](const QString& sql) { return column(sql.toUtf8().constData()); };
    QStringList all;
    all << rows(QStringLiteral("SELECT %1, localId, title, count, size, ratio, done, updatedAt, note, "
                               "seriesId, dueAt, blockTimes, pending FROM TestItem AS t ORDER BY _pk")
                    .arg(placeOf("TestItem", "t._pk")));
    all << rows(QStringLiteral("SELECT %1, localId, title, %2 FROM TestStep AS t ORDER BY _pk")
                    .arg(placeOf("TestStep", "t._pk"), placeOf("TestItem", "t.item")));
    all << rows(QStringLiteral("SELECT %1, localId, name FROM TestApp AS t ORDER BY _pk")
                    .arg(placeOf("TestApp", "t._pk")));
    const char* links[][3] = { { "TestItem_steps", "TestItem", "TestStep" },
        { "TestItem_apps", "TestItem", "TestApp" }, { "TestStep_apps", "TestStep", "TestApp" } };
    for (const auto& [link, owner, target] : links)
        all << rows(QStringLiteral("SELECT '%1', %2, %3, position FROM %1 AS t ORDER BY 2, position, 3")
                        .arg(QLatin1String(link), placeOf(owner, "t.owner"), placeOf(target, "t.target")));
    all << column("SELECT entity, key, deleted, created FROM _veyrune_changes ORDER BY entity, key");
    sqlite3_close(db);
    return all;
}

struct Shape
{
    const char* name;
    int items;
    int stepsPerItem;
    // Each item's steps made right after it: runs of one model alternate.
    bool interleaved = false;
    // One new item takes a stored item's id, another an earlier new item's.
    bool takenIds = false;
};

class BatchedSaveTest : public StoreFixture, public testing::WithParamInterface<Shape>
{
protected:
    // Three stored items, then the shape's new objects, saved once at the end
    // or after every object.
    void build(bool saveEach)
    {
        auto saved = [&] {
            if (saveEach) {
                ASSERT_TRUE(context().save().ok());
            }
        };
        for (int i = 0; i < 3; ++i) {
            auto* stored = context().create<TestItem>(QStringLiteral("stored %1").arg(i));
            stored->setLocalId(idOf(1, quint32(i)));
        }
        ASSERT_TRUE(context().save().ok());

        const Shape shape = GetParam();
        QList<TestItem*> items;
        QList<QList<TestStep*>> steps(shape.items);
        auto makeSteps = [&](int i) {
            for (int s = 0; s < shape.stepsPerItem; ++s) {
                steps[i].append(context().create<TestStep>(
                    idOf(3, quint32(i * 16 + s)), QStringLiteral("step %1.%2").arg(i).arg(s)));
                saved();
            }
        };
        for (int i = 0; i < shape.items; ++i) {
            auto* item = context().create<TestItem>(QStringLiteral("new %1").arg(i));
            item->setLocalId(idOf(2, quint32(i)));
            item->setCount(i);
            item->setSize(qint64(1) << 40 | i);
            item->setRatio(i % 3 == 0 ? std::nullopt : std::optional<double>(i / 4.0));
            item->setNote(i % 2 == 0 ? std::nullopt : std::optional<QString>(QStringLiteral("é %1").arg(i)));
            item->setDueAt(QDateTime(QDate(2026, 4, 1 + i % 28), QTime(8, 0), Qt::UTC));
            item->setBlockTimes({ QDateTime(QDate(2026, 5, 1), QTime(i % 24, 0), Qt::UTC) });
            if (shape.takenIds && i == 5)
                item->setLocalId(idOf(1, 1));
            if (shape.takenIds && i == 10)
                item->setLocalId(idOf(2, 3));
            items.append(item);
            saved();
            if (shape.interleaved)
                makeSteps(i);
        }
        if (!shape.interleaved) {
            for (int i = 0; i < shape.items; ++i)
                makeSteps(i);
        }
        for (int i = 0; i < shape.items; ++i) {
            items[i]->setSteps(steps[i]);
            saved();
        }
        ASSERT_TRUE(context().save().ok());
        const int merged = shape.takenIds ? 2 : 0;
        EXPECT_EQ(*context().fetchCount<TestItem>(), 3 + shape.items - merged);
    }
};

TEST_P(BatchedSaveTest, StoresWhatSavingEachObjectAloneStores)
{
    build(false);
    container.reset();
    const QStringList batched = storeRows(storePath());

    ASSERT_TRUE(QFile::remove(storePath()));
    reopen();
    build(true);
    container.reset();
    const QStringList alone = storeRows(storePath());

    ASSERT_EQ(batched.size(), alone.size());
    for (qsizetype i = 0; i < batched.size(); ++i)
        EXPECT_EQ(batched[i].toStdString(), alone[i].toStdString()) << "row " << i;
}

// The edges of a batch of rows and of one of link rows, for one model and two.
INSTANTIATE_TEST_SUITE_P(Shapes, BatchedSaveTest, testing::ValuesIn([] {
    const int width = rowsPerBatch();
    return std::vector<Shape> {
        { "OneRow", 1, 1 },
        { "OneRowShortOfABatch", width - 1, 0 },
        { "OneBatch", width, 1 },
        { "OneRowPastABatch", width + 1, 2 },
        { "TwoBatchesAndOne", 2 * width + 1, 3 },
        { "LinksOneShortOfABatch", 21, 3 },
        { "LinksOneBatch", 16, 4 },
        { "LinksOnePast", 13, 5 },
        { "ModelsTakingTurns", width + 1, 2, true },
        { "IdsTakenByStoredAndNewRows", width + 1, 1, false, true },
    };
}()),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// SQLite refuses one row of a large save through a trigger of the test's own.
struct Refusal
{
    const char* name;
    const char* trigger;
};

class BatchFailureTest : public StoreFixture, public testing::WithParamInterface<Refusal>
{
protected:
    void runSql(const QString& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(storePath().toUtf8().constData(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }

    int stored(const char* table)
    {
        sqlite3* db = nullptr;
        sqlite3_open(storePath().toUtf8().constData(), &db);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(
            db, QByteArray("SELECT count(*) FROM ").append(table).constData(), -1, &count, nullptr);
        sqlite3_step(count);
        const int rows = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        sqlite3_close(db);
        return rows;
    }
};

TEST_P(BatchFailureTest, ARefusedRowKeepsNothingOfTheFlushAndEveryChangeForARetry)
{
    context().create<TestItem>(QStringLiteral("stored"));
    ASSERT_TRUE(context().save().ok());
    const int items = rowsPerBatch() + 1;
    QList<TestItem*> made;
    for (int i = 0; i < items; ++i)
        made.append(context().create<TestItem>(QStringLiteral("new %1").arg(i)));
    for (int i = 0; i < items; ++i)
        made[i]->setSteps(
            { context().create<TestStep>(QUuid::createUuid(), QStringLiteral("step %1.0").arg(i)),
                context().create<TestStep>(QUuid::createUuid(), QStringLiteral("step %1.1").arg(i)) });
    runSql(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
               .arg(QString::fromLatin1(GetParam().trigger)
                        .replace(QStringLiteral("{last}"), QString::number(items - 1))));

    // A fetch flushes the pending rows first; its failure leaves them pending.
    auto flushed = context().fetchCount<TestItem>();
    ASSERT_FALSE(flushed.ok());
    EXPECT_TRUE(flushed.error().message.contains(QStringLiteral("refused by the test")))
        << flushed.error().message.toStdString();
    EXPECT_EQ(stored("TestItem"), 1);
    EXPECT_EQ(stored("TestStep"), 0);
    EXPECT_EQ(stored("TestItem_steps"), 0);

    runSql(QStringLiteral("DROP TRIGGER refuse"));
    ASSERT_TRUE(context().save().ok());
    reopen();
    const QList<TestItem*> reopened = all<TestItem>();
    EXPECT_EQ(reopened.size(), items + 1);
    for (TestItem* item : reopened) {
        if (item->title() == QStringLiteral("stored"))
            continue;
        const QString number = item->title().mid(4);
        QStringList steps;
        for (const TestStep* step : item->steps())
            steps.append(step->title());
        EXPECT_EQ(steps, QStringList({ "step " + number + ".0", "step " + number + ".1" }));
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, BatchFailureTest,
    testing::Values(Refusal { "ARowInTheFirstBatch", "BEFORE INSERT ON TestItem WHEN NEW.title = 'new 7'" },
        // The steps past the last full batch go in one by one.
        Refusal { "ARowAfterTheBatches", "BEFORE INSERT ON TestStep WHEN NEW.title = 'step {last}.1'" },
        Refusal { "ALinkRowInABatch",
            "BEFORE INSERT ON TestItem_steps WHEN NEW.position = 1 AND NEW.owner = "
            "(SELECT _pk FROM TestItem WHERE title = 'new 20')" }),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// An id is bound as the text every id is written in, whichever byte value
// falls at whichever place, held for a row statement or copied by SQLite.
TEST(BoundIdTextTest, EveryByteValueAtEveryPlaceReadsAsUuidTextWritesIt)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ?, ?", -1, &select, nullptr), SQLITE_OK);
    StoredValue::BoundTexts texts;
    for (int value = 0; value < 256; ++value) {
        const auto b = uchar(value);
        const auto c = uchar(255 - value);
        const QUuid id(uint(b) << 24 | uint(c) << 16 | uint(b) << 8 | c, ushort(c << 8 | b),
            ushort(b << 8 | c), b, c, uchar(b ^ 0x5A), c, b, uchar(c ^ 0xA5), b, c);
        texts.reset();
        StoredValue::bind(select, 1, ValueType::UUID, QVariant(id), texts);
        StoredValue::bind(select, 2, ValueType::UUID, QVariant(id));
        ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, column))),
                uuidText(id))
                << value;
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}

} // namespace
