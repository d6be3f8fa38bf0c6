#include "StoreFixture.h"

#include <QCoreApplication>

// Rows fetched with a few of their attributes: the others come from the store
// when first used, and every write and save keeps the row whole.
namespace {

const QDateTime due(QDate(2026, 3, 4), QTime(8, 0), Qt::UTC);

class PartialFetchTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto* item = context().create<TestItem>(QStringLiteral("item %1").arg(i));
            item->setCount(10 + i);
            item->setNote(QStringLiteral("note %1").arg(i));
            item->setDueAt(due.addDays(i));
            item->setRatio(0.5 * i);
            item->setBlockTimes({ due, due.addSecs(i * 60) });
        }
        ASSERT_TRUE(context().save().ok());
        reopen();
    }

    // The rows by title, with their titles alone read.
    QList<TestItem*> titlesOnly()
    {
        FetchDescriptor<TestItem> descriptor;
        descriptor.sortBy = { { QStringLiteral("title") } };
        descriptor.propertiesToFetch = { QStringLiteral("title") };
        auto fetched = context().fetch(descriptor);
        EXPECT_TRUE(fetched.ok()) << (fetched.ok() ? "" : fetched.error().message.toStdString());
        return fetched.ok() ? *fetched : QList<TestItem*> {};
    }

    // Many more rows (counts from 1000), stored and read back by title with
    // their titles alone, past the three every case starts with.
    QList<TestItem*> manyTitlesOnly(const QString& prefix, int many)
    {
        for (int i = 0; i < many; ++i)
            context().create<TestItem>(prefix.arg(i, 3, 10, QLatin1Char('0')))->setCount(1000 + i);
        EXPECT_TRUE(context().save().ok());
        reopen();
        FetchDescriptor<TestItem> descriptor;
        descriptor.predicate = Predicate::greaterOrEqual(QStringLiteral("count"), 1000);
        descriptor.sortBy = { { QStringLiteral("title") } };
        descriptor.propertiesToFetch = { QStringLiteral("title") };
        return context().fetch(descriptor).value();
    }

    // Every stored value of the item as the accessors read it.
    static QString valuesOf(const TestItem& item)
    {
        QStringList dates;
        for (const QDateTime& date : item.blockTimes())
            dates.append(date.toString(Qt::ISODate));
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(item.title(), QString::number(item.count()), item.note().value_or(QStringLiteral("none")),
                item.dueAt() ? item.dueAt()->toString(Qt::ISODate) : QStringLiteral("none"),
                QString::number(item.ratio().value_or(-1)), dates.join(u','),
                item.localId().isNull() ? QStringLiteral("no id") : QStringLiteral("id"));
    }
};

TEST_F(PartialFetchTest, TheAttributesLeftOutAreReadFromTheStoreWhenUsed)
{
    const QList<TestItem*> items = titlesOnly();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(valuesOf(*items[1]),
        QStringLiteral(
            "item 1|11|note 1|2026-03-05T08:00:00Z|0.5|2026-03-04T08:00:00Z,2026-03-04T08:01:00Z|id"));

    const QList<TestItem*> whole = all<TestItem>({ { QStringLiteral("title") } });
    EXPECT_EQ(whole, items) << "one object per row, whichever fetch made it";
    EXPECT_EQ(valuesOf(*whole[2]), valuesOf(*items[2]));
}

// A pass over every row of a kind reads its columns as values: the rows that
// match, unsaved changes included, and an unknown attribute refused.
TEST_F(PartialFetchTest, ValuesAreReadAsTheStoreHoldsThemWithUnsavedChanges)
{
    const EntityDescription& entity = TestItem::entityDescription();
    const auto read = [&] {
        QStringList texts;
        const auto done
            = context().reader().readValues(entity, Predicate::greaterOrEqual(QStringLiteral("count"), 11),
                { QStringLiteral("title"), QStringLiteral("note") }, [&texts](const QVariantList& row) {
                    texts.append(row.value(0).toString() + u'|'
                        + (row.value(1).isNull() ? QStringLiteral("none") : row.value(1).toString()));
                });
        EXPECT_TRUE(done.ok()) << (done.ok() ? "" : done.error().message.toStdString());
        texts.sort();
        return texts;
    };
    EXPECT_EQ(read(), (QStringList { QStringLiteral("item 1|note 1"), QStringLiteral("item 2|note 2") }));

    TestItem* first = titlesOnly().value(1);
    ASSERT_TRUE(first);
    first->setNote(std::nullopt);
    EXPECT_EQ(read(), (QStringList { QStringLiteral("item 1|none"), QStringLiteral("item 2|note 2") }))
        << "the unsaved change is seen";

    EXPECT_FALSE(
        context()
            .reader()
            .readValues(entity, Predicate::all(), { QStringLiteral("nothing") }, [](const QVariantList&) {})
            .ok());
}

