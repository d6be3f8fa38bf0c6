#include "StoreFixture.h"

#include <algorithm>

// The context's journal of written objects, read by views made from many
// objects to catch up with the few written since they were made.
namespace {

class WriteJournalTest : public StoreFixture
{
protected:
    // The items written since `position`, each once, in the order of their first write.
    std::vector<const PersistentModel*> writtenItems(qint64 position)
    {
        const auto written = context().writtenSince(TestItem::entityDescription(), position);
        EXPECT_TRUE(written.has_value());
        std::vector<const PersistentModel*> once;
        for (const PersistentModel* object : written.value_or(std::vector<const PersistentModel*> {}))
            if (std::find(once.begin(), once.end(), object) == once.end())
                once.push_back(object);
        return once;
    }

    TestItem* savedItem(const QString& title)
    {
        auto* item = context().create<TestItem>(title);
        EXPECT_TRUE(context().save().ok());
        return item;
    }
};

TEST_F(WriteJournalTest, ValuesAndListsWrittenSinceAPositionNameTheirObjects)
{
    TestItem* first = savedItem(QStringLiteral("First"));
    TestItem* second = savedItem(QStringLiteral("Second"));
    auto* step = context().create<TestStep>(QUuid::createUuid(), QStringLiteral("Step"));
    const qint64 position = context().writePosition();
    EXPECT_TRUE(writtenItems(position).empty());

    second->setCount(2);
    second->setTitle(QStringLiteral("Second again"));
    // A step that takes an item as its parent changes the item's list of steps.
    step->setItem(first);
    EXPECT_EQ(writtenItems(position), (std::vector<const PersistentModel*> { second, first }));
    // The step's own writes are the step model's, not the items'.
    const auto steps = context().writtenSince(TestStep::entityDescription(), position);
    ASSERT_TRUE(steps.has_value());
    EXPECT_FALSE(steps->empty());
    // Writing the value an object holds is still a write: observers hear of it too.
    const qint64 later = context().writePosition();
    first->setTitle(QStringLiteral("First"));
    EXPECT_EQ(writtenItems(later), (std::vector<const PersistentModel*> { first }));
}

// An object that comes into the context or leaves it is written too: whoever
// follows the writes (the reminders armed from the store) hears of both.
TEST_F(WriteJournalTest, InsertedAndRemovedObjectsAreWritten)
{
    savedItem(QStringLiteral("Kept"));
    TestItem* removed = savedItem(QStringLiteral("Removed"));
    const qint64 position = context().writePosition();
    auto* made = context().create<TestItem>(QStringLiteral("Made"));
    context().remove(removed);
    EXPECT_EQ(writtenItems(position), (std::vector<const PersistentModel*> { made, removed }));
    ASSERT_TRUE(context().save().ok());
    EXPECT_EQ(writtenItems(position), (std::vector<const PersistentModel*> { made, removed }))
        << "still known once saved";
}

// Writes to one object in a row are noted once, but a write after anyone
// asked is noted again, so that the one who asked hears of it.
TEST_F(WriteJournalTest, AnObjectWrittenAgainAfterAQuestionIsWrittenSinceIt)
{
    TestItem* item = savedItem(QStringLiteral("Item"));
    item->setCount(10);
    const qint64 afterAWrite = context().writePosition();
    item->setCount(11);
    EXPECT_EQ(writtenItems(afterAWrite), (std::vector<const PersistentModel*> { item }));
    for (int round = 0; round < 3; ++round) {
        const qint64 position = context().writePosition();
        item->setCount(round);
        item->setSize(round);
        EXPECT_EQ(writtenItems(position), (std::vector<const PersistentModel*> { item })) << round;
    }
}

TEST_F(WriteJournalTest, WhatCameBeforeARollbackOrTooManyWritesIsNoLongerKnown)
{
    TestItem* item = savedItem(QStringLiteral("Item"));
    TestItem* other = savedItem(QStringLiteral("Other"));
    const struct
    {
        const char* name;
        std::function<void()> writes;
    } cases[] = {
        { "a rollback puts back saved values",
            [&] {
                item->setCount(7);
                context().rollback();
            } },
        { "a rollback with nothing written since", [&] { context().rollback(); } },
        { "more writes than the journal keeps",
            [&] {
                for (int i = 0; i < 5000; ++i)
                    (i % 2 ? item : other)->setCount(i);
            } },
    };
    for (const auto& c : cases) {
        const qint64 position = context().writePosition();
        c.writes();
        EXPECT_FALSE(context().writtenSince(TestItem::entityDescription(), position).has_value()) << c.name;
        // From where the writes stand now on, the journal knows again.
        const qint64 now = context().writePosition();
        item->setCount(1);
        EXPECT_EQ(writtenItems(now), (std::vector<const PersistentModel*> { item })) << c.name;
        ASSERT_TRUE(context().save().ok());
    }
}

} // namespace
