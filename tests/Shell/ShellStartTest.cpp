#include "ShellInstallation.h"

#include "Support/ScriptedPrompter.h"
#include "Support/SmallDisk.h"
#include "Support/StoreFile.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/RootGate.h"
#include "Veyrune/App/SharedStore.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Desktop/DesktopEntry.h"
#include "Veyrune/Platform/Desktop/InstanceChannel.h"
#include "Veyrune/Platform/Desktop/UserDesktopEntry.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationServer.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Shell/Launcher.h"
#include "Veyrune/Shell/MainWindow.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"

#include "Support/RunToEnd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

// Starting the program: a store that cannot be opened, a store a sign-out
// could not wipe, the user's desktop entry, and a second start that hands its
// link to the running program.
namespace {

// A person who acts between two questions: frees space, makes a disk writable.
class ActingPrompter : public ScriptedPrompter
{
public:
    QCoro::Task<int> choose(QWidget* parent, Question question) override
    {
        if (beforeAnswer)
            beforeAnswer(question);
        return ScriptedPrompter::choose(parent, std::move(question));
    }

    std::function<void(const Question&)> beforeAnswer;
};

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A store holding one goal, closed.
void writeStore(const QString& path, const QString& title)
{
    auto opened = SharedStore::open(path);
    ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
    ModelContext& context = (*opened)->mainContext();
    context.insert(std::make_unique<LocalGoal>(QUuid::createUuid(), title, std::nullopt));
    ASSERT_TRUE(context.save().ok());
}

QStringList goalTitles(ModelContainer& store)
{
    QStringList titles;
    for (const auto& goal : store.mainContext().fetch<LocalGoal>().value())
        titles.append(goal->title());
    return titles;
}

QStringList buttonsOf(const Prompter::Question& question)
{
    QStringList texts;
    for (const Prompter::Button& button : question.buttons)
        texts.append(button.text);
    return texts;
}

class LauncherTest : public testing::Test
{
protected:
    LauncherTest()
    {
        QFile garbage(storePath());
        EXPECT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write("someone else's file");
    }

    QString storePath() const { return dir.filePath(QStringLiteral("default.store")); }

    Launcher::Options options(QString store = {}, UserDefaults* settings = nullptr)
    {
        return { store.isEmpty() ? storePath() : store, prompter, [this, settings](ModelContainer& opened) {
                    return VeyruneApp::Installation { opened, settings ? *settings : defaults, backend,
                        center, server, speaker, registry, prompter, dir.filePath(QStringLiteral("images")) };
                } };
    }

    QStringList setAside() const
    {
        return QDir(dir.path()).entryList({ QStringLiteral("default.store.unreadable-*") });
    }

    QByteArray storeBytes() const
    {
        QFile file(storePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    ActingPrompter prompter;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    BackendClient backend { QUrl(QStringLiteral("http://127.0.0.1:9")), QString(),
        std::make_shared<MemorySessionStore>() };
    AppNotices center;
    SilentNotificationServer server;
    RecordingSpeaker speaker;
    SyncRegistry registry;
};

} // namespace

TEST_F(LauncherTest, QuittingLeavesAnUnreadableStoreAsItWas)
{
    prompter.answerChoice(0);
    Launcher launcher(options());
    EXPECT_FALSE(runToEnd(launcher.start()));
    EXPECT_FALSE(launcher.program());
    EXPECT_EQ(prompter.askedTitles(), QStringList { "Veyrune Cannot Open Its Data" });
    EXPECT_EQ(storeBytes(), "someone else's file");
}

TEST_F(LauncherTest, MovingAsideStartsEmptyAndKeepsTheOldFile)
{
    prompter.answerChoice(1);
    Launcher launcher(options());
    ASSERT_TRUE(runToEnd(launcher.start()));
    ASSERT_TRUE(launcher.program());
    ASSERT_TRUE(launcher.program()->mainWindow());
    EXPECT_TRUE(launcher.program()->mainWindow()->isVisible());
    const QStringList kept = QDir(dir.path()).entryList({ QStringLiteral("default.store.unreadable-*") });
    ASSERT_EQ(kept.size(), 1);
    QFile old(dir.filePath(kept.first()));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "someone else's file");
}

// A store whose free-page list points past its end: every read of its rows
// still works, so only the whole-file check finds it (and a save that needs a
// page would fail on it).
void damageFreeList(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(32));
    const char freeList[8] = { 0x7f, 0x7f, 0x7f, 0x7f, 0, 0, 0, 1 };
    ASSERT_EQ(file.write(freeList, sizeof freeList), qint64(sizeof freeList));
}