// A pass over many rows' sort keys reads integers, flags and dates as the store holds
// them (a date as its milliseconds, a null as none), unsaved changes included; rows of
// equal keys in any order still come in the keys' order; a text is refused.
TEST_F(PartialFetchTest, NumbersAndDatesAreReadAsTheStoreHoldsThem)
{
    TestItem* added = context().create<TestItem>(QStringLiteral("item 3"));
    added->setCount(11);
    added->setDone(true);
    const EntityDescription& entity = TestItem::entityDescription();
    const auto read = [&](StoreReader::Ties ties) {
        std::vector<std::vector<std::optional<qint64>>> rows;
        const auto done = context().reader().readNumbers(entity, Predicate::all(),
            { QStringLiteral("count"), QStringLiteral("dueAt"), QStringLiteral("done") },
            { { QStringLiteral("count") } }, std::nullopt, 0, ties,
            [&rows](const std::vector<std::optional<qint64>>& row) { rows.push_back(row); });
        EXPECT_TRUE(done.ok()) << (done.ok() ? "" : done.error().message.toStdString());
        return rows;
    };
    const qint64 day = 24 * 3600 * 1000;
    const qint64 first = due.toMSecsSinceEpoch();
    using Row = std::vector<std::optional<qint64>>;
    EXPECT_EQ(read(StoreReader::Ties::asStored),
        (std::vector<Row> {
            { 10, first, 0 }, { 11, first + day, 0 }, { 11, std::nullopt, 1 }, { 12, first + 2 * day, 0 } }));
    std::vector<qint64> counts;
    for (const Row& row : read(StoreReader::Ties::anyOrder))
        counts.push_back(row[0].value_or(-1));
    EXPECT_EQ(counts, (std::vector<qint64> { 10, 11, 11, 12 }));

    for (const QString& name : { QStringLiteral("title"), QStringLiteral("nothing") }) {
        EXPECT_FALSE(context()
                         .reader()
                         .readNumbers(entity, Predicate::all(), { name }, {}, std::nullopt, 0,
                             StoreReader::Ties::asStored, [](const std::vector<std::optional<qint64>>&) {})
                         .ok())
            << name.toStdString();
    }
}

// A window of a long list read as values: in the order asked, equal keys in the order
// the rows were stored, from the offset and no further than the limit.
namespace {

struct ValueWindowCase
{
    const char* name;
    QList<SortDescriptor> order;
    std::optional<int> limit;
    int offset;
    QStringList titles;
};

class ValueWindowTest : public PartialFetchTest, public testing::WithParamInterface<ValueWindowCase>
{ };

} // namespace

TEST_P(ValueWindowTest, ReadsTheRowsOfTheWindowInTheOrderAsked)
{
    const ValueWindowCase& c = GetParam();
    // Counts 10, 11, 12 from the fixture; two more rows of count 11 stored after them.
    for (const char* title : { "item 3", "item 4" })
        context().create<TestItem>(QString::fromLatin1(title))->setCount(11);
    ASSERT_TRUE(context().save().ok());
    QStringList titles;
    const auto read = context().reader().readValues(TestItem::entityDescription(), Predicate::all(),
        { QStringLiteral("title") }, c.order, c.limit, c.offset,
        [&titles](const QVariantList& row) { titles.append(row.value(0).toString()); });
    ASSERT_TRUE(read.ok()) << c.name;
    EXPECT_EQ(titles, c.titles) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Windows, ValueWindowTest,
    testing::Values(ValueWindowCase { "the whole list, equal counts as stored",
                        { { QStringLiteral("count") } }, std::nullopt, 0,
                        { QStringLiteral("item 0"), QStringLiteral("item 1"), QStringLiteral("item 3"),
                            QStringLiteral("item 4"), QStringLiteral("item 2") } },
        ValueWindowCase { "descending, a window in the middle",
            { { QStringLiteral("count"), Qt::DescendingOrder } }, 2, 1,
            { QStringLiteral("item 1"), QStringLiteral("item 3") } },
        ValueWindowCase { "two keys, the window past the end",
            { { QStringLiteral("count") }, { QStringLiteral("title"), Qt::DescendingOrder } }, 10, 3,
            { QStringLiteral("item 1"), QStringLiteral("item 2") } },
        ValueWindowCase { "no order but a limit: as stored", {}, 2, 0,
            { QStringLiteral("item 0"), QStringLiteral("item 1") } }));

