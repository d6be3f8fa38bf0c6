#include "Support/NoSpecialDays.h"
#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickCreate/State/QuickCreateState.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemSyncDomain.h"
#include "Veyrune/Sync/Domains/Odyssey/OdysseySyncDomain.h"
#include "Veyrune/Sync/Domains/Task/TaskSyncDomain.h"
#include "Veyrune/Sync/Domains/TimeBlock/TimeBlockSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

// Against the local backend: what each creation path stores reaches the
// server with one sync, and a deleted odyssey's items arrive unlinked.
namespace {

class QuickCreateRoad : public testing::Test
{
protected:
    QuickCreateRoad()
    {
        ui.signInNewAccount();
        ui.registry().add(std::make_shared<OdysseySyncDomain>());
        ui.registry().add(std::make_shared<TaskSyncDomain>());
        ui.registry().add(std::make_shared<EventSyncDomain>());
        ui.registry().add(std::make_shared<TimeBlockSyncDomain>());
    }

    // The window's own unforced sync may be under way; the forced one follows it.
    void syncOnce()
    {
        settle();
        runToEnd(ui.sync().sync(SyncService::Force::Yes));
        settle();
    }

    void settle()
    {
        QTest::qWait(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ui.sync().isSyncing(); }, 20'000));
    }

    ~QuickCreateRoad() override { settle(); }

    QJsonArray serverRows(const QString& table, const QString& column, const QUuid& id)
    {
        const auto rows
            = runToEnd(ui.backend().from(table).select(QStringLiteral("*")).eq(column, id).rows());
        EXPECT_TRUE(rows.ok()) << table.toStdString();
        return rows.ok() ? *rows : QJsonArray {};
    }

    QUuid idOfTitled(const QString& title)
    {
        const QList<LocalTask*> tasks = ui.context().fetch<LocalTask>().value();
        for (LocalTask* task : tasks) {
            if (task->title() == title)
                return task->localId();
        }
        return {};
    }

    UiEnvironment ui { QUrl(TestBackend::require().url) };
    NoSpecialDays days;
    MainWindowState window { ui.env(), days, {} };
};

TEST_F(QuickCreateRoad, AnItemFromEachPathReachesTheServerWithOneSync)
{
    QuickCreateState quick(ui.context(), Clock::now().addDays(1));
    quick.setTitle(QStringLiteral("Essay"));
    quick.chooseDuration(2, QStringLiteral("hours"));
    quick.chooseBlockCount(2);
    const Result<QUuid> essay = quick.create();
    ASSERT_TRUE(essay.ok());

    ScheduleIntent sentence(QStringLiteral("Team lunch"), QStringLiteral("team lunch tomorrow"));
    sentence.entityType = ItemKind::event;
    sentence.startDate = Clock::now().addDays(1);
    ASSERT_TRUE(window.creation().createFromIntent(sentence).ok());

    window.creation().presentSheet(ItemKind::task);
    window.creation().entry().title = QStringLiteral("From the sheet");
    ASSERT_TRUE(window.creation().saveSheet().ok());
    const QUuid sheetTask = idOfTitled(QStringLiteral("From the sheet"));

    syncOnce();
    EXPECT_EQ(serverRows(QStringLiteral("tasks"), QStringLiteral("id"), *essay).size(), 1);
    EXPECT_EQ(serverRows(QStringLiteral("time_blocks"), QStringLiteral("entity_id"), *essay).size(), 2);
    EXPECT_EQ(serverRows(QStringLiteral("tasks"), QStringLiteral("id"), sheetTask).size(), 1);
    const auto events = runToEnd(ui.backend()
                                     .from(QStringLiteral("events"))
                                     .select(QStringLiteral("*"))
                                     .eq(QStringLiteral("title"), QStringLiteral("Team lunch"))
                                     .rows());
    ASSERT_TRUE(events.ok());
    EXPECT_EQ(events->size(), 1);
}

// The odyssey's deletion reaches the server; its item stays there, and the
// unlinked item is pushed and no longer pending.
TEST_F(QuickCreateRoad, ADeletedOdysseyLeavesItsItemsInPlace)
{
    window.creation().presentSheet(ItemKind::odyssey);
    window.creation().entry().title = QStringLiteral("Walk the coast");
    ASSERT_TRUE(window.creation().saveSheet().ok());
    const QUuid odysseyId = *window.selection(ItemKind::odyssey);
    auto* task
        = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Book hostels"), std::nullopt);
    task->setOdysseyId(odysseyId);
    task->setOdysseyOrder(1);
    task->setPending(true);
    ASSERT_TRUE(ui.context().save().ok());
    syncOnce();
    ASSERT_EQ(serverRows(QStringLiteral("odysseys"), QStringLiteral("id"), odysseyId).size(), 1);

    window.deletions().requestDelete(ItemKind::odyssey, odysseyId);
    window.deletions().answerConfirmation(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QJsonArray rows = serverRows(QStringLiteral("odysseys"), QStringLiteral("id"), odysseyId);
            return rows.isEmpty() || !rows.first().toObject().value(QStringLiteral("deleted_at")).isNull();
        },
        10'000));
    syncOnce();
    const QJsonArray tasks = serverRows(QStringLiteral("tasks"), QStringLiteral("id"), task->localId());
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_TRUE(tasks.first().toObject().value(QStringLiteral("deleted_at")).isNull());
    EXPECT_FALSE(task->odysseyId());
    EXPECT_FALSE(task->pending()) << "the unlinked item went out with the sync";
}

} // namespace
