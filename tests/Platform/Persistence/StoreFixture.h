#pragma once

#include "TestModels.h"

#include "Veyrune/Platform/Foundation/Clock.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

// A store file in a temporary folder that a test can open, close and reopen.
class StoreFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setNow(QDateTime(QDate(2026, 3, 1), QTime(9, 30, 0, 250), Qt::UTC));
        reopen();
    }
    void TearDown() override
    {
        container.reset();
        Clock::reset();
    }

    QString storePath() const { return dir.filePath(QStringLiteral("test.store")); }

    void reopen()
    {
        container.reset();
        auto opened = ModelContainer::open(testSchema(), storePath());
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        container = std::move(opened).value();
    }

    ModelContext& context() { return container->mainContext(); }

    template <typename T>
    QList<T*> all(const QList<SortDescriptor>& sortBy = {})
    {
        FetchDescriptor<T> descriptor;
        descriptor.sortBy = sortBy;
        auto fetched = context().fetch(descriptor);
        EXPECT_TRUE(fetched.ok()) << (fetched.ok() ? "" : fetched.error().message.toStdString());
        return fetched.ok() ? *fetched : QList<T*> {};
    }

    // The item of that title written and saved by another connection to the store.
    void writtenElsewhere(const QString& title, const std::function<void(TestItem&)>& write)
    {
        auto second = ModelContainer::open(testSchema(), storePath());
        ASSERT_TRUE(second.ok()) << second.error().message.toStdString();
        FetchDescriptor<TestItem> named;
        named.predicate = Predicate::equal(QStringLiteral("title"), title);
        auto found = (*second)->mainContext().fetch(named);
        ASSERT_TRUE(found.ok() && found->size() == 1);
        write(*found->first());
        ASSERT_TRUE((*second)->mainContext().save().ok());
    }

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
};
