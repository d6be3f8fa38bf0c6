#include "TimerTestSupport.h"

#include "Veyrune/Models/LocalAppointmentAppRef.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Timers/State/AppRefLayouts.h"

#include "Support/RunToEnd.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class StartHooksTest : public ::testing::Test
{
protected:
    LocalGoal* goalWithHooks(std::optional<QString> unit, QString shortcut = QStringLiteral("Focus"))
    {
        LocalGoal* goal = f.addGoal(QStringLiteral("Deep work"));
        goal->setTargetDurationUnit(std::move(unit));
        goal->setShortcutEnabled(true);
        goal->setShortcutName(shortcut);
        auto* editor = f.context().create<LocalGoalAppRef>(QUuid::createUuid(), goal->localId(),
            QStringLiteral("Editor"), QStringLiteral("org.kde.kate.desktop"), std::nullopt);
        auto* browser = f.context().create<LocalGoalAppRef>(QUuid::createUuid(), goal->localId(),
            QStringLiteral("Browser"), QStringLiteral("firefox-esr.desktop"), std::nullopt);
        goal->setGoalApps({ editor, browser });
        EXPECT_TRUE(f.context().save().ok());
        return goal;
    }

    QStringList launchedPaths() const
    {
        QStringList paths;
        for (const LinkedApp& app : f.launcher.launched)
            paths.append(app.path);
        return paths;
    }

    TimerFixture f;
};

TEST_F(StartHooksTest, AnItemWithATimeBasedTargetOpensItsAppsThenRunsItsShortcut)
{
    const struct
    {
        std::optional<QString> unit;
        bool runs;
    } cases[] = {
        { QStringLiteral("hours"), true },
        { QStringLiteral("minutes"), true },
        { QStringLiteral("days"), false },
        { QStringLiteral("Hours"), false },
        { std::nullopt, false },
    };
    for (const auto& c : cases) {
        f.launcher.launched.clear();
        f.shortcuts.ran.clear();
        LocalGoal* goal = goalWithHooks(c.unit);
        f.timer().startGoalTimer(*goal);
        f.timer().stopTimer();
        TimerFixture::settle();
        const QString unit = c.unit.value_or(QStringLiteral("none"));
        const QStringList opened = c.runs
            ? QStringList { QStringLiteral("org.kde.kate.desktop"), QStringLiteral("firefox-esr.desktop") }
            : QStringList();
        EXPECT_EQ(launchedPaths(), opened) << unit.toStdString();
        EXPECT_EQ(f.shortcuts.ran, c.runs ? QStringList { QStringLiteral("Focus") } : QStringList())
            << unit.toStdString();
    }
}

TEST_F(StartHooksTest, AnEmptyShortcutNameRunsNothing)
{
    LocalGoal* goal = goalWithHooks(QStringLiteral("hours"), QString());
    f.timer().startGoalTimer(*goal);
    TimerFixture::settle();
    EXPECT_TRUE(f.shortcuts.ran.isEmpty());
    EXPECT_EQ(f.launcher.launched.size(), 2);
}

// Each application's window position travels with it to the launcher.
TEST_F(StartHooksTest, TheAppsTakeTheirWindowPositionsAlong)
{
    LocalGoal* goal = goalWithHooks(QStringLiteral("hours"));
    LocalGoalAppRef* editor = goal->goalApps().at(0);
    editor->setWindowLayout(QStringLiteral("leftHalf"));
    editor->setTargetMonitorIndex(1);
    LocalGoalAppRef* browser = goal->goalApps().at(1);
    browser->setWindowLayout(QStringLiteral("custom"));
    browser->setCustomX(0.1);
    browser->setCustomY(0.2);
    browser->setCustomWidth(0.3);
    browser->setCustomHeight(0.4);
    f.timer().startGoalTimer(*goal);
    TimerFixture::settle();
    ASSERT_EQ(f.launcher.launched.size(), 2);
    EXPECT_EQ(f.launcher.launched[0].layout,
        (WindowLayout {
            QStringLiteral("leftHalf"), 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt }));
    EXPECT_EQ(f.launcher.launched[1].layout,
        (WindowLayout { QStringLiteral("custom"), std::nullopt, 0.1, 0.2, 0.3, 0.4 }));
}

TEST_F(StartHooksTest, HooksOfAnotherUsersItemRunOnlyOnceTheLocalUserAllowsThem)
{
    LocalGoal* shared = goalWithHooks(QStringLiteral("hours"));
    shared->setGoalOwnerId(QUuid::createUuid());

    f.approval.answer = false;
    f.timer().startGoalTimer(*shared);
    f.timer().stopTimer();
    TimerFixture::settle();
    EXPECT_TRUE(f.launcher.launched.isEmpty());
    EXPECT_TRUE(f.shortcuts.ran.isEmpty());
    EXPECT_EQ(f.approval.asked,
        (QStringList { QStringLiteral("Deep work: Editor"), QStringLiteral("Deep work: Browser"),
            QStringLiteral("Deep work: Focus") }));

    f.approval.answer = true;
    f.timer().startGoalTimer(*shared);
    f.timer().stopTimer();
    TimerFixture::settle();
    EXPECT_EQ(f.launcher.launched.size(), 2);
    EXPECT_EQ(f.shortcuts.ran, QStringList { QStringLiteral("Focus") });

    f.approval.asked.clear();
    f.approval.answer = false;
    f.timer().startGoalTimer(*shared);
    TimerFixture::settle();
    EXPECT_TRUE(f.approval.asked.isEmpty()) << "an allowed app or shortcut is not asked about again";
    EXPECT_EQ(f.launcher.launched.size(), 4);
}

