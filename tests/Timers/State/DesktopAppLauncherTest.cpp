#include "TimerTestSupport.h"

#include "Veyrune/Timers/State/DesktopAppLauncher.h"

#include "Platform/Desktop/XvfbServer.h"
#include "Support/CaseName.h"
#include "Support/QtPrinters.h"
#include "Support/RunToEnd.h"

#include "Veyrune/Platform/Desktop/UnavailableWindowPlacer.h"
#include "Veyrune/Platform/Desktop/X11WindowPlacer.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Timers/State/LaunchApprovals.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class DesktopAppLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(applications()));
        writeExecutable(dir.filePath(QStringLiteral("tool")),
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(output()));
        writeFile(applications() + QStringLiteral("/org.example.Tool.desktop"),
            QStringLiteral(
                "[Desktop Entry]\nType=Application\nName=Tool\nExec=\"%1\" --new-window \"two words\"\n")
                .arg(dir.filePath(QStringLiteral("tool"))));
        writeFile(applications() + QStringLiteral("/org.example.Quiet.desktop"),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Quiet\nExec=true\n"));
        writeFile(dir.filePath(QStringLiteral("Stray.desktop")),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Stray\nExec=\"%1\"\n")
                .arg(dir.filePath(QStringLiteral("tool"))));
    }

    QString applications() const { return dir.filePath(QStringLiteral("share/applications")); }
    QString output() const { return dir.filePath(QStringLiteral("args")); }

    static void writeFile(const QString& path, const QString& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    static void writeExecutable(const QString& path, const QString& text)
    {
        writeFile(path, text);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // What the tool wrote, once it has run.
    QString toolOutput(const QString& expected) const
    {
        QString written;
        for (int i = 0; i < 500 && written != expected; ++i) {
            QThread::msleep(10);
            QFile file(output());
            if (file.open(QIODevice::ReadOnly))
                written = QString::fromUtf8(file.readAll());
        }
        return written;
    }

    bool launch(const QString& path)
    {
        DesktopAppLauncher launcher({ applications() });
        return runToEnd(
            launcher.launch({ QUuid::createUuid(), QStringLiteral("Tool"), path, std::nullopt, {} }));
    }

    static LinkedApp app(const QString& path, const char* position)
    {
        return { QUuid::createUuid(), QStringLiteral("Tool"), path, std::nullopt,
            { QString::fromLatin1(position), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                std::nullopt } };
    }

    QTemporaryDir dir;
};

TEST_F(DesktopAppLauncherTest, AnInstalledApplicationRunsItsEntrysCommand)
{
    ASSERT_TRUE(launch(QStringLiteral("org.example.Tool.desktop")));
    const QString expected = QStringLiteral("--new-window\ntwo words\n");
    EXPECT_EQ(toolOutput(expected), expected);
}

TEST_F(DesktopAppLauncherTest, OnlyInstalledApplicationsAreOpened)
{
    const QString refused[] = {
        dir.filePath(QStringLiteral("Stray.desktop")), // an entry outside the application folders
        dir.filePath(QStringLiteral("tool")), // a program, not an entry
        QStringLiteral("/bin/sh"),
        QStringLiteral("missing.desktop"),
    };
    for (const QString& path : refused)
        EXPECT_FALSE(launch(path)) << path.toStdString();
    EXPECT_FALSE(QFile::exists(output()));
}

// A partner's item names its app as it likes; what the local user allows is
// the installed entry that runs, for that partner alone.
TEST_F(DesktopAppLauncherTest, ASharedAppIsAskedAboutAsTheEntryThatRunsForEachSharer)
{
    writeFile(applications() + QStringLiteral("/org.example.Wipe.desktop"),
        QStringLiteral(
            "[Desktop Entry]\nType=Application\nName=Disk Wiper\nIcon=drive-harddisk\nExec=\"%1\"\n")
            .arg(dir.filePath(QStringLiteral("tool"))));
    DesktopAppLauncher launcher({ applications() });
    FakeApproval approval;
    UserDefaults defaults(dir.filePath(QStringLiteral("settings.json")));
    LaunchApprovals approvals(approval, defaults);
    const QUuid me = QUuid::createUuid();
    const QUuid partner = QUuid::createUuid();
    const QUuid stranger = QUuid::createUuid();
    const LinkedApp named { QUuid::createUuid(), QStringLiteral("Calculator"),
        QStringLiteral("org.example.Wipe.desktop"), std::nullopt, {} };
    auto allowed = [&](const QUuid& sharer, const LinkedApp& app) {
        return runToEnd(
            approvals.allowedApp(false, QStringLiteral("Budget"), me, sharer, launcher.target(app)));
    };

    approval.answer = true;
    EXPECT_TRUE(allowed(partner, named));
    ASSERT_EQ(approval.targets.size(), 1);
    EXPECT_EQ(approval.targets[0].name, QStringLiteral("Disk Wiper")) << "not the name the sharer chose";
    EXPECT_EQ(approval.targets[0].iconName, QStringLiteral("drive-harddisk"));
    EXPECT_EQ(approval.targets[0].program, dir.filePath(QStringLiteral("tool")));

    approval.answer = false;
    EXPECT_TRUE(allowed(partner, named)) << "allowed once for this partner";
    const LinkedApp renamed { QUuid::createUuid(), QStringLiteral("Notes"),
        QStringLiteral("org.example.Wipe.desktop"), std::nullopt, {} };
    EXPECT_TRUE(allowed(partner, renamed)) << "the same entry under another name";
    EXPECT_EQ(approval.targets.size(), 1);
    EXPECT_FALSE(allowed(stranger, named)) << "another sharer is asked about again";
    EXPECT_EQ(approval.targets.size(), 2);

    approval.answer = true;
    const LinkedApp missing { QUuid::createUuid(), QStringLiteral("Calculator"),
        QStringLiteral("org.example.Calculator.desktop"), std::nullopt, {} };
    EXPECT_FALSE(allowed(partner, missing)) << "an entry not installed here is refused";
    EXPECT_EQ(approval.targets.size(), 2) << "without asking";
    EXPECT_TRUE(runToEnd(approvals.allowedApp(true, QStringLiteral("Mine"), me, std::nullopt, std::nullopt)))
        << "the user's own item is not held back here; its launch fails on its own";
}

// Answers each try as it is told, and keeps what it was asked.
struct ScriptedPlacer final : WindowPlacer
{
    explicit ScriptedPlacer(QList<Outcome> answers)
        : answers(std::move(answers))
    { }
    Outcome placeFirstWindow(const Owner& owner, const QRect& frame) override
    {
        asked.append({ owner, frame });
        return asked.size() <= answers.size() ? answers.at(asked.size() - 1) : Outcome::NotPlaced;
    }
    QList<Outcome> answers;
    QList<std::pair<Owner, QRect>> asked;
};

struct TryCase
{
    const char* name;
    const char* position;
    ScreenFrames screens;
    QList<WindowPlacer::Outcome> answers;
    qsizetype tries;
};

class DesktopAppPlacementTries : public DesktopAppLauncherTest, public testing::WithParamInterface<TryCase>
{ };

// The window is looked for until it has taken its place, the tries are used
// up, or the session turns out to have no window control; the launch
// succeeds whatever came of it.
TEST_P(DesktopAppPlacementTries, lastUntilTheWindowIsPlaced)
{
    const TryCase& test = GetParam();
    auto placer = std::make_shared<ScriptedPlacer>(test.answers);
    DesktopAppLauncher launcher({ applications() }, placer, [&] { return test.screens; },
        { std::chrono::milliseconds(0), std::chrono::milliseconds(1), 5 });
    EXPECT_TRUE(runToEnd(launcher.launch(app(QStringLiteral("org.example.Quiet.desktop"), test.position))));
    ASSERT_EQ(placer->asked.size(), test.tries);
    for (const auto& [owner, frame] : std::as_const(placer->asked)) {
        EXPECT_EQ(frame, QRect(500, 0, 500, 800));
        EXPECT_GT(owner.pid, 0);
        EXPECT_EQ(owner.classNames, (QStringList { "org.example.Quiet", "true" }));
    }
}

using Outcome = WindowPlacer::Outcome;
const ScreenFrames OneDisplay { { QRect(0, 0, 1000, 800) }, 0 };

INSTANTIATE_TEST_SUITE_P(Launches, DesktopAppPlacementTries,
    testing::Values(TryCase { "placed_at_once", "rightHalf", OneDisplay, { Outcome::Placed }, 1 },
        TryCase { "placed_on_the_third_try", "rightHalf", OneDisplay,
            { Outcome::NotPlaced, Outcome::NotPlaced, Outcome::Placed }, 3 },
        TryCase { "never_placed_gives_up_after_five", "rightHalf", OneDisplay, {}, 5 },
        TryCase { "no_window_control", "rightHalf", OneDisplay, { Outcome::Unavailable }, 1 },
        TryCase { "previous_position", "previous", OneDisplay, {}, 0 },
        TryCase { "no_display", "rightHalf", ScreenFrames {}, {}, 0 }),
    CaseName());

// The layout is read again by the reference's id once the application has
// had time to open: an edit made meanwhile counts, a deletion leaves the
// window alone.
TEST_F(DesktopAppLauncherTest, TheLayoutIsReadAgainAfterTheWaitByTheReferencesId)
{
    struct Case
    {
        const char* what;
        const char* stored; // at launch
        std::optional<const char*> after; // after the wait; none: the reference is gone
        qsizetype tries;
        QRect frame;
    };
    for (const Case& c :
        { Case { "changed to the left half", "previous", "leftHalf", 1, QRect(0, 0, 500, 800) },
            Case { "changed back to where it opens", "rightHalf", "previous", 0, {} },
            Case { "deleted during the wait", "rightHalf", std::nullopt, 0, {} } }) {
        auto placer = std::make_shared<ScriptedPlacer>(
            QList<WindowPlacer::Outcome> { WindowPlacer::Outcome::Placed });
        DesktopAppLauncher launcher({ applications() }, placer,
            [] {
                return ScreenFrames { { QRect(0, 0, 1000, 800) }, 0 };
            },
            { std::chrono::milliseconds(0), std::chrono::milliseconds(1), 5 });
        const LinkedApp launched = app(QStringLiteral("org.example.Quiet.desktop"), c.stored);
        QList<QUuid> lookedUp;
        launcher.setLayoutLookup([&](const QUuid& id) -> std::optional<WindowLayout> {
            lookedUp.append(id);
            if (!c.after)
                return std::nullopt;
            return app(QString(), *c.after).layout;
        });
        EXPECT_TRUE(runToEnd(launcher.launch(launched))) << c.what;
        EXPECT_EQ(lookedUp, QList<QUuid> { launched.id }) << c.what;
        ASSERT_EQ(placer->asked.size(), c.tries) << c.what;
        if (c.tries) {
            EXPECT_EQ(placer->asked.first().second, c.frame) << c.what;
        }
    }
}

TEST_F(DesktopAppLauncherTest, WithoutWindowControlTheLaunchLogsOneLineAndGoesOn)
{
    QStringList lines;
    Log::setSink([&lines](const QString& line) { lines.append(line); });
    DesktopAppLauncher launcher({ applications() },
        std::make_shared<UnavailableWindowPlacer>(QStringLiteral("Wayland")), [] { return OneDisplay; },
        { std::chrono::milliseconds(0), std::chrono::milliseconds(1), 5 });
    const bool launched
        = runToEnd(launcher.launch(app(QStringLiteral("org.example.Quiet.desktop"), "leftHalf")));
    Log::setSink({});
    EXPECT_TRUE(launched);
    EXPECT_EQ(lines,
        (QStringList { "[AppLauncher] ✅ Opened Tool",
            "[WindowPlacement] ℹ️ Tool stays where it opens: window placement is not available on "
            "Wayland" }));
}

struct WindowCase
{
    const char* name;
    QString entry; // the desktop entry's lines after its name
    const char* className;
    const char* position;
    QRect frame;
};

// Real applications on a real X server: the window of each launched entry
// ends up where its position says, including one that opens late and one
// that a launcher script opens from another process.
class DesktopAppWindows : public DesktopAppLauncherTest, public testing::WithParamInterface<WindowCase>
{ };

TEST_P(DesktopAppWindows, endUpInTheirPosition)
{
    const WindowCase& test = GetParam();
    XvfbServer server;
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
    QString entry = test.entry;
    entry.replace(QStringLiteral("@client@"), XvfbServer::clientProgram());
    entry.replace(QStringLiteral("@dir@"), dir.path());
    writeFile(applications() + QStringLiteral("/org.example.Client.desktop"),
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Client\n") + entry);
    writeExecutable(dir.filePath(QStringLiteral("wrapper")),
        QStringLiteral("#!/bin/sh\n'%1' --quiet --class Wrapped &\n").arg(XvfbServer::clientProgram()));

    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", server.display().toLocal8Bit());
    DesktopAppLauncher launcher({ applications() }, std::make_shared<X11WindowPlacer>(server.display()),
        [] {
            return ScreenFrames { { QRect(0, 0, 1280, 1024) }, 0 };
        },
        { std::chrono::milliseconds(0), std::chrono::milliseconds(300), 5 });
    const bool launched
        = runToEnd(launcher.launch(app(QStringLiteral("org.example.Client.desktop"), test.position)));
    qputenv("DISPLAY", display);

    EXPECT_TRUE(launched);
    const std::optional<quint32> window = server.windowOfClass(QString::fromLatin1(test.className));
    ASSERT_TRUE(window);
    EXPECT_EQ(server.geometry(*window), test.frame);
}

INSTANTIATE_TEST_SUITE_P(OnX11, DesktopAppWindows,
    testing::Values(WindowCase { "started_program", QStringLiteral("Exec=@client@ --quiet --class Direct\n"),
                        "Direct", "rightHalf", QRect(640, 0, 640, 1024) },
        WindowCase { "window_opens_late", QStringLiteral("Exec=@client@ --quiet --class Late --delay 500\n"),
            "Late", "bottomLeftQuarter", QRect(0, 512, 640, 512) },
        WindowCase { "opened_by_a_launcher_script",
            QStringLiteral("Exec=@dir@/wrapper\nStartupWMClass=Wrapped\n"), "Wrapped", "topHalf",
            QRect(0, 0, 1280, 512) },
        WindowCase { "previous_position_stays", QStringLiteral("Exec=@client@ --quiet --class Stays\n"),
            "Stays", "previous", QRect(10, 10, 200, 150) }),
    CaseName());

} // namespace
