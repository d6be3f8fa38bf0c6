#include "BuildGraph.h"
#include "IncludeGraph.h"
#include "LayerRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LayeringTest, everyIncludeOfTheProgramPointsDown)
{
    IncludeGraph graph(QStringLiteral(VEYRUNE_SOURCE_DIR), QStringLiteral(VEYRUNE_QT_INCLUDE_DIR));
    ASSERT_GT(graph.files().size(), 100) << "the source tree was not found";
    for (const QString& violation : LayerRules::violations(graph))
        ADD_FAILURE() << violation.toStdString();
}

// The libraries CMake builds follow the same order as the includes, and
// every file of the program is in one of them: a file left out of every
// list would not be built at all.
TEST(LayeringTest, theBuildGraphPointsDownAndBuildsEveryFile)
{
    const BuildGraph build = BuildGraph::fromFile(QStringLiteral(VEYRUNE_BUILD_GRAPH));
    ASSERT_GT(build.libraries().size(), 50) << "the configure wrote no build graph at " VEYRUNE_BUILD_GRAPH;
    for (const QString& violation : LayerRules::linkViolations(build))
        ADD_FAILURE() << violation.toStdString();
    const IncludeGraph tree(QStringLiteral(VEYRUNE_SOURCE_DIR), QStringLiteral(VEYRUNE_QT_INCLUDE_DIR));
    for (const QString& file : build.unlisted(tree.files()))
        ADD_FAILURE() << file.toStdString() << " is in no library's sources";
}

TEST(LayeringTest, aLinkAgainstTheOrderAndAFileNoLibraryListsAreFound)
{
    const BuildGraph build = BuildGraph::fromText(
        QStringLiteral("library VeyruneModels Models\n"
                       "library VeyruneSyncEngine Sync/Engine\n"
                       "library VeyruneSyncDomains Sync/Domains\n"
                       "library VeyruneSync Sync\n"
                       "library VeyruneShell Shell\n"
                       "library veyrune .\n"
                       "source VeyruneModels Veyrune/Models/LocalGoal.h\n"
                       "source VeyruneSyncDomains Veyrune/Sync/Domains/Goal/GoalApply.cpp\n"
                       "source veyrune Veyrune/main.cpp\n"
                       "link VeyruneModels VeyruneSync\n"
                       "link VeyruneModels Qt6::Core\n"
                       "link VeyruneSyncEngine VeyruneSyncDomains\n"
                       "link VeyruneSyncDomains VeyruneSyncEngine\n"
                       "link VeyruneSync VeyruneSyncDomains\n"
                       "link VeyruneShell VeyruneSync\n"
                       "link veyrune VeyruneShell\n"));

    EXPECT_EQ(LayerRules::linkViolations(build),
        (QStringList { QStringLiteral("VeyruneModels links VeyruneSync: Models may not depend on Sync"),
            QStringLiteral(
                "VeyruneSyncEngine links VeyruneSyncDomains: Sync/Engine may not depend on Sync/Domains") }));
    EXPECT_EQ(build.unlisted({ QStringLiteral("Veyrune/Models/LocalGoal.h"),
                  QStringLiteral("Veyrune/Models/LocalGoal.cpp"), QStringLiteral("Veyrune/main.cpp") }),
        QStringList { QStringLiteral("Veyrune/Models/LocalGoal.cpp") });
}