TEST_F(StartHooksTest, AnAllowanceBelongsToTheUserWhoGaveIt)
{
    LocalGoal* shared = goalWithHooks(QStringLiteral("hours"));
    shared->setGoalOwnerId(QUuid::createUuid());
    f.approval.answer = true;
    f.timer().startGoalTimer(*shared);
    f.timer().stopTimer();
    TimerFixture::settle();

    f.userId = QUuid::createUuid();
    f.approval.asked.clear();
    f.approval.answer = false;
    f.timer().startGoalTimer(*shared);
    EXPECT_EQ(f.approval.asked.size(), 3);
}

TEST_F(StartHooksTest, ItemsOfTheSignedInUserNeedNoAllowance)
{
    LocalGoal* own = goalWithHooks(QStringLiteral("minutes"));
    own->setGoalOwnerId(f.userId);
    f.timer().startGoalTimer(*own);
    TimerFixture::settle();
    EXPECT_TRUE(f.approval.asked.isEmpty());
    EXPECT_EQ(f.launcher.launched.size(), 2);
}

// A launch finds an app reference of any kind again by its id, as it is stored now.
TEST_F(StartHooksTest, AnAppReferenceOfAnyKindIsFoundAgainByIdUntilItIsDeleted)
{
    LocalGoal* goal = goalWithHooks(QStringLiteral("hours"));
    LocalGoalAppRef* editor = goal->goalApps().first();
    auto* maps = f.context().create<LocalAppointmentAppRef>(QUuid::createUuid(), QUuid::createUuid(),
        QUuid::createUuid(), QStringLiteral("Maps"), QStringLiteral("org.gnome.Maps.desktop"), std::nullopt);
    maps->setWindowLayout(QStringLiteral("rightThird"));
    maps->setTargetMonitorIndex(1);
    ASSERT_TRUE(f.context().save().ok());
    editor->setWindowLayout(QStringLiteral("leftHalf"));
    ASSERT_TRUE(f.context().save().ok());

    const auto found = AppRefLayouts::find(f.context(), maps->localId());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->position, "rightThird");
    EXPECT_EQ(found->display, 1);
    EXPECT_EQ(AppRefLayouts::find(f.context(), editor->localId())->position, "leftHalf") << "as edited";
    const QUuid gone = maps->localId();
    f.context().remove(maps);
    ASSERT_TRUE(f.context().save().ok());
    EXPECT_FALSE(AppRefLayouts::find(f.context(), gone));
}

// A pause, however short, waits for the event loop: what launched before the
// loop turns shows where the first pause stands.
TEST(LaunchLinkedAppsTest, PausesOnlyAfterAnAppThatOpenedAndNeverAfterTheLast)
{
    const struct
    {
        QStringList apps;
        QStringList failing;
        QStringList launchedBeforeTheFirstPause;
        bool doneWithoutPause;
    } cases[] = {
        { { "a", "b", "c", "d" }, { "a", "b" }, { "a", "b", "c" }, false },
        { { "a", "b" }, {}, { "a" }, false },
        { { "a", "b" }, { "a" }, { "a", "b" }, true },
        { { "a" }, {}, { "a" }, true },
        { {}, {}, {}, true },
    };
    for (const auto& c : cases) {
        FakeLauncher launcher;
        launcher.failing = c.failing;
        QList<LinkedApp> apps;
        for (const QString& path : c.apps)
            apps.append(LinkedApp { QUuid::createUuid(), path, path, std::nullopt, {} });
        bool done = false;
        auto run = [&]() -> QCoro::Task<void> {
            co_await launchLinkedApps(launcher, apps, std::chrono::milliseconds(0));
            done = true;
        };
        QCoro::Task<void> task = run();
        const auto paths = [&launcher] {
            QStringList launched;
            for (const LinkedApp& app : launcher.launched)
                launched.append(app.path);
            return launched;
        };
        EXPECT_EQ(paths(), c.launchedBeforeTheFirstPause) << c.apps.join(',').toStdString();
        EXPECT_EQ(done, c.doneWithoutPause) << c.apps.join(',').toStdString();
        runToEnd(std::move(task));
        EXPECT_EQ(paths(), c.apps) << "every app is opened in the end";
    }
}

TEST(ProcessShortcutRunnerTest, AMissingToolIsLoggedAndRunsNothing)
{
    QStringList lines;
    Log::setSink([&lines](const QString& line) { lines.append(line); });
    ProcessShortcutRunner runner(QStringLiteral("/nonexistent/shortcuts"));
    EXPECT_FALSE(runner.run(QStringLiteral("Focus; rm -rf ~")));
    Log::setSink({});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("[TimerManager] ❌ Shortcut")));
}

TEST(ProcessShortcutRunnerTest, TheNameTravelsAsOneArgumentNeverThroughAShell)
{
    QTemporaryDir dir;
    const QString tool = dir.filePath(QStringLiteral("shortcuts"));
    const QString out = dir.filePath(QStringLiteral("args"));
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1'\n").arg(out).toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    ProcessShortcutRunner runner(tool);
    const QString name = QStringLiteral("Focus; touch %1/pwned $(id)").arg(dir.path());
    ASSERT_TRUE(runner.run(name));
    const QString expected = QStringLiteral("2\nrun\n%1\n").arg(name);
    QString written;
    // The tool runs detached; wait for it to finish writing.
    for (int i = 0; i < 500 && written != expected; ++i) {
        QThread::msleep(10);
        QFile args(out);
        if (args.open(QIODevice::ReadOnly))
            written = QString::fromUtf8(args.readAll());
    }
    EXPECT_EQ(written, expected);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));
}

} // namespace
