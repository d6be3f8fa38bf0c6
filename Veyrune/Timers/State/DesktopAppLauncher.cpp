#include "DesktopAppLauncher.h"

#include "Veyrune/Platform/Desktop/DesktopEntry.h"
#include "Veyrune/Platform/Foundation/Log.h"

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

} // namespace

DesktopAppLauncher::DesktopAppLauncher()
    : DesktopAppLauncher(QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
{ }

DesktopAppLauncher::DesktopAppLauncher(QStringList applicationFolders)
    : m_folders(std::move(applicationFolders))
{ }

QCoro::Task<bool> DesktopAppLauncher::launch(LinkedApp app)
{
    const std::optional<DesktopEntry> entry = installedEntry(m_folders, app);
    if (!entry) {
        Log::line(
            Tag, Log::Marker::Failed, QStringLiteral("%1 is not an installed application").arg(app.name));
        co_return false;
    }
    const Result<QStringList> command = entry->commandLine();
    if (!command) {
        Log::line(Tag, Log::Marker::Failed, command.error().message);
        co_return false;
    }
    if (!QProcess::startDetached(command->first(), command->mid(1))) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("%1 could not be started").arg(app.name));
        co_return false;
    }
    Log::line(Tag, Log::Marker::Done, QStringLiteral("Opened %1").arg(app.name));
    co_return true;
}