// A tree of a few files with one breach of each rule, so the check is seen to bite.
class LayeringRulesTest : public testing::Test
{
protected:
    void write(const QString& path, const QByteArray& content)
    {
        const QString full = tree.filePath(path);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QStringList violations()
    {
        IncludeGraph graph(tree.path(), QStringLiteral(VEYRUNE_QT_INCLUDE_DIR));
        return LayerRules::violations(graph);
    }

    QTemporaryDir tree;
};

TEST_F(LayeringRulesTest, aCleanTreePasses)
{
    write("Veyrune/Platform/Foundation/Clock.h", "#include <QDateTime>\n");
    write("Veyrune/Models/Goal.h", "#include \"Veyrune/Platform/Foundation/Clock.h\"\n");
    write("Veyrune/Sync/Sync.h", "#include \"Veyrune/Models/Goal.h\"\n#include <QNetworkReply>\n");
    write("Veyrune/Theme/Chip.h", "#include <QWidget>\n#include \"Veyrune/Theme/State/Colors.h\"\n");
    write("Veyrune/Theme/State/Colors.h", "#include <QColor>\n#include \"Veyrune/Models/Goal.h\"\n");
    write("Veyrune/Detail/State/GoalState.h", "#include \"Veyrune/Sync/Sync.h\"\n#include <QColor>\n");
    write(
        "Veyrune/Detail/GoalDetail.h", "#include \"State/GoalState.h\"\n#include \"Veyrune/Theme/Chip.h\"\n");
    write("Veyrune/Detail/Sections/DateSection.h", "#include <QWidget>\n#include \"Veyrune/Theme/Chip.h\"\n");
    write("Veyrune/Detail/GoalDetail.cpp", "#include \"Veyrune/Detail/Sections/DateSection.h\"\n");
    write("Veyrune/Shell/MainWindow.h", "#include \"Veyrune/Detail/GoalDetail.h\"\n");
    write("Veyrune/main.cpp", "#include \"Veyrune/Shell/MainWindow.h\"\n");
    EXPECT_EQ(violations(), QStringList {});
}

TEST_F(LayeringRulesTest, eachBreachIsNamed)
{
    write("Veyrune/Sync/Sync.h", "#include <QObject>\n");
    write("Veyrune/Theme/Chip.h", "#include <QWidget>\n");
    write("Veyrune/Theme/Colors.h", "#include <QColor>\n");
    write("Veyrune/Models/Goal.h", "\n#include \"Veyrune/Sync/Sync.h\"\n");
    write("Veyrune/Sync/Painter.h", "#include \"Veyrune/Theme/Colors.h\"\n");
    write("Veyrune/Backend/Record.h", "#include <QtGui/QImage>\n");
    write("Veyrune/Detail/State/GoalState.h", "#include \"Veyrune/Detail/Helper.h\"\n");
    write("Veyrune/Detail/Helper.h", "#include \"Veyrune/Theme/Chip.h\"\n");
    write("Veyrune/Theme/Uses.h", "#include \"Veyrune/Sync/Sync.h\"\n");
    write("Veyrune/Theme/State/Manager.h", "#include \"Veyrune/Theme/Colors.h\"\n#include <QLabel>\n");
    // Wrong ways among the screens and the logic under them.
    write("Veyrune/Detail/Sections/DateSection.h", "#include <QWidget>\n");
    write("Veyrune/Shell/MainWindow.h", "#include <QMainWindow>\n");
    write("Veyrune/MainWindow/Sidebar/Sidebar.h", "#include <QWidget>\n");
    write("Veyrune/Scheduling/Engine.h", "#include \"Veyrune/Detail/Sections/DateSection.h\"\n");
    write("Veyrune/MainWindow/Lists/GoalLists.h", "#include \"Veyrune/Shell/MainWindow.h\"\n");
    write("Veyrune/Scheduling/Language/Parser.h", "#include <QWidget>\n");
    write("Veyrune/Calendar/EventItem.h", "#include \"Veyrune/MainWindow/Sidebar/Sidebar.h\"\n");
    write("Veyrune/Notes/State/NotesState.h", "#include \"Veyrune/Theme/Chip.h\"\n");
    write("Veyrune/Detail/Sections/Uses.h", "#include \"Veyrune/MainWindow/Sidebar/Sidebar.h\"\n");
    // A room's kind rules read from another room, beside the room's own reader.
    write("Veyrune/Calendar/State/CalendarKindRules.h", "#include <QStringView>\n");
    write("Veyrune/Calendar/ItemDetail/State/Counts.h",
        "#include \"Veyrune/Calendar/State/CalendarKindRules.h\"\n");
    write("Veyrune/Preferences/State/Sync.h", "#include \"Veyrune/Calendar/State/CalendarKindRules.h\"\n");
    write("Veyrune/Theme/State/ThemeKindRules.h", "#include <QStringView>\n");
    write("Veyrune/MenuBar/Card.h", "#include \"Veyrune/Theme/State/ThemeKindRules.h\"\n");

    const QStringList found = violations();
    const auto reports = [&](const char* fragment) {
        return std::any_of(found.begin(), found.end(),
            [&](const QString& v) { return v.contains(QString::fromUtf8(fragment)); });
    };
    EXPECT_TRUE(
        reports("Veyrune/Models/Goal.h:2 includes \"Veyrune/Sync/Sync.h\": Models may not depend on Sync"));
    EXPECT_TRUE(reports(
        "Veyrune/Sync/Painter.h:1 includes \"Veyrune/Theme/Colors.h\": Sync may not depend on Theme"));
    EXPECT_TRUE(reports("Veyrune/Sync/Painter.h reaches QtGui"));
    EXPECT_TRUE(reports("Veyrune/Backend/Record.h reaches QtGui"));
    EXPECT_TRUE(
        reports("Veyrune/Detail/State/GoalState.h reaches QtWidgets (Veyrune/Detail/State/GoalState.h → "
                "Veyrune/Detail/Helper.h → Veyrune/Theme/Chip.h → <QWidget>)"));
    EXPECT_TRUE(
        reports("Veyrune/Theme/Uses.h:1 includes \"Veyrune/Sync/Sync.h\": Theme may not depend on Sync"));
    EXPECT_TRUE(
        reports("Veyrune/Theme/State/Manager.h:1 includes \"Veyrune/Theme/Colors.h\": Theme/State may "
                "not depend on Theme"));
    EXPECT_TRUE(reports("Veyrune/Theme/State/Manager.h reaches QtWidgets"));
    EXPECT_TRUE(reports("Veyrune/Scheduling/Engine.h:1 includes \"Veyrune/Detail/Sections/DateSection.h\": "
                        "Scheduling may not depend on Detail/Sections"));
    EXPECT_TRUE(reports("Veyrune/Scheduling/Engine.h reaches QtWidgets"));
    EXPECT_TRUE(reports("Veyrune/MainWindow/Lists/GoalLists.h:1 includes \"Veyrune/Shell/MainWindow.h\": "
                        "MainWindow/Lists may not depend on Shell"));
    EXPECT_TRUE(reports("Veyrune/MainWindow/Lists/GoalLists.h reaches QtWidgets"));
    EXPECT_TRUE(reports("Veyrune/Scheduling/Language/Parser.h reaches QtWidgets (Veyrune/Scheduling/Language/"
                        "Parser.h → <QWidget>): Scheduling/Language stays free of it"));
    EXPECT_TRUE(reports("Veyrune/Calendar/EventItem.h:1 includes \"Veyrune/MainWindow/Sidebar/Sidebar.h\": "
                        "Calendar may not depend on MainWindow/Sidebar"));
    EXPECT_TRUE(reports("Veyrune/Calendar/EventItem.h reaches QtWidgets"));
    EXPECT_TRUE(reports("Veyrune/Notes/State/NotesState.h:1 includes \"Veyrune/Theme/Chip.h\": Notes/State "
                        "may not depend on Theme"));
    EXPECT_TRUE(reports("Veyrune/Notes/State/NotesState.h reaches QtWidgets"));
    EXPECT_TRUE(reports("Veyrune/Detail/Sections/Uses.h:1 includes \"Veyrune/MainWindow/Sidebar/Sidebar.h\": "
                        "Detail/Sections may not depend on MainWindow/Sidebar"));
    EXPECT_TRUE(
        reports("Veyrune/Detail/State/GoalState.h:1 includes \"Veyrune/Detail/Helper.h\": Detail/State "
                "may not depend on Detail"));
    EXPECT_TRUE(reports("Veyrune/Preferences/State/Sync.h:1 includes "
                        "\"Veyrune/Calendar/State/CalendarKindRules.h\": Preferences/State may not read the "
                        "kind rules of Calendar"));
    EXPECT_EQ(found.size(), 20) << found.join(u'\n').toStdString();
}

// A file that reads the store's values alone stands on the reader; the object context
// reached through any header it includes is named with the way it came.
TEST_F(LayeringRulesTest, aValueReaderDoesNotReachTheObjectContext)
{
    write("Veyrune/Platform/Persistence/ModelContext.h", "#include \"StoreReader.h\"\n");
    write("Veyrune/Platform/Persistence/StoreReader.h", "#include <QStringList>\n");
    write("Veyrune/MainWindow/Lists/Window.h", "#include \"Veyrune/Platform/Persistence/ModelContext.h\"\n");
    write("Veyrune/MainWindow/Sidebar/State/StoreListSource.h",
        "#include \"Veyrune/Platform/Persistence/StoreReader.h\"\n");
    write("Veyrune/MainWindow/Sidebar/State/StoreListSource.cpp",
        "#include \"StoreListSource.h\"\n#include \"Veyrune/MainWindow/Lists/Window.h\"\n");
    // A file that needs objects holds the context.
    write("Veyrune/MainWindow/Sidebar/State/SidebarLists.cpp",
        "#include \"StoreListSource.h\"\n#include \"Veyrune/Platform/Persistence/ModelContext.h\"\n");

    EXPECT_EQ(violations(),
        QStringList { QStringLiteral("Veyrune/MainWindow/Sidebar/State/StoreListSource.cpp reaches "
                                     "Veyrune/Platform/Persistence/ModelContext.h "
                                     "(Veyrune/MainWindow/Sidebar/State/StoreListSource.cpp → "
                                     "Veyrune/MainWindow/Lists/Window.h → "
                                     "Veyrune/Platform/Persistence/ModelContext.h): it reads values "
                                     "alone, through StoreReader.h") });
}

// Within the sync, the engine knows no domain and the domains know none of
// the direct calls; a domain may use what the domains share and another domain.
TEST_F(LayeringRulesTest, theSyncLibrariesPointDown)
{
    write("Veyrune/Sync/Engine/SyncDomain.h", "#include \"Veyrune/Backend/Record.h\"\n");
    write("Veyrune/Sync/Engine/Pull.h", "#include \"Veyrune/Sync/Domains/Goal/GoalApply.h\"\n");
    write("Veyrune/Sync/Domains/ItemRows.h", "#include \"Veyrune/Sync/Engine/SyncDomain.h\"\n");
    write("Veyrune/Sync/Domains/Goal/GoalApply.h",
        "#include \"Veyrune/Sync/Domains/ItemRows.h\"\n#include \"Veyrune/Sync/PeopleCalls.h\"\n");
    write("Veyrune/Sync/Domains/Habit/HabitPull.h", "#include \"Veyrune/Sync/Domains/Goal/GoalApply.h\"\n");
    write("Veyrune/Sync/PeopleCalls.h", "#include \"Veyrune/Sync/Domains/ItemRows.h\"\n");
    write("Veyrune/App/Domains.h", "#include \"Veyrune/Sync/Domains/Habit/HabitPull.h\"\n");

    EXPECT_EQ(violations(),
        (QStringList {
            QStringLiteral("Veyrune/Sync/Domains/Goal/GoalApply.h:2 includes "
                           "\"Veyrune/Sync/PeopleCalls.h\": Sync/Domains/Goal may not depend on Sync"),
            QStringLiteral("Veyrune/Sync/Engine/Pull.h:1 includes \"Veyrune/Sync/Domains/Goal/GoalApply.h\": "
                           "Sync/Engine may not depend on Sync/Domains/Goal") }));
}

} // namespace