// The window shows before the store is read whole; a store then found
// damaged closes the program, is asked about as at start, and is never
// written to, whichever way the person answers.
TEST_F(LauncherTest, AStoreFoundDamagedAfterTheWindowShowsIsAskedAboutAndLeftAsItWas)
{
    const struct
    {
        const char* name;
        int answer;
        bool carriesOn;
    } cases[] = {
        { "quitting ends the program", 0, false },
        { "moving aside starts again on an empty store", 1, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir here;
        const QString path = here.filePath(QStringLiteral("default.store"));
        writeStore(path, QStringLiteral("Kept plan"));
        damageFreeList(path);
        const QByteArray damaged = bytesOf(path);

        ActingPrompter asker;
        asker.answerChoice(c.answer);
        Launcher launcher({ path, asker, [this, &here, &asker](ModelContainer& opened) {
                               return VeyruneApp::Installation { opened, defaults, backend, center, server,
                                   speaker, registry, asker, here.filePath(QStringLiteral("images")) };
                           } });
        QSignalSpy quit(&launcher, &Launcher::quitRequested);
        QSignalSpy replaced(&launcher, &Launcher::programReplaced);
        // Read whole at open, the store would be refused here (and quitting would end the start).
        ASSERT_TRUE(runToEnd(launcher.start()));

        ASSERT_TRUE(Ui::waitUntil([&] { return !quit.isEmpty() || !replaced.isEmpty(); }, 60000));
        EXPECT_EQ(asker.askedTitles(), QStringList { "Veyrune Cannot Open Its Data" });
        const QStringList kept
            = QDir(here.path()).entryList({ QStringLiteral("default.store.unreadable-*") });
        if (c.carriesOn) {
            EXPECT_EQ(replaced.size(), 1);
            ASSERT_TRUE(launcher.program());
            EXPECT_TRUE(launcher.program()->mainWindow()->isVisible());
            EXPECT_TRUE(goalTitles(*launcher.store()).isEmpty());
            ASSERT_EQ(kept.size(), 1);
            EXPECT_EQ(bytesOf(here.filePath(kept.first())), damaged);
        } else {
            EXPECT_EQ(quit.size(), 1);
            EXPECT_FALSE(launcher.program());
            EXPECT_TRUE(kept.isEmpty());
            EXPECT_EQ(bytesOf(path), damaged);
        }
    }
}

// A full or read-only disk is asked about with Try Again and Quit, never with
// a move aside: nothing of the store changes until the cause passes.
TEST_F(LauncherTest, AFullOrReadOnlyDiskIsAskedAboutUntilItPasses)
{
    const struct
    {
        const char* name;
        QString words;
        bool (*spoil)(SmallDisk& disk);
        void (*mend)(SmallDisk& disk);
    } cases[] = {
        { "full", QStringLiteral("The disk is full. Free some space and try again."),
            [](SmallDisk& disk) {
                disk.fill();
                return true;
            },
            [](SmallDisk& disk) { disk.empty(); } },
        { "read-only", QStringLiteral("can only be read. Make it writable and try again."),
            [](SmallDisk& disk) { return disk.makeReadOnly(); },
            [](SmallDisk& disk) { disk.makeWritable(); } },
    };
    for (const auto& spoilt : cases) {
        SCOPED_TRACE(spoilt.name);
        SmallDisk disk;
        if (!disk.isMounted())
            GTEST_SKIP() << "no rights to mount a small file system here";
        const QString path = disk.filePath(QStringLiteral("default.store"));
        writeStore(path, QStringLiteral("Unsent plan"));
        const QByteArray bytes = bytesOf(path);
        ASSERT_TRUE(spoilt.spoil(disk));
        const qsizetype before = prompter.askedQuestions().size();
        prompter.beforeAnswer = [&](const Prompter::Question&) {
            EXPECT_EQ(bytesOf(path), bytes);
            EXPECT_EQ(QDir(disk.filePath({})).entryList({ QStringLiteral("*.unreadable-*") }), QStringList());
            // The first Try Again finds the disk as it was; the person mends it before the second.
            if (prompter.askedQuestions().size() == before + 1)
                spoilt.mend(disk);
        };
        prompter.answerChoice(1);
        prompter.answerChoice(1);
        Launcher launcher(options(path));
        ASSERT_TRUE(runToEnd(launcher.start()));
        const QList<Prompter::Question> questions = prompter.askedQuestions().mid(before);
        ASSERT_EQ(questions.size(), 2);
        for (const Prompter::Question& question : questions) {
            EXPECT_EQ(question.title, "Veyrune Cannot Open Its Data");
            EXPECT_TRUE(question.text.contains(spoilt.words)) << question.text.toStdString();
            EXPECT_EQ(buttonsOf(question), (QStringList { "Quit", "Try Again" }));
        }
        EXPECT_EQ(goalTitles(*launcher.store()), QStringList { "Unsent plan" });
        prompter.beforeAnswer = {};
    }
}

// A store on a disk that can only be read opens, and the window says once that nothing is kept.
TEST_F(LauncherTest, AReadOnlyStoreOpensAndSaysSoOnce)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "no rights to mount a small file system here";
    const QString path = disk.filePath(QStringLiteral("default.store"));
    writeStore(path, QStringLiteral("Read-only plan"));
    // A journal kept in the file itself: reading it needs no index file beside it.
    StoreFile::execute(path, QStringLiteral("PRAGMA journal_mode=DELETE"));
    const QByteArray bytes = bytesOf(path);
    ASSERT_TRUE(disk.makeReadOnly());
    prompter.answerChoice(0);
    Launcher launcher(options(path));
    ASSERT_TRUE(runToEnd(launcher.start()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.askedTitles().isEmpty(); }, 5000));
    EXPECT_EQ(prompter.askedTitles(), QStringList { "Veyrune Cannot Save Changes" });
    EXPECT_TRUE(prompter.askedQuestions().first().text.contains(path));
    EXPECT_EQ(goalTitles(*launcher.store()), QStringList { "Read-only plan" });
    EXPECT_EQ(bytesOf(path), bytes);
}

