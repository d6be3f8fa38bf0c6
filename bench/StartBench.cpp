// The program's start as a person with years of items meets it: the real
// launcher opens a store of goals, tasks and events (5:3:2) shaped as after
// years of use (done goals and tasks, categories, tags and notes: see
// MixedStore) and shows the window on the "All" dashboard, offline; timed from
// the process's start to the window settled and painted, with the process's
// peak memory. Each start runs in a process of its own, so that one start's
// memory is not the next one's: 100,000 items and 1,000,000, five starts each
// (the median time and the median peak count, not the best). Given `--baseline <another build of this
// benchmark>`, that build starts over the same store files first (or over those in
// `--baseline-stores <folder>`: a build of another schema needs its own), for
// figures side by side. The store keeps its lists' counts between sessions: a line
// starts over the 1,000,000 items after one row of each listed kind was written by
// another program, which has those lists counted again, and the last one after a
// session that wrote them and ended without closing (its counts lost, its
// write-ahead log left, so that the start checks the whole file too).
#include "Veyrune/App/SharedStore.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/SqliteDatabase.h"
#include "Veyrune/Shell/Launcher.h"
#include "Veyrune/Shell/MainWindow.h"

#include "BenchProgram.h"
#include "MixedStore.h"
#include "PeakMemory.h"

#include "Support/OfflineSession.h"
#include "Support/RunToEnd.h"

#include "Veyrune/Platform/Backend/MemorySessionStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr int Starts = 5;
constexpr double RatioAim = 1.5;
constexpr double LargeMemoryAimMiB = 300;
constexpr double SmallMemoryAimMiB = 150;

struct Figures
{
    double ms = 0;
    double peakMiB = 0;
};

// In the child: one start, printed as "<ms> <MiB>".
int startOnce(const QString& storePath, const QElapsedTimer& sinceMain)
{
    QTemporaryDir folder;
    Surroundings around(folder.path());
    auto sessions = std::make_shared<MemorySessionStore>();
    runToEnd(sessions->save(offlineSession(around.user)));
    BackendClient backend(QUrl(QStringLiteral("http://127.0.0.1:9")), QString(), sessions);
    SyncRegistry registry;
    Launcher launcher({ storePath, around.prompter, [&](ModelContainer& store) {
                           return VeyruneApp::Installation { store, around.defaults, backend, around.center,
                               around.server, around.speaker, registry, around.prompter,
                               around.folder + QStringLiteral("/images") };
                       } });
    if (!runToEnd(launcher.start()))
        qFatal("the program did not start over %s", qPrintable(storePath));
    settle();
    (void)launcher.program()->mainWindow()->grab();
    settle();
    std::printf("%lld %.1f\n", sinceMain.elapsed(), PeakMemory::residentMiB());
    std::fflush(stdout);
    // The start is measured; the program's teardown (and the store's check, if it still reads) is not.
    // Of the teardown only what a clean close leaves for the next start is done: the counts kept.
    (void)launcher.store()->mainContext().reader().keepCounts();
    std::_Exit(0);
}

// As after a session that ended cleanly: a start that was measured and cut
// short leaves the store's write-ahead log, which makes the next start check
// the whole file at once. Each start signs in as a user of its own (a build
// given by --baseline makes its own), so the store forgets whose it is: else
// every start but the first would find another's store and push its rows
// before the window settles. The timeline settings the first sync makes go
// too: they name the user, and a store that records nobody is the one its
// rows name. Done in plain SQL, as are the writes below, so that this build's
// schema does not reshape the store a baseline build starts over.
void closeCleanly(const QString& storePath)
{
    SqliteDatabase db;
    // The key StoreAccount keeps the store's user under, among the store's values.
    if (!db.open(storePath)
        || !db.execute(QStringLiteral("DELETE FROM _veyrune_meta WHERE key = 'value:storeAccount'"))
        || !db.execute(QStringLiteral("DELETE FROM LocalTimelineSettings")))
        qFatal("the benchmark's store %s cannot be closed cleanly", qPrintable(storePath));
}

// One row of each listed kind written by another program (or device) since the last
// session: the start after counts those lists again instead of reading their kept counts.
SqliteDatabase& writeTheLists(SqliteDatabase& db, const QString& storePath)
{
    if (!db.open(storePath))
        qFatal("the benchmark's store %s does not open", qPrintable(storePath));
    for (const char* table : { "LocalGoal", "LocalTask", "LocalEvent" }) {
        if (!db.execute(QStringLiteral("UPDATE %1 SET title = title WHERE _pk = (SELECT min(_pk) FROM %1)")
                            .arg(QLatin1String(table))))
            qFatal("the benchmark's store does not take a write");
    }
    return db;
}

// In the child: the lists written by a session that then ends without closing, its
// write-ahead log left behind.
int writeAndEndUncleanly(const QString& storePath)
{
    auto* db = new SqliteDatabase;
    writeTheLists(*db, storePath);
    std::_Exit(0);
}

enum class Before { nothing, listsWritten, uncleanEnd };

