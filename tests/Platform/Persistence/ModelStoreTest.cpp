#include "StoreFixture.h"

#include "Models/ModelRoundTrip.h"

#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/SqliteDatabase.h"

#include <QSignalSpy>

#include <sqlite3.h>

namespace {

using ModelStoreTest = StoreFixture;

TEST_F(ModelStoreTest, NewObjectHoldsDeclaredDefaultsBeforeItsInitialiser)
{
    const QDateTime now = Clock::now();
    TestItem first(QStringLiteral("a"));
    TestItem second(QStringLiteral("b"));

    EXPECT_FALSE(first.localId().isNull());
    EXPECT_NE(first.localId(), second.localId()) << "a new-UUID default is produced afresh";
    EXPECT_EQ(first.count(), 3);
    EXPECT_FALSE(first.done());
    EXPECT_EQ(first.updatedAt(), now);
    EXPECT_EQ(first.note(), QStringLiteral("previous")) << "an optional may declare a default";
    EXPECT_TRUE(first.blockTimes().isEmpty());
    EXPECT_TRUE(first.pending());
    EXPECT_EQ(first.ratio(), std::nullopt);
    EXPECT_EQ(first.title(), QStringLiteral("a"));
}

TEST_F(ModelStoreTest, EveryValueKindSurvivesSaveAndReopen)
{
    const QUuid series = QUuid::createUuid();
    const QDateTime due = QDateTime::fromMSecsSinceEpoch(1767607200123, Qt::UTC);
    const QList<QDateTime> blocks { due, due.addSecs(3600) };
    auto* item = context().create<TestItem>(QStringLiteral("Write the report"));
    const QUuid id = item->localId();
    item->setCount(-7);
    item->setSize(Q_INT64_C(9000000000));
    item->setRatio(0.125);
    item->setDone(true);
    item->setNote(std::nullopt);
    item->setSeriesId(series);
    item->setDueAt(due);
    item->setBlockTimes(blocks);
    item->setPending(false);
    ASSERT_TRUE(context().save().ok());

    reopen();
    auto found = context().fetchUnique<TestItem>(id);
    ASSERT_TRUE(found.ok());
    TestItem* loaded = *found;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->title(), QStringLiteral("Write the report"));
    EXPECT_EQ(loaded->count(), -7);
    EXPECT_EQ(loaded->size(), Q_INT64_C(9000000000));
    EXPECT_EQ(loaded->ratio(), 0.125);
    EXPECT_TRUE(loaded->done());
    EXPECT_EQ(loaded->note(), std::nullopt) << "writing nil stores nil";
    EXPECT_EQ(loaded->seriesId(), series);
    EXPECT_EQ(loaded->dueAt(), due) << "dates keep their milliseconds";
    EXPECT_EQ(loaded->blockTimes(), blocks);
    EXPECT_FALSE(loaded->pending());
    EXPECT_EQ(loaded->updatedAt(), Clock::now());

    // An id is stored as the text every id is written in, upper-case with
    // hyphens, so that what a filter binds meets what a save wrote.
    sqlite3* raw = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(storePath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    const QByteArray sql
        = QStringLiteral("SELECT \"seriesId\" FROM %1")
              .arg(SqliteDatabase::quoted(ModelContainer::tableName(TestItem::entityDescription())))
              .toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(raw, sql.constData(), -1, &read, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 0))), uuidText(series));
    sqlite3_finalize(read);
    sqlite3_close(raw);
}

