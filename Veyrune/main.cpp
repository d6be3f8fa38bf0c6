#include "Veyrune/Platform/Desktop/ColorSchemeMonitor.h"
#include "Veyrune/Platform/Desktop/DesktopUrlOpener.h"
#include "Veyrune/Platform/Desktop/InstanceChannel.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Sync/Cloud.h"
#include "Veyrune/Theme/State/SchemePalette.h"

#include <QApplication>
#include <QMainWindow>

namespace {

QList<QUrl> urlArguments(const QStringList& arguments)
{
    QList<QUrl> urls;
    for (const QString& argument : arguments.mid(1)) {
        const QUrl url(argument, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty())
            urls.append(url);
    }
    return urls;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veyrune"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veyrune"));
    QApplication::setOrganizationName(QStringLiteral("veyrune"));
    QApplication::setDesktopFileName(QStringLiteral("veyrune"));

    InstanceChannel instance;
    const auto role = instance.start(urlArguments(QApplication::arguments()));
    if (role && *role == InstanceChannel::Role::HandedOver)
        return 0;
    if (!role)
        Log::line(u"[VeyruneApp]", Log::Marker::Warning, role.error().message);

    const QPalette desktopPalette = QApplication::palette();
    ColorSchemeMonitor colorScheme(desktopPalette);
    QApplication::setPalette(schemePalette(colorScheme.scheme(), desktopPalette));
    QObject::connect(
        &colorScheme, &ColorSchemeMonitor::schemeChanged, &app, [desktopPalette](ColorScheme scheme) {
            QApplication::setPalette(schemePalette(scheme, desktopPalette));
        });

    Cloud::client().auth().setUrlOpener(std::make_unique<DesktopUrlOpener>());

    QMainWindow window;
    window.setObjectName(QStringLiteral("mainWindow"));
    window.setAccessibleName(QStringLiteral("Veyrune"));
    window.resize(1200, 800);
    QObject::connect(&instance, &InstanceChannel::activationRequested, &window, [&window] {
        window.show();
        window.raise();
        window.activateWindow();
    });
    window.show();
    return app.exec();
}
