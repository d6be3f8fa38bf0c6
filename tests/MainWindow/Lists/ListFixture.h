#pragma once

#include "MainWindow/ListItems.h"

#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

// A store for the sidebar's lists. Items are made one after the other, each
// changed a minute after the one before, so the main window's newest-first
// query order is the reverse of making.
class ListFixture : public testing::Test
{
protected:
    ListFixture()
    {
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("default.store")));
        EXPECT_TRUE(opened.ok());
        container = std::move(opened).value();
    }

    ModelContext& context() { return container->mainContext(); }

    template <typename Item>
    Item* make(const QString& title)
    {
        Item* made = makeListItem<Item>(context(), title, at(2026, 3, 2, 12));
        made->setUpdatedAt(base.addSecs(60 * made_++));
        return made;
    }

    // What the main window's query of a kind hands the lists: the items not
    // deleted, newest change first.
    template <typename Item>
    QList<Item*> all()
    {
        FetchDescriptor<Item> newestFirst;
        newestFirst.predicate = Predicate::isNull(QStringLiteral("deletedAt"));
        newestFirst.sortBy = { { QStringLiteral("updatedAt"), Qt::DescendingOrder } };
        return context().fetch(newestFirst).value();
    }

    template <typename Item>
    static QStringList titles(const QList<Item*>& items)
    {
        QStringList list;
        for (const Item* item : items)
            list.append(item->title());
        return list;
    }

    static QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
    }

    const QDateTime base = at(2026, 3, 2, 8);
    int made_ = 0;
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
};