// A stored row holds only the values it has. Values written later find their
// place, also when an observer of one write fills others of the same row
// before it lands, and a value cleared again reads and stores as none.
TEST_F(ModelStoreTest, AStoredRowTakesValuesItDidNotHoldInAnyOrder)
{
    auto* item = context().create<TestItem>(QStringLiteral("Sparse"));
    const QUuid id = item->localId();
    item->setNote(std::nullopt);
    ASSERT_TRUE(context().save().ok());

    reopen();
    TestItem* loaded = context().fetchUnique<TestItem>(id).value();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->note(), std::nullopt);
    ASSERT_EQ(loaded->ratio(), std::nullopt);
    const QUuid series = QUuid::createUuid();
    const QDateTime due = QDateTime::fromMSecsSinceEpoch(1767607200000, Qt::UTC);
    ObservationHandle handle
        = loaded->observationRegistrar().observe(TestItem::Note, [&](int, ObservationRegistrar::Phase phase) {
              if (phase != ObservationRegistrar::Phase::WillSet || loaded->seriesId())
                  return;
              loaded->setSeriesId(series);
              loaded->setDueAt(due);
              loaded->setRatio(0.5);
          });
    loaded->setNote(QStringLiteral("written while others were"));
    handle.reset();
    loaded->setRatio(std::nullopt);

    const auto check = [&](TestItem* read, const char* when) {
        EXPECT_EQ(read->title(), QStringLiteral("Sparse")) << when;
        EXPECT_EQ(read->note(), QStringLiteral("written while others were")) << when;
        EXPECT_EQ(read->seriesId(), series) << when;
        EXPECT_EQ(read->dueAt(), due) << when;
        EXPECT_EQ(read->ratio(), std::nullopt) << when;
    };
    check(loaded, "in memory");
    ASSERT_TRUE(context().save().ok());
    reopen();
    check(context().fetchUnique<TestItem>(id).value(), "after reopening");
}

// A setter keeps its value as it comes when it is of the property's stored
// type, and converts any other; either way the object holds what a write
// through a QVariant would hold, and a save stores it.
TEST_F(ModelStoreTest, TypedWritesHoldWhatAQVariantWriteHolds)
{
    const QUuid id = QUuid::createUuid();
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1767607200123, Qt::UTC);
    const QDateTime offset = utc.toOffsetFromUtc(2 * 3600);
    struct Case
    {
        const char* what;
        int property;
        std::function<void(TestItem&)> write;
        QVariant held;
    };
    const Case cases[] = {
        { "text", TestItem::Title, [](TestItem& i) { i.setTitle(QStringLiteral("t")); },
            QStringLiteral("t") },
        { "null text", TestItem::Title, [](TestItem& i) { i.setTitle(QString()); }, QVariant(QString()) },
        { "text beyond ASCII", TestItem::Title,
            [](TestItem& i) { i.setTitle(QStringLiteral("Caf\u00e9 \u2615 \U0001F600")); },
            QStringLiteral("Caf\u00e9 \u2615 \U0001F600") },
        { "integer", TestItem::Count, [](TestItem& i) { i.setCount(-4); }, QVariant(qint64(-4)) },
        { "integer of the wide kind", TestItem::Size, [](TestItem& i) { i.setSize(Q_INT64_C(1) << 40); },
            QVariant(Q_INT64_C(1) << 40) },
        { "number", TestItem::Ratio, [](TestItem& i) { i.setRatio(0.75); }, QVariant(0.75) },
        { "no number", TestItem::Ratio, [](TestItem& i) { i.setRatio(std::nullopt); }, QVariant() },
        { "truth", TestItem::Done, [](TestItem& i) { i.setDone(true); }, QVariant(true) },
        { "id", TestItem::SeriesId, [&](TestItem& i) { i.setSeriesId(id); }, QVariant::fromValue(id) },
        { "null id", TestItem::SeriesId, [](TestItem& i) { i.setSeriesId(QUuid()); },
            QVariant::fromValue(QUuid()) },
        { "date at an offset", TestItem::DueAt, [&](TestItem& i) { i.setDueAt(offset); }, QVariant(utc) },
        { "invalid date", TestItem::DueAt, [](TestItem& i) { i.setDueAt(QDateTime()); }, QVariant() },
        { "dates", TestItem::BlockTimes,
            [&](TestItem& i) {
                i.setBlockTimes({ utc, utc.addDays(1) });
            },
            QVariant::fromValue(QList<QDateTime> { utc, utc.addDays(1) }) },
        { "no dates", TestItem::BlockTimes, [](TestItem& i) { i.setBlockTimes({}); },
            QVariant::fromValue(QList<QDateTime> {}) },
        { "text for an integer", TestItem::Count,
            [](TestItem& i) { i.set(TestItem::Count, QStringLiteral("12")); }, QVariant(qint64(12)) },
        { "text for an id", TestItem::SeriesId,
            [&](TestItem& i) { i.set(TestItem::SeriesId, id.toString()); }, QVariant::fromValue(id) },
        { "integer for a number", TestItem::Ratio, [](TestItem& i) { i.set(TestItem::Ratio, qint64(2)); },
            QVariant(2.0) },
        { "text for a date", TestItem::DueAt,
            [](TestItem& i) { i.set(TestItem::DueAt, QStringLiteral("2026-01-05T10:00:00.123Z")); },
            QVariant(utc) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* item = context().create<TestItem>(QStringLiteral("before"));
        item->setRatio(0.5);
        item->setDueAt(utc.addYears(-1));
        c.write(*item);
        const QVariant held = item->value(c.property);
        EXPECT_EQ(held.metaType(), c.held.metaType());
        EXPECT_EQ(held, c.held);
        if (c.held.metaType() == QMetaType::fromType<QDateTime>()) {
            EXPECT_EQ(held.toDateTime().timeSpec(), Qt::UTC) << "dates are held as UTC instants";
        }
        ASSERT_TRUE(context().save().ok());
        const QUuid itemId = item->localId();
        reopen();
        auto stored = context().fetchUnique<TestItem>(itemId);
        ASSERT_TRUE(stored.ok() && *stored);
        const QVariant read = (*stored)->value(c.property);
        if (c.held.metaType() == QMetaType::fromType<QString>())
            EXPECT_EQ(read.toString(), c.held.toString());
        else
            EXPECT_EQ(read, c.held);
    }
}

