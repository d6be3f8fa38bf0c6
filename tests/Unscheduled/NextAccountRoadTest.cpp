#include "Shell/ShellInstallation.h"
#include "Sync/SyncTestSupport.h"

#include "Support/QtPrinters.h"
#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/App/RootGate.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Preferences/PreferencesWindow.h"
#include "Veyrune/QuickEntry/NaturalLanguageInputPanel.h"
#include "Veyrune/Scheduling/Preferences/SchedulingPreferencesView.h"
#include "Veyrune/Scheduling/Preferences/State/SchedulingPreferencesState.h"
#include "Veyrune/Scheduling/Preferences/UnavailableBlockCard.h"
#include "Veyrune/Shell/MainWindow.h"
#include "Veyrune/Shell/VeyruneApp.h"
#include "Veyrune/Sync/Domains/Task/TaskSyncDomain.h"
#include "Veyrune/Sync/Domains/UnavailableBlock/UnavailableBlockCalls.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Theme/LTRTextField.h"
#include "Veyrune/Unscheduled/State/UnscheduledListModel.h"
#include "Veyrune/Unscheduled/State/UnscheduledPanelState.h"
#include "Veyrune/Unscheduled/UnscheduledItemsPanel.h"
#include "Veyrune/Unscheduled/UnscheduledListView.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

// The whole program on one computer against the local backend: one user
// plans, signs out, and another signs in. The next user meets none of the
// first user's scheduling settings, blocks, typed items, unscheduled list or
// undo, and does meet their own; the first user's rows on the server stay.
namespace {

class NextAccountRoadTest : public testing::Test
{
protected:
    void signIn(const TestAccount& account)
    {
        ASSERT_TRUE(computer.signInThroughTheWindow(account.email, account.password));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                SyncService* sync = program().gate().syncService();
                return sync && sync->isInitialSyncComplete() && !sync->isSyncing();
            },
            20'000));
        program().contentView()->state().setCurrentSidebarView(SidebarViewType::calendar);
        Ui::settle();
    }

    VeyruneApp& program() { return computer.program(); }

    SchedulingPreferencesView& openSchedulingTab()
    {
        program().commands().preferences.trigger();
        auto* window = program().mainWindow()->findChild<PreferencesWindow*>();
        EXPECT_TRUE(window);
        window->showTab(QStringLiteral("Scheduling"));
        auto* tab = qobject_cast<SchedulingPreferencesView*>(window->page());
        EXPECT_TRUE(tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return tab->state().blocks().isLoaded(); }, 20'000));
        return *tab;
    }

    static QStringList cardTitles(SchedulingPreferencesView& tab)
    {
        QStringList titles;
        for (UnavailableBlockCard* card : tab.cards())
            titles.append(card->titleField()->text());
        return titles;
    }

    UnscheduledItemsPanel& unscheduledPanel()
    {
        auto* panel = program().mainWindow()->findChild<UnscheduledItemsPanel*>();
        EXPECT_TRUE(panel);
        panel->state().refresh();
        return *panel;
    }

    static QStringList rowTitles(UnscheduledItemsPanel& panel)
    {
        QStringList titles;
        const UnscheduledListModel& rows = panel.list().rows();
        for (int at = 0; at < rows.rowCount(); ++at)
            titles.append(rows.index(at).data().toString());
        return titles;
    }

    NaturalLanguageInputPanel* openQuickEntry()
    {
        ContentView& content = *program().contentView();
        QTest::mouseClick(Ui::find<QPushButton>(content, QStringLiteral("quickEntryButton")), Qt::LeftButton);
        Ui::settle();
        return content.findChild<NaturalLanguageInputPanel*>();
    }

    QStringList storedTaskTitles()
    {
        QStringList titles;
        const Result<QList<LocalTask*>> tasks = computer.context().fetch<LocalTask>();
        EXPECT_TRUE(tasks.ok());
        if (tasks)
            for (LocalTask* task : *tasks)
                titles.append(task->title());
        titles.sort();
        return titles;
    }

    std::optional<QStringList> serverBlockLabels(BackendClient& client)
    {
        const auto blocks = runToEnd(UnavailableBlockCalls(client).fetchUnavailableBlocks());
        if (!blocks)
            return std::nullopt;
        QStringList labels;
        for (const RemoteUnavailableBlock& block : *blocks) {
            if (!block.deletedAt)
                labels.append(block.label);
        }
        return labels;
    }

