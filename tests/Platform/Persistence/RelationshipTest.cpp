#include "StoreFixture.h"

#include "Veyrune/Platform/Persistence/SqliteDatabase.h"

namespace {

class RelationshipTest : public StoreFixture
{
protected:
    // An item with two steps (one with an app of its own), an app, and a link row.
    void makeTree()
    {
        item = context().create<TestItem>(QStringLiteral("trip"));
        stepA = context().create<TestStep>(QUuid::createUuid(), QStringLiteral("pack"));
        stepB = context().create<TestStep>(QUuid::createUuid(), QStringLiteral("go"));
        auto* stepApp = context().create<TestApp>(QStringLiteral("maps"));
        stepA->setApps({ stepApp });
        auto* itemApp = context().create<TestApp>(QStringLiteral("editor"));
        item->setApps({ itemApp });
        item->setSteps({ stepA, stepB });
        context().create<TestLink>(item->localId(), QUuid::createUuid());
        ASSERT_TRUE(context().save().ok());
    }

    TestItem* item = nullptr;
    TestStep* stepA = nullptr;
    TestStep* stepB = nullptr;
};

TEST_F(RelationshipTest, SettingTheListSetsEachChildsParent)
{
    makeTree();
    EXPECT_EQ(stepA->item(), item);
    EXPECT_EQ(stepB->item(), item);

    reopen();
    const QList<TestItem*> items = all<TestItem>();
    ASSERT_EQ(items.size(), 1);
    const QList<TestStep*> steps = items[0]->steps();
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0]->title(), QStringLiteral("pack")) << "lists keep their order";
    EXPECT_EQ(steps[1]->title(), QStringLiteral("go"));
    EXPECT_EQ(steps[0]->item(), items[0]);
    EXPECT_EQ(steps[0]->apps().size(), 1);
}

// A list read back from the store comes in the order it was set, not in the
// order its rows were written, even when several members come in one read.
TEST_F(RelationshipTest, AReopenedListKeepsTheOrderItWasSetIn)
{
    makeTree();
    auto* stepC = context().create<TestStep>(QUuid::createUuid(), QStringLiteral("return"));
    item->setSteps({ stepB, stepC, stepA });
    ASSERT_TRUE(context().save().ok());

    reopen();
    QStringList titles;
    for (const TestStep* step : all<TestItem>()[0]->steps())
        titles.append(step->title());
    EXPECT_EQ(titles, QStringList({ "go", "return", "pack" }));
}

// A new child's link to its parent is written with the child's row when the
// parent has a row already, and afterwards when the parent is saved later in
// the same save.
TEST_F(RelationshipTest, ANewChildKeepsItsParentWhicheverRowIsWrittenFirst)
{
    auto* early = context().create<TestStep>(QUuid::createUuid(), QStringLiteral("early"));
    auto* item = context().create<TestItem>(QStringLiteral("trip"));
    early->setItem(item);
    ASSERT_TRUE(context().save().ok());
    auto* late = context().create<TestStep>(QUuid::createUuid(), QStringLiteral("late"));
    late->setItem(item);
    auto* orphan = context().create<TestStep>(QUuid::createUuid(), QStringLiteral("orphan"));
    ASSERT_TRUE(context().save().ok());
    (void)orphan;

    reopen();
    const QList<TestItem*> items = all<TestItem>();
    ASSERT_EQ(items.size(), 1);
    const QList<TestStep*> steps = items[0]->steps();
    ASSERT_EQ(steps.size(), 2);
    for (TestStep* step : all<TestStep>()) {
        SCOPED_TRACE(step->title().toStdString());
        EXPECT_EQ(step->item(), step->title() == QStringLiteral("orphan") ? nullptr : items[0]);
    }
}

