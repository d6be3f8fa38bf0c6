#include "DesktopAppLauncher.h"

#include "Veyrune/Platform/Desktop/DesktopEntry.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QCoro/QCoroTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString Tag = QStringLiteral("[AppLauncher]");

std::optional<DesktopEntry> installedEntry(const QStringList& folders, const LinkedApp& app)
{
    const QString wanted
        = QFileInfo(app.path).isAbsolute() ? QFileInfo(app.path).canonicalFilePath() : app.path;
    for (const DesktopEntry& entry : DesktopEntry::installedApplications(folders)) {
        if (entry.id() == wanted || QFileInfo(entry.path()).canonicalFilePath() == wanted
            || (app.bundleIdentifier && entry.id() == *app.bundleIdentifier))
            return entry;
    }
    return std::nullopt;
}

// The started process, and the class names its windows may carry when it
// hands them to another process: the entry's declared window class, its id,
// the app's identifier and the program's name.
WindowPlacer::Owner windowOwner(
    const LinkedApp& app, const DesktopEntry& entry, const QString& program, qint64 pid)
{
    QString id = entry.id();
    id.chop(id.endsWith(u".desktop") ? 8 : 0);
    QStringList names { entry.value(QStringLiteral("StartupWMClass")), id,
        app.bundleIdentifier.value_or(QString()), QFileInfo(program).fileName() };
    names.removeAll(QString());
    names.removeDuplicates();
    return { app.name, pid, names };
}

// Waits for the window, then tries to move it until it has taken its place
// or the tries are used up; a window that never comes is given up silently.
// Holds only its own copies, as the launcher may be gone by then.
QCoro::Task<void> placeWindow(std::shared_ptr<WindowPlacer> placer, std::function<ScreenFrames()> screens,
    DesktopAppLauncher::PlacementTiming timing, WindowPlacer::Owner owner, WindowLayout layout,
    QUuid appRefId, DesktopAppLauncher::LayoutLookup lookup)
{
    co_await QCoro::sleepFor(timing.settle);
    if (lookup) {
        // The reference may have been edited or deleted while the application opened.
        const std::optional<WindowLayout> now = lookup(appRefId);
        if (!now)
            co_return;
        layout = *now;
    }
    for (int attempt = 1; attempt <= timing.attempts; ++attempt) {
        if (attempt > 1)
            co_await QCoro::sleepFor(timing.retry);
        // Displays may come and go while the application opens.
        const std::optional<QRect> frame = layout.frameOn(screens());
        if (!frame)
            co_return;
        if (placer->placeFirstWindow(owner, *frame) != WindowPlacer::Outcome::NotPlaced)
            co_return;
    }
}

} // namespace

DesktopAppLauncher::DesktopAppLauncher()
    : DesktopAppLauncher(QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
{ }

DesktopAppLauncher::DesktopAppLauncher(QStringList applicationFolders)
    : DesktopAppLauncher(
        std::move(applicationFolders), WindowPlacer::forSession(), &ScreenFrames::current, PlacementTiming {})
{ }

DesktopAppLauncher::DesktopAppLauncher(QStringList applicationFolders, std::shared_ptr<WindowPlacer> placer,
    std::function<ScreenFrames()> screens, PlacementTiming timing)
    : m_folders(std::move(applicationFolders))
    , m_placer(std::move(placer))
    , m_screens(std::move(screens))
    , m_timing(timing)
{ }

std::optional<LaunchTarget> DesktopAppLauncher::target(const LinkedApp& app) const
{
    const std::optional<DesktopEntry> entry = installedEntry(m_folders, app);
    if (!entry)
        return std::nullopt;
    const Result<QStringList> command = entry->commandLine();
    if (!command)
        return std::nullopt;
    return LaunchTarget { entry->id(), entry->name(), entry->iconName(), command->first() };
}

QCoro::Task<bool> DesktopAppLauncher::launch(LinkedApp app)
{
    const std::optional<DesktopEntry> entry = installedEntry(m_folders, app);
    if (!entry) {
        Log::line(
            Tag, Log::Marker::Failed, QStringLiteral("%1 is not an installed application").arg(app.name));
        co_return false;
    }
    // Nothing of a failed launch is shown on screen; its log line is the one
    // place that tells why an application did not open.
    const Result<QStringList> command = entry->commandLine();
    if (!command) {
        Log::line(Tag, Log::Marker::Failed, command.error().message);
        co_return false;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(command->first(), command->mid(1), QString(), &pid)) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("%1 could not be started").arg(app.name));
        co_return false;
    }
    Log::line(Tag, Log::Marker::Done, QStringLiteral("Opened %1").arg(app.name));
    // Without a lookup the layout cannot change during the wait: one that
    // leaves the window alone needs no wait.
    if (m_lookup || app.layout.area())
        co_await placeWindow(m_placer, m_screens, m_timing, windowOwner(app, *entry, command->first(), pid),
            app.layout, app.id, m_lookup);
    co_return true;
}
