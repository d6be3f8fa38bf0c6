#pragma once

#include "LaunchApprovals.h"
#include "LaunchTarget.h"
#include "TimedItem.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>

class UserDefaults;

// Opens one linked application; the desktop launching layer in the program.
class AppLauncher
{
public:
    virtual ~AppLauncher() = default;
    // Answers whether the application started.
    virtual QCoro::Task<bool> launch(LinkedApp app) = 0;
    // What `launch` would start for the app; none when no installed entry answers to it.
    virtual std::optional<LaunchTarget> target(const LinkedApp& app) const = 0;
};

// Runs one named shortcut without waiting for it to finish.
class ShortcutRunner
{
public:
    virtual ~ShortcutRunner() = default;
    virtual bool run(const QString& name) = 0;
};

// Asks the local user, once per application or shortcut, whether one that
// came with someone else's shared item may run on this computer.
class StartHookApproval
{
public:
    virtual ~StartHookApproval() = default;
    // `what` is what would run: the installed application or the shortcut.
    virtual QCoro::Task<bool> confirm(QString itemTitle, LaunchTarget what) = 0;
};

// The shortcuts tool, started with an argument list ("run", name) where it is
// installed; elsewhere the run fails with a log line.
class ProcessShortcutRunner final : public ShortcutRunner
{
public:
    explicit ProcessShortcutRunner(QString program = QStringLiteral("/usr/bin/shortcuts"));
    bool run(const QString& name) override;

private:
    QString m_program;
};

// Opens the applications one after another, pausing after each one that
// opened (not after the last); one that fails to open is skipped and the next
// follows at once.
QCoro::Task<void> launchLinkedApps(
    AppLauncher& launcher, QList<LinkedApp> apps, std::chrono::milliseconds pause);

// What a timer start runs for an item with a time-based target: its linked
// applications, then its shortcut. Applications and shortcuts of an item that
// someone else shares run only once the local user has allowed them; the
// answer is kept per user in the settings, so each is asked once.
class StartHooks : public QObject
{
    Q_OBJECT

public:
    StartHooks(AppLauncher& launcher, ShortcutRunner& shortcuts, StartHookApproval& approval,
        UserDefaults& defaults, QObject* parent = nullptr);

    static bool launchesApps(const TimedItem& item);
    static bool runsShortcut(const TimedItem& item);

    // Runs what the item asks for, on behalf of `userId`; returns when the
    // applications have been opened and the shortcut started.
    QCoro::Task<void> run(TimedItem item, QUuid userId);

    void setLaunchPause(std::chrono::milliseconds pause) { m_pause = pause; }

private:
    AppLauncher& m_launcher;
    ShortcutRunner& m_shortcuts;
    LaunchApprovals* m_approvals;
    std::chrono::milliseconds m_pause { 500 };
};
