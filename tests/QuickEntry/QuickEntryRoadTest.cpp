#include "Support/NoSpecialDays.h"
#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiEnvironment.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickEntry/State/QuickEntryState.h"
#include "Veyrune/Scheduling/Preferences/SchedulingPreferencesView.h"
#include "Veyrune/Scheduling/Preferences/State/SchedulingPreferencesState.h"
#include "Veyrune/Scheduling/Preferences/UnavailableBlockCard.h"
#include "Veyrune/Sync/Domains/Task/TaskSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Theme/LTRTextField.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Against the local backend: a typed sentence's item reaches the server with
// one sync, and the blocks a user keeps in the Scheduling tab are that
// user's rows alone.
namespace {

QJsonArray rows(UiEnvironment& ui, const QString& table, const QString& column, const QUuid& id)
{
    const auto found = runToEnd(ui.backend().from(table).select(QStringLiteral("*")).eq(column, id).rows());
    EXPECT_TRUE(found.ok()) << table.toStdString();
    return found.ok() ? *found : QJsonArray {};
}

void settle(UiEnvironment& ui)
{
    QTest::qWait(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui.sync().isSyncing(); }, 20'000));
}

TEST(QuickEntryRoad, ATypedTaskReachesTheServer)
{
    UiEnvironment ui { QUrl(TestBackend::require().url) };
    ui.signInNewAccount();
    ui.registry().add(std::make_shared<TaskSyncDomain>());
    NoSpecialDays days;
    MainWindowState window { ui.env(), days, {} };
    QuickEntryState entry(
        [&window](const ScheduleIntent& intent) { return window.creation().createFromIntent(intent); });
    entry.setInputText(QStringLiteral("Buy milk tomorrow"));
    entry.submit();
    const QList<LocalTask*> tasks = ui.context().fetch<LocalTask>().value();
    ASSERT_EQ(tasks.size(), 1);
    settle(ui);
    runToEnd(ui.sync().sync(SyncService::Force::Yes));
    settle(ui);
    const QJsonArray stored = rows(ui, QStringLiteral("tasks"), QStringLiteral("id"), tasks[0]->localId());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].toObject().value(QStringLiteral("title")).toString(), u"Buy milk");
}

TEST(QuickEntryRoad, BlocksKeptInTheSchedulingTabAreTheirOwnersAlone)
{
    UiEnvironment a { QUrl(TestBackend::require().url) };
    const QUuid userA = a.signInNewAccount();
    {
        SchedulingPreferencesView tab(a.env());
        Ui::show(tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tab.state().blocks().isLoaded(); }, 20'000));
        Ui::click(tab, QStringLiteral("addBlock"));
        ASSERT_EQ(tab.cards().size(), 1);
        tab.cards()[0]->titleField()->setFocus();
        QTest::keyClicks(tab.cards()[0]->titleField(), QStringLiteral("Gym"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tab.state().blocks().isUpdating(); }, 20'000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return rows(a, QStringLiteral("unavailable_blocks"), QStringLiteral("user_id"), userA).size()
                    == 1;
            },
            20'000));
        EXPECT_EQ(rows(a, QStringLiteral("unavailable_blocks"), QStringLiteral("user_id"), userA)[0]
                      .toObject()
                      .value(QStringLiteral("label"))
                      .toString(),
            u"Gym")
            << "the last keystroke's list is the one kept";
    }

    // Another account on its own installation sees none of A's blocks, and its own edits leave A's rows
    // alone.
    UiEnvironment b { QUrl(TestBackend::require().url) };
    const QUuid userB = b.signInNewAccount();
    EXPECT_TRUE(rows(b, QStringLiteral("unavailable_blocks"), QStringLiteral("user_id"), userA).isEmpty());
    SchedulingPreferencesView tab(b.env());
    Ui::show(tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab.state().blocks().isLoaded(); }, 20'000));
    EXPECT_TRUE(tab.cards().isEmpty());
    Ui::click(tab, QStringLiteral("addBlock"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tab.state().blocks().isUpdating(); }, 20'000));
    // B's block is on the server, so B's write is done.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return rows(b, QStringLiteral("unavailable_blocks"), QStringLiteral("user_id"), userB).size()
                == 1;
        },
        20'000));
    EXPECT_EQ(rows(a, QStringLiteral("unavailable_blocks"), QStringLiteral("user_id"), userA).size(), 1);
}

} // namespace