bool run(const QString& program, const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    return child.waitForFinished(600'000) && child.exitStatus() == QProcess::NormalExit;
}

std::optional<Figures> startIn(
    const QString& program, const QString& storePath, Before before = Before::nothing)
{
    if (before == Before::listsWritten) {
        SqliteDatabase db;
        writeTheLists(db, storePath);
    }
    closeCleanly(storePath);
    if (before == Before::uncleanEnd
        && !run(QCoreApplication::applicationFilePath(), { QStringLiteral("--end-uncleanly"), storePath }))
        return std::nullopt;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, { QStringLiteral("--start"), storePath });
    if (!child.waitForFinished(600'000))
        return std::nullopt;
    const QStringList figures
        = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u'\n').last().split(u' ');
    if (figures.size() != 2)
        return std::nullopt;
    return Figures { figures[0].toDouble(), figures[1].toDouble() };
}

// The median start and the median peak of a few: one lucky or one slow start moves neither.
std::optional<Figures> median(
    const QString& program, const QString& storePath, Before before = Before::nothing)
{
    std::vector<double> times;
    std::vector<double> peaks;
    for (int i = 0; i < Starts; ++i) {
        auto one = startIn(program, storePath, before);
        if (!one)
            return std::nullopt;
        times.push_back(one->ms);
        peaks.push_back(one->peakMiB);
    }
    const auto middle = [](std::vector<double>& values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    return Figures { middle(times), middle(peaks) };
}

void report(const char* build, const std::optional<Figures>& small, const std::optional<Figures>& large,
    const std::optional<Figures>& largeWritten, const std::optional<Figures>& largeUnclean)
{
    if (!small || !large) {
        std::printf("Start, %s: a start failed\n", build);
        return;
    }
    std::printf(
        "Start to a settled window, %s, 100,000 items: %.0f ms, peak %.0f MiB (target: no slower than "
        "before, within %.0f MiB)\n",
        build, small->ms, small->peakMiB, SmallMemoryAimMiB);
    std::printf("Start to a settled window, %s, 1,000,000 items: %.0f ms, peak %.0f MiB (target: within %.0f "
                "MiB)\n",
        build, large->ms, large->peakMiB, LargeMemoryAimMiB);
    std::printf("Start, %s, 1,000,000 / 100,000 items: %.2fx (target: within %.1fx)\n", build,
        large->ms / small->ms, RatioAim);
    if (largeWritten) {
        std::printf(
            "Start to a settled window, %s, 1,000,000 items, a goal, a task and an event written by "
            "another program since the last session: %.0f ms, peak %.0f MiB (target: within %.0f MiB)\n",
            build, largeWritten->ms, largeWritten->peakMiB, LargeMemoryAimMiB);
        std::printf(
            "Start, %s, 1,000,000 items written since the last session / 100,000 items: %.2fx (target: "
            "within %.1fx)\n",
            build, largeWritten->ms / small->ms, RatioAim);
    }
    // An unclean end also has the next start check the whole file before the window:
    // that part is the store's safety, not the lists', so the aim is to be no slower.
    if (largeUnclean)
        std::printf(
            "Start to a settled window, %s, 1,000,000 items after a session that wrote them and ended "
            "without closing: %.0f ms, peak %.0f MiB (target: no slower than before, within %.0f MiB)\n",
            build, largeUnclean->ms, largeUnclean->peakMiB, LargeMemoryAimMiB);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == u"--start")
        return startOnce(arguments.value(2), sinceMain);
    if (arguments.value(1) == u"--end-uncleanly")
        return writeAndEndUncleanly(arguments.value(2));

    // The stores are kept where `--stores` says, for another run or another build.
    QTemporaryDir temporary;
    const qsizetype storesAt = arguments.indexOf(QStringLiteral("--stores"));
    const QString folder = storesAt > 0 ? arguments.value(storesAt + 1) : temporary.path();
    QDir().mkpath(folder);
    const qsizetype baselineAt = arguments.indexOf(QStringLiteral("--baseline"));
    const QString baseline = baselineAt > 0 ? arguments.value(baselineAt + 1) : QString();
    const QString self = QCoreApplication::applicationFilePath();
    // A build of another schema (indexes added or dropped) needs stores of its own, or each
    // build's first start would reshape the store the other just started over.
    const qsizetype baselineStoresAt = arguments.indexOf(QStringLiteral("--baseline-stores"));
    const QString baselineFolder = baselineStoresAt > 0 ? arguments.value(baselineStoresAt + 1) : folder;
    const auto measure = [](const char* build, const QString& program, const QString& folder) {
        const QString small = folder + QStringLiteral("/items-100k.store");
        const QString large = folder + QStringLiteral("/items-1m.store");
        MixedStore::makeItemStore(small, 100'000);
        MixedStore::makeItemStore(large, 1'000'000);
        // Not measured: the first start of a build over a store another version wrote migrates it.
        (void)startIn(program, small);
        (void)startIn(program, large);
        report(build, median(program, small), median(program, large),
            median(program, large, Before::listsWritten), median(program, large, Before::uncleanEnd));
    };
    if (!baseline.isEmpty())
        measure("baseline", baseline, baselineFolder);
    measure("this build", self, folder);
    return 0;
}