    // What user A leaves on the computer: scheduling settings, a block, an
    // item typed in Quick Entry, an unscheduled one auto-scheduled (so Undo
    // is offered), and a sentence half typed.
    void planAsA()
    {
        SchedulingPreferencesView& tab = openSchedulingTab();
        tab.state().setWakeTime(QTime(6, 15));
        tab.state().setBedTime(QTime(23, 45));
        tab.state().setUse24HourFormat(true);
        tab.state().setAutoDetectTimeZone(false);
        tab.state().setTimeZoneId(QStringLiteral("Asia/Tokyo"));
        Ui::click(tab, QStringLiteral("addBlock"));
        ASSERT_EQ(tab.cards().size(), 1);
        tab.cards()[0]->titleField()->setFocus();
        QTest::keyClicks(tab.cards()[0]->titleField(), QStringLiteral("Gym"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return serverBlockLabels(computer.backend()) == QStringList { "Gym" }; }, 20'000));

        NaturalLanguageInputPanel* entry = openQuickEntry();
        ASSERT_TRUE(entry);
        QTest::keyClicks(entry->field(), QStringLiteral("Buy milk tomorrow"));
        QTest::mouseClick(
            Ui::find<QPushButton>(*entry, QStringLiteral("createFromSentence")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return storedTaskTitles() == QStringList { "Buy milk" }; }, 5'000));

        computer.context().create<LocalTask>(
            QUuid::createUuid(), QStringLiteral("Write the report"), std::nullopt);
        ASSERT_TRUE(computer.context().save().ok());
        UnscheduledItemsPanel& panel = unscheduledPanel();
        ASSERT_EQ(rowTitles(panel), QStringList { "Write the report" });
        Ui::click(panel, QStringLiteral("autoScheduleAll"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.state().canUndo(); }, 5'000));
        // A task made while the panel shows Undo, to see the list is the next user's and not a leftover.
        computer.context().create<LocalTask>(
            QUuid::createUuid(), QStringLiteral("Call the bank"), std::nullopt);
        ASSERT_TRUE(computer.context().save().ok());

        entry = openQuickEntry();
        ASSERT_TRUE(entry);
        QTest::keyClicks(entry->field(), QStringLiteral("Dinner with Sam on"));
    }

    TestAccount accountA = TestAccount::create();
    TestAccount accountB = TestAccount::create();
    ShellInstallation computer { QUrl(TestBackend::require().url), std::make_shared<MemorySessionStore>() };
};

TEST_F(NextAccountRoadTest, TheNextUserMeetsOnlyTheirOwnPlanning)
{
    // B planned on another computer before: an unscheduled task and a block.
    TestDevice otherComputer;
    otherComputer.registry().add(std::make_shared<TaskSyncDomain>());
    otherComputer.signIn(accountB);
    otherComputer.context().create<LocalTask>(
        QUuid::createUuid(), QStringLiteral("Renew passport"), std::nullopt);
    ASSERT_TRUE(otherComputer.context().save().ok());
    runToEnd(otherComputer.service().sync(SyncService::Force::Yes));
    UnavailableBlockChange swim;
    swim.id = QUuid::createUuid();
    swim.label = QStringLiteral("Swim");
    swim.startTime = QStringLiteral("09:00");
    swim.endTime = QStringLiteral("17:00");
    swim.days = { 2, 4 };
    swim.updatedAt = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(
        runToEnd(UnavailableBlockCalls(otherComputer.client()).applyUnavailableBlockChanges({ swim })).ok());

    computer.start();
    signIn(accountA);
    planAsA();
    if (HasFatalFailure())
        return;

    // Everything A did reaches the server before the wipe, so no question is asked.
    program().commands().signOut.trigger();
    ASSERT_TRUE(computer.waitForScreen(QStringLiteral("authView")));
    signIn(accountB);

    EXPECT_EQ(storedTaskTitles(), QStringList { "Renew passport" });
    EXPECT_FALSE(program().contentView()->findChild<NaturalLanguageInputPanel*>())
        << "A's half-typed sentence is not waiting for B";
    EXPECT_FALSE(program().contentView()->state().creation().showsNaturalLanguagePanel());

    UnscheduledItemsPanel& panel = unscheduledPanel();
    EXPECT_EQ(rowTitles(panel), QStringList { "Renew passport" });
    EXPECT_FALSE(panel.state().canUndo()) << "B cannot undo A's run";
    EXPECT_FALSE(panel.state().showsSuccess());

    SchedulingPreferencesView& tab = openSchedulingTab();
    EXPECT_EQ(cardTitles(tab), QStringList { "Swim" });
    const SchedulingPreferencesState::Values& values = tab.state().values();
    EXPECT_EQ(values.wakeTime, std::nullopt);
    EXPECT_EQ(values.bedTime, std::nullopt);
    EXPECT_EQ(values.timeZoneId, QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    EXPECT_TRUE(values.autoDetectTimeZone);
    EXPECT_TRUE(values.use24HourFormat) << "the clock style is the computer's, kept across accounts";
    EXPECT_EQ(tab.state().shownWakeTime(), QTime(7, 30));

    // B's tab loaded and kept B's list; A's rows on the server are as A left them.
    TestDevice aElsewhere;
    aElsewhere.signIn(accountA);
    EXPECT_EQ(serverBlockLabels(aElsewhere.client()), QStringList { "Gym" });
    EXPECT_EQ(serverBlockLabels(computer.backend()), QStringList { "Swim" });
}

} // namespace