// A store set aside earlier (as the old full-disk question did to healthy
// stores) is offered back with its unsent changes, or kept aside for good.
TEST_F(LauncherTest, AStoreSetAsideEarlierIsOfferedBackOnce)
{
    const QDateTime earlier(QDate(2026, 3, 2), QTime(9, 30), QTimeZone::systemTimeZone());
    for (const bool restore : { true, false }) {
        SCOPED_TRACE(restore ? "restored" : "kept aside");
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        writeStore(storePath(), QStringLiteral("Unsent plan"));
        ASSERT_TRUE(SharedStore::moveAside(storePath(), earlier).ok());
        const qsizetype before = prompter.askedQuestions().size();
        prompter.answerChoice(restore ? 1 : 0);
        {
            Launcher launcher(options());
            ASSERT_TRUE(runToEnd(launcher.start()));
            ASSERT_EQ(prompter.askedQuestions().size(), before + 1);
            const Prompter::Question& offer = prompter.askedQuestions().last();
            EXPECT_EQ(offer.title, "Restore the Set-Aside Data?");
            EXPECT_EQ(buttonsOf(offer), (QStringList { "Keep Current Data", "Restore" }));
            EXPECT_EQ(goalTitles(*launcher.store()), restore ? QStringList { "Unsent plan" } : QStringList());
        }
        Launcher next(options());
        ASSERT_TRUE(runToEnd(next.start()));
        EXPECT_EQ(prompter.askedQuestions().size(), before + 1) << "asked once";
    }
}