// Many rows go into one save one statement after another, each binding its
// texts where the row before bound its own.
TEST_F(ModelStoreTest, EachRowOfOneSaveKeepsItsOwnTexts)
{
    const QStringList titles { QString(), QStringLiteral("École à Zürich"), QString(300, u'x'),
        QStringLiteral("b") };
    QList<TestItem*> items;
    QList<QUuid> series;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        auto* item = context().create<TestItem>(titles[i]);
        item->setNote(i % 2 == 0 ? std::nullopt : std::optional<QString>(titles[titles.size() - 1 - i]));
        series.append(QUuid::createUuid());
        item->setSeriesId(series.last());
        items.append(item);
    }
    ASSERT_TRUE(context().save().ok());
    // Updates too: each row takes the next row's title.
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setTitle(titles[(i + 1) % titles.size()]);
    QList<QUuid> ids;
    for (const TestItem* item : std::as_const(items))
        ids.append(item->localId());
    ASSERT_TRUE(context().save().ok());

    reopen();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        TestItem* loaded = *context().fetchUnique<TestItem>(ids[i]);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->title(), titles[(i + 1) % titles.size()]);
        EXPECT_EQ(loaded->note(),
            i % 2 == 0 ? std::nullopt : std::optional<QString>(titles[titles.size() - 1 - i]));
        EXPECT_EQ(loaded->seriesId(), series[i]);
    }
}

TEST_F(ModelStoreTest, OneObjectPerRow)
{
    auto* item = context().create<TestItem>(QStringLiteral("x"));
    EXPECT_EQ(item->persistentModelID(), item->persistentModelID());
    ASSERT_TRUE(context().save().ok());

    const QList<TestItem*> first = all<TestItem>();
    const QList<TestItem*> second = all<TestItem>();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0], item);
    EXPECT_EQ(second[0], item);
    EXPECT_FALSE(item->persistentModelID().isTemporary());
}

struct FetchCase
{
    const char* name;
    Predicate predicate;
    QList<SortDescriptor> sortBy;
    std::optional<int> limit;
    int offset;
    QStringList expectedTitles;
};

