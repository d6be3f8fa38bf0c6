#include "StoreFixture.h"

#include "Veyrune/Platform/Persistence/ModelHold.h"

#include <QCoreApplication>

// The objects a view's fetch makes are let go once nothing holds them, without
// ever giving two objects for one row to those who hold one, and without
// dropping a change.
namespace {

class ShownObjectsTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        auto* first = context().create<TestItem>(QStringLiteral("A"));
        first->setSteps({ context().create<TestStep>(QUuid::createUuid(), QStringLiteral("A's step")) });
        context().create<TestItem>(QStringLiteral("B"));
        context().create<TestItem>(QStringLiteral("C"));
        ASSERT_TRUE(context().save().ok());
        // A context that has made no object yet.
        reopen();
    }

    QList<TestItem*> shown()
    {
        FetchDescriptor<TestItem> page;
        page.sortBy = { SortDescriptor { QStringLiteral("title"), Qt::AscendingOrder } };
        auto fetched = context().fetchShown(page);
        EXPECT_TRUE(fetched.ok());
        return fetched.ok() ? *fetched : QList<TestItem*> {};
    }

    QStringList titles()
    {
        QStringList read;
        for (const TestItem* item :
            all<TestItem>({ SortDescriptor { QStringLiteral("title"), Qt::AscendingOrder } }))
            read.append(item->title());
        return read;
    }
};

TEST_F(ShownObjectsTest, AHeldObjectStaysTheRowsObjectAndTheOthersAreReadAgainFromTheStore)
{
    const QList<TestItem*> page = shown();
    ASSERT_EQ(page.size(), 3);
    TestItem* held = page[0];
    const ModelHold hold(held);
    ASSERT_EQ(context().objectCount(), 3);

    EXPECT_EQ(context().letGoOfUnheld(), 2) << "B and C are held by nobody";
    EXPECT_EQ(context().objectCount(), 1);
    // Another program writes the store: what a read after the letting go must see.
    writtenElsewhere(
        QStringLiteral("B"), [](TestItem& item) { item.setTitle(QStringLiteral("B, renamed elsewhere")); });
    writtenElsewhere(
        QStringLiteral("A"), [](TestItem& item) { item.setTitle(QStringLiteral("A, renamed elsewhere")); });

    const QList<TestItem*> again = all<TestItem>();
    ASSERT_EQ(again.size(), 3);
    EXPECT_EQ(std::count(again.begin(), again.end(), held), 1) << "the held row gives the held object";
    EXPECT_EQ(held->title(), QStringLiteral("A")) << "a held object keeps the values it was read with";
    EXPECT_TRUE(titles().contains(QStringLiteral("B, renamed elsewhere")))
        << "an object let go is read again as the store holds it";
}

TEST_F(ShownObjectsTest, TheEndOfTheTurnLetsGoOfWhatNothingHoldsAndKeepsWhatIsHeldObservedOrListed)
{
    QList<TestItem*> page = shown();
    ASSERT_EQ(page.size(), 3);
    // A's step is read through A's list: it stays while A does.
    ASSERT_EQ(page[0]->steps().size(), 1);
    TestStep* step = page[0]->steps().front();
    const ModelHold hold(page[0]);
    ObservationHandle watch = page[1]->observationRegistrar().observe(TestItem::Title, [](int, auto) {});
    QCoreApplication::processEvents();

    EXPECT_EQ(context().objectCount(), 3) << "A, its step and the observed B stay; C goes";
    EXPECT_EQ(step->title(), QStringLiteral("A's step"));
    const auto items = all<TestItem>();
    EXPECT_EQ(std::count(items.begin(), items.end(), page[1]), 1)
        << "the observed row gives the observed object";

    // Once nothing keeps B and its row has been handed out by a plain fetch, it stays for good.
    watch.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(context().letGoOfUnheld(), 0);
}

TEST_F(ShownObjectsTest, AChangedObjectIsNeverLetGoBeforeItsChangeIsSaved)
{
    context().setAutosaveEnabled(false);
    TestItem* changed = shown().value(1);
    ASSERT_NE(changed, nullptr);
    changed->setTitle(QStringLiteral("B, changed"));

    EXPECT_EQ(context().letGoOfUnheld(), 2) << "only the unchanged A and C go";
    const auto items = all<TestItem>();
    EXPECT_EQ(std::count(items.begin(), items.end(), changed), 1);
    EXPECT_TRUE(context().hasChanges());
    ASSERT_TRUE(context().save().ok());
    reopen();
    EXPECT_EQ(
        titles(), (QStringList { QStringLiteral("A"), QStringLiteral("B, changed"), QStringLiteral("C") }));
}

} // namespace