// A settings file that could not be read was kept aside; the window says where, once.
TEST_F(LauncherTest, ASetAsideSettingsFileIsToldOnce)
{
    const QString settingsPath = dir.filePath(QStringLiteral("defaults.json"));
    QFile broken(settingsPath);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"profile.theme\": \"da");
    broken.close();
    QFile::remove(storePath());
    UserDefaults settings(settingsPath);
    prompter.answerChoice(0);
    Launcher launcher(options({}, &settings));
    ASSERT_TRUE(runToEnd(launcher.start()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.askedTitles().isEmpty(); }, 5000));
    EXPECT_EQ(prompter.askedTitles(), QStringList { "Your Settings Could Not Be Read" });
    EXPECT_TRUE(prompter.askedQuestions().first().text.contains(settings.setAsidePath()));
    EXPECT_EQ(bytesOf(settings.setAsidePath()), "{\"profile.theme\": \"da");
}

// The window says what a failed wipe means and lets nobody in over the old
// data; once the store is whole again, a start wipes it and the next user's
// window opens on an empty store.
TEST(LeftData, TheWindowTellsAndOpensOnlyOnceTheStoreIsWiped)
{
    ShellInstallation installation({}, std::make_shared<MemorySessionStore>());
    installation.signInOffline(QUuid::createUuid());
    VeyruneApp& first = installation.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.contentView() != nullptr; }, 3000));
    const QUuid goalId = QUuid::createUuid();
    installation.context().insert(
        std::make_unique<LocalGoal>(goalId, QStringLiteral("First user's plan"), std::nullopt));
    ASSERT_TRUE(installation.context().save().ok());
    const QString table
        = ModelContainer::tableName(*installation.context().container().schema().entities().last());
    const auto renameTable = [&](const QString& from, const QString& to) {
        StoreFile::execute(
            installation.storePath(), QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(from, to));
    };
    renameTable(table, table + QStringLiteral("_hidden"));

    installation.prompter.answerChoice(2); // "Sign Out Anyway": the server cannot be reached
    installation.prompter.answerChoice(0);
    first.commands().signOut.trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return installation.prompter.askedTitles().size() == 2; }, 10'000));
    EXPECT_EQ(installation.prompter.askedTitles(), (QStringList { "Unsaved Changes", "Signed Out" }));
    const Prompter::Question& asked = installation.prompter.askedQuestions().first();
    EXPECT_TRUE(asked.text.contains(
        QStringLiteral(": 1 part of your data that could not be read and Goal \"First user's plan\".")))
        << asked.text.toStdString();
    QStringList buttons;
    for (const Prompter::Button& button : asked.buttons)
        buttons.append(button.text);
    EXPECT_EQ(buttons, (QStringList { "Cancel", "Try Again", "Sign Out Anyway" }));
    EXPECT_TRUE(installation.prompter.askedQuestions().last().text.contains(installation.storePath()));
    EXPECT_EQ(installation.gateScreen()->objectName(), "authView");

    // The next user's session, found at the next start, is undone before the window opens.
    installation.stop();
    installation.prompter.answerChoice(0);
    installation.signInOffline(QUuid::createUuid());
    installation.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return installation.prompter.askedTitles().size() == 3; }, 10'000));
    EXPECT_EQ(installation.prompter.askedTitles().last(), "Not Signed In");
    EXPECT_EQ(installation.gateScreen()->objectName(), "authView");
    EXPECT_FALSE(installation.backend().auth().currentUser().has_value());
    EXPECT_NE(installation.context().fetchUnique<LocalGoal>(goalId).value(), nullptr);

    installation.stop();
    renameTable(table + QStringLiteral("_hidden"), table);
    installation.signInOffline(QUuid::createUuid());
    VeyruneApp& mended = installation.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mended.contentView() != nullptr; }, 3000));
    EXPECT_EQ(installation.context().fetchUnique<LocalGoal>(goalId).value(), nullptr);
    EXPECT_FALSE(mended.gate().isLocalWipePending());
    EXPECT_EQ(installation.prompter.askedTitles().size(), 3);
}

