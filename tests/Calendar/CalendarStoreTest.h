#pragma once

#include "CalendarTestSupport.h"

#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A calendar test over a store of its own, filled by `fill` and saved, on 1 March 2026 at 18:00.
class CalendarStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setNow(CalendarTest::at(2026, 3, 1, 18, 0));
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")));
        ASSERT_TRUE(opened.ok());
        container = std::move(opened).value();
        fill();
        ASSERT_TRUE(context().save().ok());
    }
    void TearDown() override { Clock::reset(); }

    virtual void fill() = 0;

    ModelContext& context() { return container->mainContext(); }

    template <typename T, typename... Args>
    T* make(Args&&... args)
    {
        return context().create<T>(QUuid::createUuid(), std::forward<Args>(args)...);
    }

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
};