// A text compared whatever its case: a null value equals nothing, and the rows that
// do not match include it.
TEST_F(PartialFetchTest, ATextComparedIgnoringCaseMatchesEveryCaseAndNoNull)
{
    const QList<TestItem*> items = titlesOnly();
    ASSERT_EQ(items.size(), 3);
    items[0]->setNote(QStringLiteral("DONE"));
    items[1]->setNote(QStringLiteral("Done"));
    items[2]->setNote(std::nullopt);
    context().create<TestItem>(QStringLiteral("item 3"))->setNote(QStringLiteral("done."));
    const auto titles = [&](const Predicate& predicate) {
        QStringList found;
        const auto read = context().reader().readValues(TestItem::entityDescription(), predicate,
            { QStringLiteral("title") }, { { QStringLiteral("title") } }, std::nullopt, 0,
            [&found](const QVariantList& row) { found.append(row.value(0).toString()); });
        EXPECT_TRUE(read.ok());
        return found;
    };
    const Predicate done = Predicate::equalIgnoringCase(QStringLiteral("note"), QStringLiteral("done"));
    EXPECT_EQ(titles(done), (QStringList { QStringLiteral("item 0"), QStringLiteral("item 1") }));
    EXPECT_EQ(titles(!done), (QStringList { QStringLiteral("item 2"), QStringLiteral("item 3") }));
}

TEST_F(PartialFetchTest, AFieldThatIsNoAttributeIsRefused)
{
    for (const QString& name : { QStringLiteral("steps"), QStringLiteral("nothing") }) {
        FetchDescriptor<TestItem> descriptor;
        descriptor.propertiesToFetch = { name };
        EXPECT_FALSE(context().fetch(descriptor).ok()) << name.toStdString();
    }
}

// A partial row changed after its fetch shows and stores the change, the
// values left out included.
struct Change
{
    const char* name;
    void (*write)(TestItem&);
    const char* expected;
};

class PartialRowChangeTest : public PartialFetchTest, public testing::WithParamInterface<Change>
{ };

TEST_P(PartialRowChangeTest, IsShownAndStoredChanged)
{
    TestItem* item = titlesOnly().value(0);
    ASSERT_TRUE(item);
    GetParam().write(*item);
    const QString expected = QString::fromLatin1(GetParam().expected);
    EXPECT_EQ(valuesOf(*item), expected) << "before the save";
    ASSERT_TRUE(context().save().ok());
    EXPECT_EQ(valuesOf(*titlesOnly().value(0)), expected) << "fetched again";
    reopen();
    EXPECT_EQ(valuesOf(*titlesOnly().value(0)), expected) << "stored";
}