// A save writes only the lists that changed: the others, of a stored row or
// of a new one that a fetch flushed before its next list came, stay as set,
// and a list changed again after such a flush keeps none of its old links.
TEST_F(RelationshipTest, ChangingOneListKeepsTheOthersOfTheRow)
{
    makeTree();
    auto* stepC = context().create<TestStep>(QUuid::createUuid(), QStringLiteral("return"));
    item->setSteps({ stepC });
    auto* fresh = context().create<TestItem>(QStringLiteral("fresh"));
    fresh->setApps({ context().create<TestApp>(QStringLiteral("notes")) });
    ASSERT_TRUE(context().fetch(FetchDescriptor<TestItem> {}).ok()) << "flushes fresh and its apps";
    fresh->setSteps({ context().create<TestStep>(QUuid::createUuid(), QStringLiteral("later")) });
    // Its apps were written by that flush: replacing them leaves no old link.
    fresh->setApps({ context().create<TestApp>(QStringLiteral("calendar")) });
    ASSERT_TRUE(context().save().ok());

    reopen();
    for (TestItem* stored : all<TestItem>()) {
        SCOPED_TRACE(stored->title().toStdString());
        const bool isTrip = stored->title() == QStringLiteral("trip");
        ASSERT_EQ(stored->steps().size(), 1);
        EXPECT_EQ(stored->steps()[0]->title(), isTrip ? QStringLiteral("return") : QStringLiteral("later"));
        ASSERT_EQ(stored->apps().size(), 1);
        EXPECT_EQ(stored->apps()[0]->name(), isTrip ? QStringLiteral("editor") : QStringLiteral("calendar"));
    }
}

TEST_F(RelationshipTest, MovingAChildTakesItOutOfItsOldParent)
{
    makeTree();
    auto* other = context().create<TestItem>(QStringLiteral("other"));
    stepA->setItem(other);
    EXPECT_EQ(item->steps(), QList<TestStep*> { stepB });
    EXPECT_EQ(other->steps(), QList<TestStep*> { stepA });
    ASSERT_TRUE(context().save().ok());

    reopen();
    FetchDescriptor<TestItem> byTitle;
    byTitle.predicate = Predicate::equal(QStringLiteral("title"), QStringLiteral("trip"));
    TestItem* trip = context().fetch(byTitle)->front();
    ASSERT_EQ(trip->steps().size(), 1);
    EXPECT_EQ(trip->steps()[0]->title(), QStringLiteral("go"));
}

TEST_F(RelationshipTest, DeletingTheParentCascadesThroughItsListsRecursively)
{
    makeTree();
    context().remove(item);
    ASSERT_TRUE(context().save().ok());

    EXPECT_EQ(*context().fetchCount<TestStep>(), 0);
    EXPECT_EQ(*context().fetchCount<TestApp>(), 0) << "the step's own app goes too";
    EXPECT_EQ(*context().fetchCount<TestLink>(), 1) << "rows that refer by id only stay";
    reopen();
    EXPECT_EQ(*context().fetchCount<TestStep>(), 0);
    EXPECT_EQ(*context().fetchCount<TestApp>(), 0);
}

TEST_F(RelationshipTest, DeletingAChildLeavesTheParentWithoutIt)
{
    makeTree();
    context().remove(stepA);
    EXPECT_EQ(item->steps(), QList<TestStep*> { stepB });
    ASSERT_TRUE(context().save().ok());

    reopen();
    ASSERT_EQ(all<TestItem>().size(), 1);
    const QList<TestStep*> steps = all<TestItem>()[0]->steps();
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps[0]->title(), QStringLiteral("go"));
}

TEST_F(RelationshipTest, DeletingAListMemberWithoutInverseTakesItOutOfTheList)
{
    makeTree();
    TestApp* app = item->apps().front();
    context().remove(app);
    EXPECT_TRUE(item->apps().isEmpty());
    ASSERT_TRUE(context().save().ok());
    reopen();
    EXPECT_TRUE(all<TestItem>()[0]->apps().isEmpty());
}

