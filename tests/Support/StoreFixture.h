#pragma once

#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

// A fresh store on disk with the app's schema, quiet logs and one pinned
// present, for rules that write the store.
class StoreFixture : public testing::Test
{
protected:
    inline static const QDateTime now { QDate(2026, 6, 10), QTime(10, 0), QTimeZone("Europe/Berlin") };

    void SetUp() override
    {
        Log::discard();
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")));
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        container = std::move(opened).value();
    }
    void TearDown() override { Log::setSink({}); }

    ModelContext& context() { return container->mainContext(); }

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
};
