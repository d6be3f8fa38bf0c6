#include "StoreFixture.h"

// Saves that mix deletes, inserts, flushes, failures and rollbacks: nothing
// the user did is lost, nothing undone comes back, one object per row.
namespace {

class SaveIntegrityTest : public StoreFixture
{
protected:
    QStringList storedTitles()
    {
        QStringList titles;
        for (TestItem* item : all<TestItem>({ { QStringLiteral("title"), Qt::AscendingOrder } }))
            titles.append(item->title());
        return titles;
    }

    // Forty saved items, "item 00" … "item 39".
    QList<TestItem*> savedItems()
    {
        QList<TestItem*> items;
        for (int i = 0; i < 40; ++i)
            items.append(
                context().create<TestItem>(QStringLiteral("item %1").arg(i, 2, 10, QLatin1Char('0'))));
        EXPECT_TRUE(context().save().ok());
        return items;
    }
};

TEST_F(SaveIntegrityTest, ARowDeletedAndMadeAgainUnderItsUniqueValueInOneSaveIsTheNewOne)
{
    auto* old = context().create<TestItem>(QStringLiteral("old"));
    const QUuid id = old->localId();
    ASSERT_TRUE(context().save().ok());

    context().remove(old);
    auto* replacement = context().create<TestItem>(QStringLiteral("new"));
    replacement->setLocalId(id);
    ASSERT_TRUE(context().save().ok());

    auto found = context().fetchUnique<TestItem>(id);
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(*found, replacement);
    reopen();
    EXPECT_EQ(storedTitles(), QStringList { QStringLiteral("new") });
}

TEST_F(SaveIntegrityTest, AnInsertFlushedAndRemovedBeforeARollbackStaysGone)
{
    auto* first = context().create<TestItem>(QStringLiteral("first"));
    ASSERT_EQ(*context().fetchCount<TestItem>(), 1); // flushed into the open transaction
    context().remove(first);
    context().rollback();
    EXPECT_FALSE(first->isInserted());

    context().create<TestItem>(QStringLiteral("second")); // may take the freed row id
    ASSERT_TRUE(context().save().ok());
    first->setTitle(QStringLiteral("written through the dropped object"));
    ASSERT_TRUE(context().save().ok());

    reopen();
    EXPECT_EQ(storedTitles(), QStringList { QStringLiteral("second") });
}

TEST_F(SaveIntegrityTest, AFailedFlushKeepsEveryPendingEditForARetry)
{
    const QList<TestItem*> items = savedItems();
    for (int i = 1; i < items.size(); ++i)
        items[i]->setTitle(QStringLiteral("edited %1").arg(i, 2, 10, QLatin1Char('0')));
    const QUuid ownId = items[20]->localId();
    items[20]->setLocalId(items[0]->localId()); // two rows cannot share a unique value

    ASSERT_FALSE(context().fetchCount<TestItem>().ok());
    items[20]->setLocalId(ownId);
    ASSERT_TRUE(context().save().ok());

    reopen();
    const QStringList titles = storedTitles();
    ASSERT_EQ(titles.size(), 40);
    for (int i = 1; i < 40; ++i)
        EXPECT_EQ(titles[i - 1], QStringLiteral("edited %1").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(titles.last(), QStringLiteral("item 00"));
}

TEST_F(SaveIntegrityTest, AFailedFlushIsNeverCommittedHalfWay)
{
    const QList<TestItem*> items = savedItems();
    for (TestItem* item : items)
        item->setDone(true);
    items[20]->setLocalId(items[0]->localId());

    ASSERT_FALSE(context().fetchCount<TestItem>().ok());
    EXPECT_FALSE(context().save().ok()) << "the clash is still there";

    reopen();
    FetchDescriptor<TestItem> done;
    done.predicate = Predicate::equal(QStringLiteral("done"), true);
    EXPECT_EQ(*context().fetchCount(done), 0);
}

TEST_F(SaveIntegrityTest, AMergedObjectIsTheStoredRowsObject)
{
    auto* original = context().create<TestItem>(QStringLiteral("original"));
    original->setCount(7);
    ASSERT_TRUE(context().save().ok());
    int titleNotices = 0;
    ObservationHandle watch = original->observationRegistrar().observe(
        TestItem::Title, [&](int, ObservationRegistrar::Phase phase) {
            titleNotices += phase == ObservationRegistrar::Phase::DidSet;
        });

    auto* duplicate = context().create<TestItem>(QStringLiteral("from the server"));
    duplicate->setLocalId(original->localId());
    ASSERT_TRUE(context().save().ok());

    EXPECT_EQ(all<TestItem>(), QList<TestItem*> { original });
    EXPECT_EQ(original->title(), QStringLiteral("from the server"));
    EXPECT_EQ(original->count(), 7) << "a default the caller never set does not replace a stored value";
    EXPECT_EQ(duplicate->persistentModelID(), original->persistentModelID());
    EXPECT_EQ(titleNotices, 1);

    duplicate->setTitle(QStringLiteral("edited through the new object"));
    EXPECT_EQ(titleNotices, 2) << "readers of the row hear writes through either object";
    ASSERT_TRUE(context().save().ok());
    reopen();
    ASSERT_EQ(all<TestItem>().size(), 1);
    EXPECT_EQ(all<TestItem>()[0]->title(), QStringLiteral("edited through the new object"));
    EXPECT_EQ(all<TestItem>()[0]->count(), 7);
}

TEST_F(SaveIntegrityTest, TwoNewObjectsWithOneUniqueValueMakeOneRow)
{
    auto* first = context().create<TestLink>(QUuid(), QUuid());
    auto* second = context().create<TestLink>(QUuid(), QUuid());
    second->setValueForKey(u"createdAt", Clock::now());
    ASSERT_TRUE(context().save().ok());
    EXPECT_EQ(all<TestLink>(), QList<TestLink*> { first });
    EXPECT_EQ(first->valueForKey(u"createdAt").toDateTime(), Clock::now()) << "the later object's values win";
}

TEST_F(SaveIntegrityTest, AMergeHandsTheGivenChildrenToTheStoredParent)
{
    auto* item = context().create<TestItem>(QStringLiteral("trip"));
    auto* kept = context().create<TestStep>(QUuid::createUuid(), QStringLiteral("old step"));
    item->setSteps({ kept });
    ASSERT_TRUE(context().save().ok());

    auto* duplicate = context().create<TestItem>(QStringLiteral("trip again"));
    duplicate->setLocalId(item->localId());
    auto* given = context().create<TestStep>(QUuid::createUuid(), QStringLiteral("new step"));
    duplicate->setSteps({ given });
    ASSERT_TRUE(context().save().ok());

    EXPECT_EQ(item->steps(), QList<TestStep*> { given });
    EXPECT_EQ(given->item(), item);
    EXPECT_EQ(kept->item(), nullptr) << "the step the list no longer holds has no parent";

    context().remove(item);
    ASSERT_TRUE(context().save().ok());
    reopen();
    const QList<TestStep*> steps = all<TestStep>();
    ASSERT_EQ(steps.size(), 1) << "the cascade took the parent's own list, no more";
    EXPECT_EQ(steps[0]->title(), QStringLiteral("old step"));
    EXPECT_EQ(steps[0]->item(), nullptr);
}

TEST_F(SaveIntegrityTest, ARolledBackMergeLeavesTheStoredRowAlone)
{
    auto* original = context().create<TestItem>(QStringLiteral("original"));
    ASSERT_TRUE(context().save().ok());
    auto* duplicate = context().create<TestItem>(QStringLiteral("duplicate"));
    duplicate->setLocalId(original->localId());
    ASSERT_EQ(*context().fetchCount<TestItem>(), 1); // the merge happens here
    context().rollback();

    EXPECT_EQ(original->title(), QStringLiteral("original"));
    EXPECT_FALSE(duplicate->isInserted());
    duplicate->setTitle(QStringLiteral("late write"));
    EXPECT_EQ(original->title(), QStringLiteral("original"));
    EXPECT_FALSE(context().hasChanges());
}

} // namespace

namespace {

// An update writes the attributes it changed; the rest of the row stays as
// stored, also when the same row changes again before the save.
TEST_F(SaveIntegrityTest, AnUpdateOfSomeAttributesKeepsTheOthers)
{
    auto* item = context().create<TestItem>(QStringLiteral("kept"));
    item->setCount(7);
    item->setNote(QStringLiteral("note"));
    ASSERT_TRUE(context().save().ok());

    item->setDone(true);
    ASSERT_EQ(*context().fetchCount<TestItem>(), 1); // flushed with its one column
    item->setCount(8);
    ASSERT_TRUE(context().save().ok());
    reopen();
    TestItem* stored = all<TestItem>().value(0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->title(), QStringLiteral("kept"));
    EXPECT_EQ(stored->count(), 8);
    EXPECT_TRUE(stored->done());
    EXPECT_EQ(stored->note(), QStringLiteral("note"));

    stored->setTitle(QStringLiteral("renamed"));
    stored->setSize(3);
    stored->setRatio(0.5);
    stored->setDone(false);
    stored->setNote(std::nullopt);
    stored->setDueAt(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC));
    stored->setPending(true);
    ASSERT_TRUE(context().save().ok());
    reopen();
    stored = all<TestItem>().value(0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->title(), QStringLiteral("renamed"));
    EXPECT_EQ(stored->count(), 8);
    EXPECT_EQ(stored->size(), 3);
    EXPECT_FALSE(stored->note());
    EXPECT_TRUE(stored->pending());
}

} // namespace
