#pragma once

#include "LaunchResources.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>

class AppLauncher;
class LaunchApprovals;
class ShortcutRunner;
class UrlOpener;

// Starts an event's or appointment's resources: opens its web link in the
// browser, opens its linked applications as every kind's are opened (one
// after another, a pause apart, each window placed by its layout) and runs
// its shortcut with the shortcuts tool (an argument list, never a shell).
// Applications and shortcuts of an item someone else shares run only once the
// local user has allowed each of them.
class ResourceLauncher : public QObject
{
    Q_OBJECT

public:
    ResourceLauncher(UrlOpener& urls, AppLauncher& apps, ShortcutRunner& shortcuts,
        LaunchApprovals& approvals, QObject* parent = nullptr);

    // After each application that opened, before the next one.
    static constexpr std::chrono::milliseconds LaunchPause { 500 };

    // On behalf of `userId`; each step runs whatever the others did.
    QCoro::Task<void> launch(LaunchResources resources, QUuid userId);

    void setLaunchPause(std::chrono::milliseconds pause) { m_pause = pause; }

private:
    UrlOpener& m_urls;
    AppLauncher& m_apps;
    ShortcutRunner& m_shortcuts;
    LaunchApprovals& m_approvals;
    std::chrono::milliseconds m_pause = LaunchPause;
};