// Test names show the case name rather than the bytes of the case.
void PrintTo(const FetchCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModelFetchTest : public StoreFixture, public testing::WithParamInterface<FetchCase>
{ };

TEST_P(ModelFetchTest, FiltersSortsAndCounts)
{
    const QStringList titles { QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("gamma"),
        QStringLiteral("100% done"), QStringLiteral("a_b") };
    for (int i = 0; i < titles.size(); ++i) {
        auto* item = context().create<TestItem>(titles[i]);
        item->setCount(i);
        item->setDueAt(
            i % 2 == 0 ? std::optional(QDateTime::fromMSecsSinceEpoch(1000LL * i, Qt::UTC)) : std::nullopt);
        item->setDone(i >= 3);
    }
    ASSERT_TRUE(context().save().ok());

    const FetchCase& c = GetParam();
    FetchDescriptor<TestItem> descriptor { c.predicate, c.sortBy, c.limit, c.offset };
    auto fetched = context().fetch(descriptor);
    ASSERT_TRUE(fetched.ok()) << fetched.error().message.toStdString();
    QStringList got;
    for (TestItem* item : *fetched)
        got.append(item->title());
    EXPECT_EQ(got, c.expectedTitles);
    if (!c.limit && c.offset == 0) {
        EXPECT_EQ(*context().fetchCount(descriptor), c.expectedTitles.size());
    }
}

const SortDescriptor byCount { QStringLiteral("count"), Qt::AscendingOrder };
const SortDescriptor byCountDescending { QStringLiteral("count"), Qt::DescendingOrder };

INSTANTIATE_TEST_SUITE_P(Cases, ModelFetchTest,
    testing::Values(FetchCase { "equalBool", Predicate::equal(QStringLiteral("done"), true), { byCount }, {},
                        0, { "100% done", "a_b" } },
        FetchCase { "greaterAndSortDescending", Predicate::greater(QStringLiteral("count"), 1),
            { byCountDescending }, {}, 0, { "a_b", "100% done", "gamma" } },
        FetchCase { "isNullOptional", Predicate::isNull(QStringLiteral("dueAt")), { byCount }, {}, 0,
            { "Beta", "100% done" } },
        FetchCase { "dateComparison",
            Predicate::greaterOrEqual(QStringLiteral("dueAt"), QDateTime::fromMSecsSinceEpoch(2000, Qt::UTC)),
            { byCount }, {}, 0, { "gamma", "a_b" } },
        FetchCase { "containsIgnoresCase",
            Predicate::contains(QStringLiteral("title"), QStringLiteral("BET")), {}, {}, 0, { "Beta" } },
        FetchCase { "containsTakesPercentLiterally",
            Predicate::contains(QStringLiteral("title"), QStringLiteral("%")), {}, {}, 0, { "100% done" } },
        FetchCase { "containsTakesUnderscoreLiterally",
            Predicate::contains(QStringLiteral("title"), QStringLiteral("_")), {}, {}, 0, { "a_b" } },
        FetchCase { "inList",
            Predicate::in(QStringLiteral("title"), { QStringLiteral("alpha"), QStringLiteral("gamma") }),
            { byCount }, {}, 0, { "alpha", "gamma" } },
        FetchCase { "inEmptyList", Predicate::in(QStringLiteral("title"), {}), {}, {}, 0, {} },
        FetchCase { "orWithAnEmptyListAfter",
            Predicate::equal(QStringLiteral("count"), 0) || Predicate::in(QStringLiteral("title"), {}), {},
            {}, 0, { "alpha" } },
        FetchCase { "orWithAnEmptyListBefore",
            Predicate::in(QStringLiteral("title"), {}) || Predicate::equal(QStringLiteral("count"), 4), {},
            {}, 0, { "a_b" } },
        FetchCase { "orOfEmptyListsOnly",
            Predicate::in(QStringLiteral("title"), {}) || Predicate::in(QStringLiteral("count"), {}), {}, {},
            0, {} },
        FetchCase { "andWithAnEmptyListInsideAnOr",
            (Predicate::equal(QStringLiteral("done"), true) && Predicate::in(QStringLiteral("title"), {}))
                || Predicate::equal(QStringLiteral("count"), 2),
            {}, {}, 0, { "gamma" } },
        FetchCase { "emptyListInsideAnOrInsideAnAnd",
            Predicate::greater(QStringLiteral("count"), 1)
                && (Predicate::in(QStringLiteral("title"), {})
                    || Predicate::equal(QStringLiteral("done"), true)),
            { byCount }, {}, 0, { "100% done", "a_b" } },
        FetchCase { "notOfAnOrWithAnEmptyList",
            !(Predicate::equal(QStringLiteral("done"), true) || Predicate::in(QStringLiteral("title"), {})),
            { byCount }, {}, 0, { "alpha", "Beta", "gamma" } },
        FetchCase { "notOfAnAndWithAnEmptyList",
            !(Predicate::equal(QStringLiteral("done"), true) && Predicate::in(QStringLiteral("title"), {}))
                && Predicate::less(QStringLiteral("count"), 2),
            { byCount }, {}, 0, { "alpha", "Beta" } },
        FetchCase { "orAndNot",
            (Predicate::equal(QStringLiteral("count"), 0) || Predicate::equal(QStringLiteral("count"), 4))
                && !Predicate::equal(QStringLiteral("done"), true),
            {}, {}, 0, { "alpha" } },
        FetchCase { "notEqualKeepsNull",
            Predicate::notEqual(QStringLiteral("dueAt"), QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)),
            { byCount }, {}, 0, { "Beta", "gamma", "100% done", "a_b" } },
        FetchCase { "limitAndOffset", Predicate::all(), { byCount }, 2, 1, { "Beta", "gamma" } }),
    [](const testing::TestParamInfo<FetchCase>& info) { return std::string(info.param.name); });