INSTANTIATE_TEST_SUITE_P(Writes, PartialRowChangeTest,
    testing::Values(
        Change { "AnAttributeFetched",
            [](TestItem& item) { item.setTitle(QStringLiteral("item 0, renamed")); },
            "item 0, renamed|10|note 0|2026-03-04T08:00:00Z|0|2026-03-04T08:00:00Z,2026-03-04T08:00:00Z|id" },
        Change { "AnAttributeLeftOut", [](TestItem& item) { item.setCount(99); },
            "item 0|99|note 0|2026-03-04T08:00:00Z|0|2026-03-04T08:00:00Z,2026-03-04T08:00:00Z|id" },
        Change { "AValueLeftOutCleared", [](TestItem& item) { item.setNote(std::nullopt); },
            "item 0|10|none|2026-03-04T08:00:00Z|0|2026-03-04T08:00:00Z,2026-03-04T08:00:00Z|id" },
        Change { "ADateLeftOutCleared", [](TestItem& item) { item.setDueAt(std::nullopt); },
            "item 0|10|note 0|none|0|2026-03-04T08:00:00Z,2026-03-04T08:00:00Z|id" },
        Change { "AValueLeftOutWrittenAsStored", [](TestItem& item) { item.setCount(10); },
            "item 0|10|note 0|2026-03-04T08:00:00Z|0|2026-03-04T08:00:00Z,2026-03-04T08:00:00Z|id" },
        Change { "AValueLeftOutWrittenByKey", [](TestItem& item) { item.setValueForKey(u"ratio", 2.5); },
            "item 0|10|note 0|2026-03-04T08:00:00Z|2.5|2026-03-04T08:00:00Z,2026-03-04T08:00:00Z|id" }),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(PartialFetchTest, ARolledBackWriteLeavesTheStoredValues)
{
    TestItem* item = titlesOnly().value(1);
    ASSERT_TRUE(item);
    item->setNote(QStringLiteral("dropped"));
    item->setCount(0);
    context().rollback();
    EXPECT_EQ(item->note(), QStringLiteral("note 1"));
    EXPECT_EQ(item->count(), 11);
}

TEST_F(PartialFetchTest, ARemovedPartialRowKeepsItsValuesWhenTheRemovalIsRolledBack)
{
    TestItem* item = titlesOnly().value(2);
    ASSERT_TRUE(item);
    context().remove(item);
    ASSERT_EQ(*context().fetchCount<TestItem>(), 2) << "the removal is flushed";
    context().rollback();
    EXPECT_EQ(valuesOf(*item),
        QStringLiteral(
            "item 2|12|note 2|2026-03-06T08:00:00Z|1|2026-03-04T08:00:00Z,2026-03-04T08:02:00Z|id"));
}

// Past the rows a screen shows, one row's read at a time turns into one read of the rest.
TEST_F(PartialFetchTest, ManyPartialRowsEachReadTheirOwnValues)
{
    constexpr int Many = 600;
    const QList<TestItem*> items = manyTitlesOnly(QStringLiteral("many %1"), Many);
    ASSERT_EQ(items.size(), Many);
    // A write among the reads: it must not take the others' values for its own.
    items[Many / 2]->setNote(QStringLiteral("written"));
    for (int i = 0; i < Many; ++i) {
        ASSERT_EQ(items[i]->count(), 1000 + i) << i;
        ASSERT_EQ(items[i]->note(), i == Many / 2 ? QStringLiteral("written") : QStringLiteral("previous"))
            << i;
    }
}

// A walk over many partial rows that looks at one attribute holds that one: the
// others are read when first used, and a write still keeps each row whole.
TEST_F(PartialFetchTest, AWalkOverOneAttributeLeavesTheOthersInTheStore)
{
    constexpr int Many = 600;
    const QList<TestItem*> items = manyTitlesOnly(QStringLiteral("walked %1"), Many);
    ASSERT_EQ(items.size(), Many);
    for (int i = 0; i < Many; ++i)
        ASSERT_EQ(items[i]->count(), 1000 + i) << i;

    writtenElsewhere(
        items.last()->title(), [](TestItem& item) { item.setNote(QStringLiteral("noted elsewhere")); });

    EXPECT_EQ(items.last()->note(), QStringLiteral("noted elsewhere"));
    items.last()->setTitle(QStringLiteral("walked, then written"));
    ASSERT_TRUE(context().save().ok());
    reopen();
    FetchDescriptor<TestItem> written;
    written.predicate = Predicate::equal(QStringLiteral("title"), QStringLiteral("walked, then written"));
    auto stored = context().fetch(written);
    ASSERT_TRUE(stored.ok() && stored->size() == 1);
    EXPECT_EQ(stored->first()->count(), 1000 + Many - 1);
    EXPECT_EQ(stored->first()->note(), QStringLiteral("noted elsewhere"));
}

// Many partial rows read a few at a time, as a list shown a screen at a time
// reads them, or all in one go, as a walk over the list does. A row the reads
// did not reach is seen with a change saved by another connection afterwards
// only while it is still left in the store.
struct ReadPace
{
    const char* name;
    int perPass; // rows read before the event loop turns
    bool laterChangeSeen;
};

class PartialRowsReadPaceTest : public PartialFetchTest, public testing::WithParamInterface<ReadPace>
{ };

TEST_P(PartialRowsReadPaceTest, ReadsTheRestTogetherOnlyInAWalk)
{
    constexpr int Many = 600;
    constexpr int Read = 400;
    const QList<TestItem*> items = manyTitlesOnly(QStringLiteral("paced %1"), Many);
    ASSERT_EQ(items.size(), Many);
    for (int i = 0; i < Read; ++i) {
        ASSERT_EQ(items[i]->count(), 1000 + i);
        if ((i + 1) % GetParam().perPass == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();

    writtenElsewhere(items.last()->title(), [](TestItem& item) { item.setCount(-1); });

    EXPECT_EQ(items.last()->count(), GetParam().laterChangeSeen ? -1 : 1000 + Many - 1);
}

INSTANTIATE_TEST_SUITE_P(Paces, PartialRowsReadPaceTest,
    testing::Values(ReadPace { "AScreenAtATime", 20, true }, ReadPace { "AWalkInOnePass", 400, false }),
    [](const testing::TestParamInfo<ReadPace>& info) { return std::string(info.param.name); });

} // namespace
