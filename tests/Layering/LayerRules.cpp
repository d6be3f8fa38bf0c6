#include "LayerRules.h"

#include "IncludeGraph.h"

#include <QSet>

namespace {

enum class Layer { Foundation, Platform, Desktop, Models, Backend, Sync, App, Theme, Screen, Entry };

const QSet<QString> WidgetModules { QStringLiteral("QtWidgets"), QStringLiteral("QtSvgWidgets"),
    QStringLiteral("QtMultimediaWidgets"), QStringLiteral("QtCharts"), QStringLiteral("QtOpenGLWidgets"),
    QStringLiteral("QtPrintSupport") };
const QSet<QString> GuiModules = WidgetModules
    + QSet<QString> { QStringLiteral("QtGui"), QStringLiteral("QtSvg"), QStringLiteral("QtOpenGL"),
          QStringLiteral("QtMultimedia") };

Layer layerOf(const QString& folder)
{
    if (folder.isEmpty())
        return Layer::Entry;
    if (folder == u"Platform/Foundation")
        return Layer::Foundation;
    if (folder == u"Platform/Desktop")
        return Layer::Desktop;
    if (folder.startsWith(u"Platform/"))
        return Layer::Platform;
    if (folder == u"Theme" || folder.startsWith(u"Theme/"))
        return Layer::Theme;
    static const QHash<QString, Layer> named { { QStringLiteral("Models"), Layer::Models },
        { QStringLiteral("Backend"), Layer::Backend }, { QStringLiteral("Sync"), Layer::Sync },
        { QStringLiteral("App"), Layer::App } };
    return named.value(folder, Layer::Screen);
}

QString nameOf(const QString& folder)
{
    return folder.isEmpty() ? QStringLiteral("the entry") : folder;
}

bool isStateFolder(const QString& folder)
{
    return folder == u"State" || folder.endsWith(u"/State");
}

bool mayInclude(const QString& fromFolder, const QString& toFolder)
{
    if (fromFolder == toFolder)
        return true;
    const Layer from = layerOf(fromFolder);
    const Layer to = layerOf(toFolder);
    const bool platform = to == Layer::Foundation || to == Layer::Platform || to == Layer::Desktop;
    switch (from) {
    case Layer::Foundation:
        return false;
    case Layer::Platform:
    case Layer::Desktop:
        return to == Layer::Foundation;
    case Layer::Models:
        return to == Layer::Foundation || toFolder == u"Platform/Persistence";
    case Layer::Backend:
        return platform || to == Layer::Models;
    case Layer::Sync:
        return platform || to == Layer::Models || to == Layer::Backend;
    case Layer::App:
        return platform || to == Layer::Models || to == Layer::Backend || to == Layer::Sync;
    case Layer::Theme:
        return platform || to == Layer::Models || (to == Layer::Theme && isStateFolder(toFolder));
    case Layer::Screen:
        return to != Layer::Entry;
    case Layer::Entry:
        return true;
    }
    return false;
}

// The Qt modules a folder's files must not reach, directly or through other headers.
QSet<QString> forbiddenModules(const QString& folder)
{
    switch (layerOf(folder)) {
    case Layer::Foundation:
    case Layer::Platform:
    case Layer::Models:
    case Layer::Backend:
    case Layer::Sync:
    case Layer::App:
        return GuiModules;
    case Layer::Screen:
    case Layer::Theme:
        return isStateFolder(folder) ? WidgetModules : QSet<QString> {};
    case Layer::Desktop:
    case Layer::Entry:
        break;
    }
    return {};
}

} // namespace

namespace LayerRules {

QStringList violations(IncludeGraph& graph)
{
    QStringList found;
    for (const QString& file : graph.files()) {
        const QString folder = IncludeGraph::folderOf(file);
        for (const IncludeGraph::Include& include : graph.includesOf(file)) {
            if (!include.target)
                continue;
            const QString targetFolder = IncludeGraph::folderOf(*include.target);
            if (!mayInclude(folder, targetFolder))
                found.append(QStringLiteral("%1:%2 includes %3: %4 may not depend on %5")
                                 .arg(file)
                                 .arg(include.line)
                                 .arg(include.text, nameOf(folder), targetFolder));
        }
        const QSet<QString> reached = graph.qtModulesReached(file);
        for (const QString& module : forbiddenModules(folder)) {
            if (reached.contains(module))
                found.append(
                    QStringLiteral("%1 reaches %2 (%3): %4 stays free of it")
                        .arg(file, module, graph.pathToModule(file, module).join(QStringLiteral(" → ")),
                            nameOf(folder)));
        }
    }
    return found;
}

} // namespace LayerRules