TEST_F(ModelStoreTest, ContainsIgnoresCaseBeyondAscii)
{
    for (const char* title : { "École du soir", "ÅNGSTRÖM", "Σίσυφος", "ecole" })
        context().create<TestItem>(QString::fromUtf8(title));
    const struct
    {
        const char* needle;
        QStringList titles;
    } cases[] = {
        { "éCOLE", { QStringLiteral("École du soir") } },
        { "ångström", { QStringLiteral("ÅNGSTRÖM") } },
        { "ΣΊΣΥΦΟΣ", { QStringLiteral("Σίσυφος") } },
        { "ECOLE", { QStringLiteral("ecole") } },
    };
    for (const auto& c : cases) {
        FetchDescriptor<TestItem> descriptor;
        descriptor.predicate = Predicate::contains(QStringLiteral("title"), QString::fromUtf8(c.needle));
        const auto fetched = context().fetch(descriptor);
        ASSERT_TRUE(fetched.ok());
        QStringList found;
        for (TestItem* item : *fetched)
            found.append(item->title());
        EXPECT_EQ(found, c.titles) << c.needle;
    }
}

TEST_F(ModelStoreTest, UnknownKeyIsAnErrorNotAnEmptyResult)
{
    FetchDescriptor<TestItem> descriptor;
    descriptor.predicate = Predicate::equal(QStringLiteral("title\" OR 1=1 --"), 1);
    auto fetched = context().fetch(descriptor);
    ASSERT_FALSE(fetched.ok());
    EXPECT_TRUE(fetched.error().message.contains(QStringLiteral("no property")));

    FetchDescriptor<TestItem> sorted;
    sorted.sortBy = { { QStringLiteral("nope"), Qt::AscendingOrder } };
    EXPECT_FALSE(context().fetch(sorted).ok());
}

TEST_F(ModelStoreTest, FetchSeesUnsavedChanges)
{
    auto* item = context().create<TestItem>(QStringLiteral("draft"));
    EXPECT_EQ(*context().fetchCount<TestItem>(), 1);
    item->setTitle(QStringLiteral("renamed"));
    FetchDescriptor<TestItem> byTitle;
    byTitle.predicate = Predicate::equal(QStringLiteral("title"), QStringLiteral("renamed"));
    EXPECT_EQ(*context().fetchCount(byTitle), 1);
    context().remove(item);
    EXPECT_EQ(*context().fetchCount<TestItem>(), 0);
}

