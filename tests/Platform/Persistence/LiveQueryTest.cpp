#include "StoreFixture.h"

#include "Veyrune/Platform/Persistence/LiveQuery.h"

#include <QSignalSpy>

namespace {

class LiveQueryTest : public StoreFixture
{
protected:
    QStringList titles(LiveQuery<TestItem>& query)
    {
        QStringList result;
        const auto& items = query.results();
        EXPECT_TRUE(items.ok());
        for (const TestItem* item : *items)
            result.append(item->title());
        return result;
    }

    FetchDescriptor<TestItem> openByTitle()
    {
        FetchDescriptor<TestItem> descriptor;
        descriptor.predicate = Predicate::equal(QStringLiteral("done"), false);
        descriptor.sortBy = { { QStringLiteral("title") } };
        return descriptor;
    }
};

TEST_F(LiveQueryTest, aSaveOfItsModelRefreshesIt)
{
    context().create<TestItem>(QStringLiteral("B"));
    ASSERT_TRUE(context().save().ok());
    LiveQuery<TestItem> query(context(), openByTitle());
    QSignalSpy changed(&query, &LiveQueryBase::changed);
    EXPECT_EQ(titles(query), QStringList { QStringLiteral("B") });

    context().create<TestItem>(QStringLiteral("A"));
    TestItem* finished = context().create<TestItem>(QStringLiteral("C"));
    finished->setDone(true);
    ASSERT_TRUE(context().save().ok());

    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(titles(query), (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
}

TEST_F(LiveQueryTest, savesOfOtherModelsLeaveItAloneUnlessItWatchesThem)
{
    context().create<TestItem>(QStringLiteral("A"));
    ASSERT_TRUE(context().save().ok());
    LiveQuery<TestItem> query(context());
    QSignalSpy changed(&query, &LiveQueryBase::changed);

    context().create<TestApp>(QStringLiteral("app"));
    ASSERT_TRUE(context().save().ok());
    EXPECT_EQ(changed.count(), 0) << "an unrelated model's save is none of its business";

    query.alsoWatch({ QStringLiteral("TestApp") });
    context().create<TestApp>(QStringLiteral("another"));
    ASSERT_TRUE(context().save().ok());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(LiveQueryTest, aRollbackDropsObjectsItHeld)
{
    LiveQuery<TestItem> query(context());
    context().create<TestItem>(QStringLiteral("unsaved"));
    EXPECT_EQ(titles(query), QStringList { QStringLiteral("unsaved") }) << "a fetch sees unsaved inserts";

    QSignalSpy changed(&query, &LiveQueryBase::changed);
    context().rollback();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(titles(query).isEmpty());
}

TEST_F(LiveQueryTest, aNewFilterAnnouncesAndApplies)
{
    context().create<TestItem>(QStringLiteral("A"))->setDone(true);
    context().create<TestItem>(QStringLiteral("B"));
    ASSERT_TRUE(context().save().ok());
    LiveQuery<TestItem> query(context());
    EXPECT_EQ(titles(query).size(), 2);

    QSignalSpy changed(&query, &LiveQueryBase::changed);
    query.setDescriptor(openByTitle());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(titles(query), QStringList { QStringLiteral("B") });
}

TEST_F(LiveQueryTest, readingTwiceWithoutASaveFetchesOnce)
{
    context().create<TestItem>(QStringLiteral("A"));
    ASSERT_TRUE(context().save().ok());
    LiveQuery<TestItem> query(context());
    const QList<TestItem*> first = *query.results();
    context().create<TestItem>(QStringLiteral("unsaved"));
    EXPECT_EQ(*query.results(), first) << "only a save or rollback refreshes the results";
}

} // namespace
