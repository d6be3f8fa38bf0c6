#include "LayerRules.h"

#include "BuildGraph.h"
#include "IncludeGraph.h"

#include <QHash>
#include <QSet>

namespace {

enum class Layer {
    Foundation,
    Platform,
    Desktop,
    Models,
    Backend,
    SyncEngine,
    SyncDomains,
    Sync,
    App,
    Logic,
    Controls,
    ScreenPart,
    Screen,
    Top,
    Entry
};

const QSet<QString> WidgetModules { QStringLiteral("QtWidgets"), QStringLiteral("QtSvgWidgets"),
    QStringLiteral("QtMultimediaWidgets"), QStringLiteral("QtCharts"), QStringLiteral("QtOpenGLWidgets"),
    QStringLiteral("QtPrintSupport") };
const QSet<QString> GuiModules = WidgetModules
    + QSet<QString> { QStringLiteral("QtGui"), QStringLiteral("QtSvg"), QStringLiteral("QtOpenGL"),
          QStringLiteral("QtMultimedia") };

// The files that read the store's values and counts and need none of its objects: they
// stand on the store's reader, and no header they include, however deep, brings in the
// object context.
const QSet<QString> ValueReaders { QStringLiteral("Veyrune/Platform/Persistence/PendingWrites.h"),
    QStringLiteral("Veyrune/Platform/Persistence/StoreReader.h"),
    QStringLiteral("Veyrune/Platform/Persistence/StoreReader.cpp"),
    QStringLiteral("Veyrune/MainWindow/Sidebar/State/StoreListSource.h"),
    QStringLiteral("Veyrune/MainWindow/Sidebar/State/StoreListSource.cpp") };
const QString ObjectContext = QStringLiteral("Veyrune/Platform/Persistence/ModelContext.h");

bool isStateFolder(const QString& folder)
{
    return folder == u"State" || folder.endsWith(u"/State");
}

bool isThemeFolder(const QString& folder)
{
    return folder == u"Theme" || folder == u"Theme/State";
}

// The layer of each library named by its folder; the engines and the lists
// are logic like the state folders, the shared screen pieces sit below the
// screens that assemble them.
Layer layerOf(const QString& folder)
{
    if (folder.isEmpty())
        return Layer::Entry;
    static const QHash<QString, Layer> named {
        { QStringLiteral("Platform/Foundation"), Layer::Foundation },
        { QStringLiteral("Platform/Desktop"), Layer::Desktop },
        { QStringLiteral("Models"), Layer::Models },
        { QStringLiteral("Backend"), Layer::Backend },
        { QStringLiteral("Sync/Engine"), Layer::SyncEngine },
        { QStringLiteral("Sync/Domains"), Layer::SyncDomains },
        { QStringLiteral("Sync"), Layer::Sync },
        { QStringLiteral("App"), Layer::App },
        { QStringLiteral("Calendar"), Layer::Logic },
        { QStringLiteral("Scheduling"), Layer::Logic },
        { QStringLiteral("Scheduling/Language"), Layer::Logic },
        { QStringLiteral("Reminders"), Layer::Logic },
        { QStringLiteral("MainWindow/Lists"), Layer::Logic },
        { QStringLiteral("Theme"), Layer::Controls },
        { QStringLiteral("Detail/Sections"), Layer::ScreenPart },
        { QStringLiteral("Teams"), Layer::ScreenPart },
        { QStringLiteral("Timers"), Layer::ScreenPart },
        { QStringLiteral("Account"), Layer::ScreenPart },
        { QStringLiteral("Scheduling/Widgets"), Layer::ScreenPart },
        { QStringLiteral("Shell"), Layer::Top },
    };
    if (const auto found = named.constFind(folder); found != named.constEnd())
        return *found;
    if (folder.startsWith(u"Platform/"))
        return Layer::Platform;
    if (folder.startsWith(u"Sync/Domains/"))
        return Layer::SyncDomains;
    return isStateFolder(folder) ? Layer::Logic : Layer::Screen;
}

QString nameOf(const QString& folder)
{
    return folder.isEmpty() ? QStringLiteral("the entry") : folder;
}

bool mayInclude(const QString& fromFolder, const QString& toFolder)
{
    if (fromFolder == toFolder)
        return true;
    const Layer from = layerOf(fromFolder);
    const Layer to = layerOf(toFolder);
    const bool platform = to == Layer::Foundation || to == Layer::Platform || to == Layer::Desktop;
    if (isThemeFolder(fromFolder))
        return platform || to == Layer::Models || (fromFolder == u"Theme" && toFolder == u"Theme/State");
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
    case Layer::SyncEngine:
    case Layer::SyncDomains:
    case Layer::Sync:
    case Layer::App:
        return platform || (to >= Layer::Models && to <= from);
    case Layer::Logic:
    case Layer::Controls:
    case Layer::ScreenPart:
    case Layer::Screen:
    case Layer::Top:
        return to <= from;
    case Layer::Entry:
        return true;
    }
    return false;
}

// The room of a folder: its first part (Calendar, Detail, MainWindow …).
QString roomOf(const QString& folder)
{
    return folder.section(u'/', 0, 0);
}

// A room's kind rules (its XKindRules.h) are read in that room alone; what
// two rooms both read is a fact of the kind's models, or the theme's, which
// every screen stands on.
bool readsAnotherRoomsKindRules(const QString& fromFolder, const QString& target)
{
    const QString room = roomOf(IncludeGraph::folderOf(target));
    return target.endsWith(u"KindRules.h") && room != roomOf(fromFolder) && room != u"Theme";
}

// The Qt modules a folder's files must not reach, directly or through other headers.
QSet<QString> forbiddenModules(const QString& folder)
{
    switch (layerOf(folder)) {
    case Layer::Foundation:
    case Layer::Platform:
    case Layer::Models:
    case Layer::Backend:
    case Layer::SyncEngine:
    case Layer::SyncDomains:
    case Layer::Sync:
    case Layer::App:
        return GuiModules;
    case Layer::Logic:
        return WidgetModules;
    case Layer::Desktop:
    case Layer::Controls:
    case Layer::ScreenPart:
    case Layer::Screen:
    case Layer::Top:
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
            else if (readsAnotherRoomsKindRules(folder, *include.target))
                found.append(QStringLiteral("%1:%2 includes %3: %4 may not read the kind rules of %5")
                                 .arg(file)
                                 .arg(include.line)
                                 .arg(include.text, nameOf(folder), roomOf(targetFolder)));
        }
        if (ValueReaders.contains(file)) {
            if (const QStringList path = graph.pathToFile(file, ObjectContext); !path.isEmpty())
                found.append(
                    QStringLiteral("%1 reaches %2 (%3): it reads values alone, through StoreReader.h")
                        .arg(file, ObjectContext, path.join(QStringLiteral(" → "))));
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

QStringList linkViolations(const BuildGraph& graph)
{
    QStringList found;
    const QStringList libraries = graph.libraries();
    for (const QString& library : libraries) {
        const QString folder = graph.folderOf(library);
        for (const QString& linked : graph.linksOf(library)) {
            const QString linkedFolder = graph.folderOf(linked);
            if (libraries.contains(linked) && !mayInclude(folder, linkedFolder))
                found.append(QStringLiteral("%1 links %2: %3 may not depend on %4")
                                 .arg(library, linked, nameOf(folder), nameOf(linkedFolder)));
        }
    }
    return found;
}

} // namespace LayerRules