// Many items read from the store share one read of their lists; each still
// gets its own steps in order and none for an item without, and a step
// deleted and a list set once they were read show as done.
TEST_F(RelationshipTest, ListsOfManyStoredItemsReadTogetherStayTheirOwn)
{
    constexpr int Items = 100;
    for (int i = 0; i < Items; ++i) {
        auto* owner = context().create<TestItem>(QStringLiteral("item %1").arg(i, 3, 10, QLatin1Char('0')));
        QList<TestStep*> steps;
        for (int s = 0; s < i % 3; ++s)
            steps.append(
                context().create<TestStep>(QUuid::createUuid(), QStringLiteral("%1.%2").arg(i).arg(s)));
        owner->setSteps(steps);
    }
    ASSERT_TRUE(context().save().ok());

    reopen();
    const QList<TestItem*> items = all<TestItem>({ { QStringLiteral("title"), Qt::AscendingOrder } });
    ASSERT_EQ(items.size(), Items);
    FetchDescriptor<TestStep> deleted;
    deleted.predicate = Predicate::equal(QStringLiteral("title"), QStringLiteral("5.1"));
    context().remove(context().fetch(deleted).value().front());
    items[8]->setSteps({ context().create<TestStep>(QUuid::createUuid(), QStringLiteral("new")) });
    for (int i = 0; i < Items; ++i) {
        QStringList titles;
        for (const TestStep* step : items[i]->steps())
            titles.append(step->title());
        QStringList expected;
        for (int s = 0; s < i % 3; ++s)
            if (i != 5 || s != 1)
                expected.append(QStringLiteral("%1.%2").arg(i).arg(s));
        if (i == 8)
            expected = QStringList { QStringLiteral("new") };
        EXPECT_EQ(titles, expected) << "item " << i;
    }
}

// The lists read together are those of the items the context holds (a list's window), never
// every list the store keeps: a step of an item not held is no object yet, so the item read
// later shows the step as the store holds it then, changed by another program meanwhile.
TEST_F(RelationshipTest, ReadingTheListsOfHeldItemsTogetherReadsNoOtherItemsLists)
{
    constexpr int Items = 200;
    for (int i = 0; i < Items; ++i) {
        auto* owner = context().create<TestItem>(QStringLiteral("item %1").arg(i, 3, 10, QLatin1Char('0')));
        owner->setSteps(
            { context().create<TestStep>(QUuid::createUuid(), QStringLiteral("step %1").arg(i)) });
    }
    ASSERT_TRUE(context().save().ok());

    reopen();
    FetchDescriptor<TestItem> window;
    window.sortBy = { { QStringLiteral("title"), Qt::AscendingOrder } };
    window.fetchLimit = 40;
    const QList<TestItem*> shown = context().fetch(window).value();
    ASSERT_EQ(shown.size(), 40);
    for (int i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(shown[i]->steps().size(), 1);
        EXPECT_EQ(shown[i]->steps().front()->title(), QStringLiteral("step %1").arg(i));
    }

    {
        SqliteDatabase other;
        ASSERT_TRUE(other.open(storePath()).ok());
        ASSERT_TRUE(
            other.execute(QStringLiteral("UPDATE TestStep SET title = 'renamed' WHERE title = 'step 150'"))
                .ok());
    }
    FetchDescriptor<TestItem> later;
    later.predicate = Predicate::equal(QStringLiteral("title"), QStringLiteral("item 150"));
    const QList<TestItem*> found = context().fetch(later).value();
    ASSERT_EQ(found.size(), 1);
    ASSERT_EQ(found.front()->steps().size(), 1);
    EXPECT_EQ(found.front()->steps().front()->title(), u"renamed");
}

TEST_F(RelationshipTest, FilterByParent)
{
    makeTree();
    auto* loose = context().create<TestStep>(QUuid::createUuid(), QStringLiteral("loose"));
    Q_UNUSED(loose);
    FetchDescriptor<TestStep> ofItem;
    ofItem.predicate = Predicate::refersTo(QStringLiteral("item"), item);
    EXPECT_EQ(*context().fetchCount(ofItem), 2);
    FetchDescriptor<TestStep> orphans;
    orphans.predicate = Predicate::isNull(QStringLiteral("item"));
    EXPECT_EQ(*context().fetchCount(orphans), 1);
}

} // namespace
