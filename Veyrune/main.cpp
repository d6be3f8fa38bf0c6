#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Desktop/ColorSchemeMonitor.h"
#include "Veyrune/Platform/Desktop/DesktopUrlOpener.h"
#include "Veyrune/Platform/Desktop/InstanceChannel.h"
#include "Veyrune/Platform/Desktop/UserDesktopEntry.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/FreedesktopNotificationServer.h"
#include "Veyrune/Platform/Notifications/SpeechDispatcher.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Shell/Launcher.h"
#include "Veyrune/Sync/Engine/Cloud.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Theme/ApplicationAccessible.h"
#include "Veyrune/Theme/DialogPrompter.h"
#include "Veyrune/Theme/State/SchemePalette.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

constexpr QStringView Tag = u"[VeyruneApp]";

QStringList linkArguments(const QStringList& arguments)
{
    QStringList links;
    for (const QString& argument : arguments.mid(1)) {
        if (InstanceChannel::isLink(argument))
            links.append(argument);
    }
    return links;
}

// The desktop's light or dark look, unless the user chose one ("profile.theme").
void applyColorScheme(const ColorSchemeMonitor& desktop, const QPalette& desktopPalette)
{
    const QString chosen
        = UserDefaults::standard().string(QStringLiteral("profile.theme"), QString()).toLower();
    ColorScheme scheme = desktop.scheme();
    if (chosen == u"light")
        scheme = ColorScheme::Light;
    else if (chosen == u"dark")
        scheme = ColorScheme::Dark;
    QApplication::setPalette(schemePalette(scheme, desktopPalette));
}

void installDesktopEntry()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const auto installed = UserDesktopEntry::install(data, QCoreApplication::applicationFilePath());
    if (!installed) {
        Log::line(Tag, Log::Marker::Warning, installed.error().message);
        return;
    }
    if (installed->written)
        UserDesktopEntry::registerLinkHandler();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ApplicationAccessible::install();
    QApplication::setApplicationName(QStringLiteral("veyrune"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veyrune"));
    QApplication::setOrganizationName(QStringLiteral("veyrune"));
    QApplication::setDesktopFileName(QStringLiteral("veyrune"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/desktop/veyrune.svg")));
    // Closing the window leaves the program running, with its reminders and the tray.
    QApplication::setQuitOnLastWindowClosed(false);

    // A second start hands its links to the running program and ends before
    // it opens anything.
    const QStringList links = linkArguments(QApplication::arguments());
    InstanceChannel instance;
    const auto role = instance.start(links);
    if (role && *role == InstanceChannel::Role::HandedOver)
        return 0;
    if (!role)
        Log::line(Tag, Log::Marker::Warning, role.error().message);

    VeyruneStyle::install();
    const QPalette desktopPalette = QApplication::palette();
    ColorSchemeMonitor colorScheme(desktopPalette);
    applyColorScheme(colorScheme, desktopPalette);
    QObject::connect(&colorScheme, &ColorSchemeMonitor::schemeChanged, &app,
        [&colorScheme, desktopPalette] { applyColorScheme(colorScheme, desktopPalette); });
    QObject::connect(&UserDefaults::standard(), &UserDefaults::changed, &app,
        [&colorScheme, desktopPalette](const QString& key) {
            if (key == u"profile.theme")
                applyColorScheme(colorScheme, desktopPalette);
        });

    // The program's one backend client; signing out clears its session but
    // keeps it.
    BackendClient backend(Cloud::url(), Cloud::apiKey());
    backend.auth().setUrlOpener(std::make_unique<DesktopUrlOpener>());
    installDesktopEntry();

    DialogPrompter prompter;
    AppNotices notices;
    FreedesktopNotificationServer notificationServer;
    SpeechDispatcher speech;
    SyncRegistry registry;
    Launcher launcher({ ModelContainer::defaultStorePath(), prompter, [&](ModelContainer& store) {
                           return VeyruneApp::Installation { store, UserDefaults::standard(), backend,
                               notices, notificationServer, speech, registry, prompter,
                               QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                   .filePath(QStringLiteral("images")) };
                       } });
    const auto start = [&]() -> QCoro::Task<void> {
        if (!co_await launcher.start()) {
            QCoreApplication::exit(1);
            co_return;
        }
        // The program is made again when its store is found damaged and moved aside.
        QObject::connect(&launcher, &Launcher::quitRequested, &app, [] { QCoreApplication::exit(1); });
        QObject::connect(&instance, &InstanceChannel::activationRequested, &launcher, [&launcher] {
            if (VeyruneApp* program = launcher.program())
                program->showMainWindow();
        });
        QObject::connect(
            &instance, &InstanceChannel::urlReceived, &launcher, [&launcher](const QString& link) {
                if (VeyruneApp* program = launcher.program())
                    program->handleURL(link);
            });
        for (const QString& link : links)
            launcher.program()->handleURL(link);
    };
    start();
    return app.exec();
}