TEST(UserDesktopEntry, StartsThisProgramFileAndOpensVeyruneLinks)
{
    QTemporaryDir data;
    // A theme folder an icon cache was made for long ago: the new icon marks it changed, so the cache is
    // read again and the notification server finds the icon its notifications name.
    const QString theme = data.filePath(QStringLiteral("icons/hicolor"));
    ASSERT_TRUE(QDir().mkpath(theme));
    const QDateTime longAgo(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    const timespec stamps[2] = { { longAgo.toSecsSinceEpoch(), 0 }, { longAgo.toSecsSinceEpoch(), 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(theme).constData(), stamps, 0), 0);
    const QString program = QStringLiteral("/opt/My Apps/veyrune $HOME");
    const auto first = UserDesktopEntry::install(data.path(), program);
    ASSERT_TRUE(first.ok()) << first.error().message.toStdString();
    EXPECT_TRUE(first->written);
    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("icons/hicolor/scalable/apps/veyrune.svg"))));
    EXPECT_GT(QFileInfo(theme).lastModified(), longAgo.addYears(10));

    const auto entry = DesktopEntry::read(first->entryPath, QStringLiteral("veyrune.desktop"));
    ASSERT_TRUE(entry.ok());
    EXPECT_TRUE(
        entry->value(QStringLiteral("MimeType")).contains(QStringLiteral("x-scheme-handler/veyrune")));
    const QUrl link(QStringLiteral("veyrune://auth-callback?code=abc"));
    const auto command = entry->commandLine({ link });
    ASSERT_TRUE(command.ok()) << command.error().message.toStdString();
    EXPECT_EQ(*command, (QStringList { program, link.toString() }));

    // Unchanged, it is left alone; for another program file it is written again.
    EXPECT_FALSE(UserDesktopEntry::install(data.path(), program)->written);
    EXPECT_TRUE(UserDesktopEntry::install(data.path(), QStringLiteral("/usr/bin/veyrune"))->written);
}

// The desktop opens a link by starting the program again: that second process
// hands the link to the running one and ends, before it opens anything.
TEST(SingleInstance, ASecondStartHandsItsLinkToTheRunningProgram)
{
    QTemporaryDir runtime;
    QFile::setPermissions(
        runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    InstanceChannel running(runtime.path());
    ASSERT_EQ(running.start({}).value(), InstanceChannel::Role::Primary);
    QSignalSpy links(&running, &InstanceChannel::urlReceived);
    QSignalSpy activations(&running, &InstanceChannel::activationRequested);

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(environment);
    const QString invite = QStringLiteral("veyrune://goal-invite/TOKEN?action=accept");
    second.start(QStringLiteral(VEYRUNE_PROGRAM), { invite });
    ASSERT_TRUE(second.waitForStarted(10'000));
    // The event loop turns while the second process waits for the answer.
    ASSERT_TRUE(links.wait(10'000)) << second.readAllStandardError().toStdString();
    EXPECT_EQ(links.constFirst().constFirst().toString(), invite);
    EXPECT_EQ(activations.count(), 1);
    // It may already have ended while the event loop turned above.
    ASSERT_TRUE(second.state() == QProcess::NotRunning || second.waitForFinished(10'000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
}