TEST_F(ModelStoreTest, FailedSaveLeavesTheFileAsItWasAndRollsBack)
{
    auto* first = context().create<TestItem>(QStringLiteral("first"));
    auto* second = context().create<TestItem>(QStringLiteral("second"));
    ASSERT_TRUE(context().save().ok());
    const QUuid secondId = second->localId();

    auto* third = context().create<TestItem>(QStringLiteral("third"));
    first->setTitle(QStringLiteral("edited"));
    second->setLocalId(first->localId()); // two rows cannot share a unique value
    QSignalSpy saved(&context(), &ModelContext::didSave);
    auto result = context().save();

    ASSERT_FALSE(result.ok());
    EXPECT_FALSE(result.error().message.isEmpty());
    EXPECT_EQ(saved.size(), 0);
    EXPECT_EQ(first->title(), QStringLiteral("first")) << "the context is back at its last saved state";
    EXPECT_EQ(second->localId(), secondId);
    EXPECT_FALSE(third->isInserted());
    EXPECT_FALSE(context().hasChanges());
    EXPECT_TRUE(context().save().ok()) << "nothing half-made is left for a later save";

    reopen();
    const QList<TestItem*> stored = all<TestItem>({ { QStringLiteral("title"), Qt::AscendingOrder } });
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0]->title(), QStringLiteral("first"));
    EXPECT_EQ(stored[1]->title(), QStringLiteral("second"));
}

TEST_F(ModelStoreTest, RollbackDropsInsertsRestoresEditsAndUndeletes)
{
    auto* kept = context().create<TestItem>(QStringLiteral("kept"));
    auto* doomed = context().create<TestItem>(QStringLiteral("doomed"));
    ASSERT_TRUE(context().save().ok());

    kept->setTitle(QStringLiteral("changed"));
    context().remove(doomed);
    auto* added = context().create<TestItem>(QStringLiteral("added"));
    EXPECT_EQ(*context().fetchCount<TestItem>(), 2); // flushed into the open transaction
    context().rollback();

    EXPECT_EQ(kept->title(), QStringLiteral("kept"));
    EXPECT_FALSE(doomed->isDeleted());
    EXPECT_FALSE(added->isInserted());
    EXPECT_EQ(*context().fetchCount<TestItem>(), 2);
    EXPECT_EQ(all<TestItem>().size(), 2);
}

TEST_F(ModelStoreTest, SaveAnnouncesTheChangedModels)
{
    QSignalSpy saved(&context(), &ModelContext::didSave);
    context().create<TestItem>(QStringLiteral("x"));
    context().create<TestLink>(QUuid::createUuid(), QUuid::createUuid());
    ASSERT_TRUE(context().save().ok());
    ASSERT_EQ(saved.size(), 1);
    const auto changed = saved.at(0).at(0).value<QSet<QString>>();
    EXPECT_EQ(changed, (QSet<QString> { QStringLiteral("TestItem"), QStringLiteral("TestLink") }));

    ASSERT_TRUE(context().save().ok());
    EXPECT_EQ(saved.size(), 1) << "a save without changes announces nothing";
}

TEST_F(ModelStoreTest, AutosaveWritesChangesAfterTheEventLoopTurns)
{
    context().setAutosaveEnabled(true);
    QSignalSpy saved(&context(), &ModelContext::didSave);
    auto* item = context().create<TestItem>(QStringLiteral("x"));
    item->setTitle(QStringLiteral("y"));
    EXPECT_EQ(saved.size(), 0);
    ASSERT_TRUE(saved.wait(1000));
    EXPECT_EQ(saved.size(), 1) << "changes of one turn are saved together";
    EXPECT_FALSE(context().hasChanges());
    reopen();
    ASSERT_EQ(all<TestItem>().size(), 1);
    EXPECT_EQ(all<TestItem>()[0]->title(), QStringLiteral("y"));
}

TEST_F(ModelStoreTest, DeleteAllOfAModel)
{
    for (int i = 0; i < 3; ++i)
        context().create<TestItem>(QString::number(i));
    context().create<TestLink>(QUuid::createUuid(), QUuid::createUuid());
    ASSERT_TRUE(context().save().ok());
    ASSERT_TRUE(context().removeAll<TestItem>().ok());
    ASSERT_TRUE(context().save().ok());
    EXPECT_EQ(*context().fetchCount<TestItem>(), 0);
    EXPECT_EQ(*context().fetchCount<TestLink>(), 1);
}

} // namespace

TEST(ModelRoundTripTest, TestItemGoesThroughTheSharedTrip)
{
    ModelRoundTrip::run<TestItem>([] { return std::make_unique<TestItem>(QStringLiteral("initial")); },
        { { QStringLiteral("title"), QStringLiteral("initial") } });
}
