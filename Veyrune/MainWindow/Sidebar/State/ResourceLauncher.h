#pragma once

#include "LaunchResources.h"

#include <QCoro/QCoroTask>
#include <QObject>

class AppLauncher;
class LaunchApprovals;
class ShortcutRunner;
class UrlOpener;

// Starts an event's or appointment's resources: opens its web link in the
// browser, opens each linked application through its desktop entry and runs
// its shortcut with the shortcuts tool (an argument list, never a shell).
// Applications and shortcuts of an item someone else shares run only once the
// local user has allowed each of them.
class ResourceLauncher : public QObject
{
    Q_OBJECT

public:
    ResourceLauncher(UrlOpener& urls, AppLauncher& apps, ShortcutRunner& shortcuts,
        LaunchApprovals& approvals, QObject* parent = nullptr);

    // On behalf of `userId`; each step runs whatever the others did.
    QCoro::Task<void> launch(LaunchResources resources, QUuid userId);

private:
    UrlOpener& m_urls;
    AppLauncher& m_apps;
    ShortcutRunner& m_shortcuts;
    LaunchApprovals& m_approvals;
};
