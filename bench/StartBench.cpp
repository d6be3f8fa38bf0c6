// The program's start as a person with years of items meets it: the real
// launcher opens a store of goals, tasks and events (5:3:2) and shows the
// window on the "All" dashboard, offline; timed from the process's start to
// the window settled and painted, with the process's peak memory. Each start
// runs in a process of its own, so that one start's memory is not the next
// one's: 100,000 items and 1,000,000, three starts each (the fastest time and
// the lowest peak count). Given `--baseline <another build of this benchmark>`,
// that build starts over the same store files in turn, for figures side by side.
// The store keeps its lists' counts between sessions: a last line starts over the
// 1,000,000 items after one of each listed kind was edited, which counts them again.
#include "Veyrune/App/SharedStore.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Shell/Launcher.h"
#include "Veyrune/Shell/MainWindow.h"
#include "Veyrune/Sync/StoreAccount.h"

#include "BenchProgram.h"
#include "MixedStore.h"
#include "PeakMemory.h"

#include "Support/OfflineSession.h"
#include "Support/RunToEnd.h"

#include "Veyrune/Platform/Backend/MemorySessionStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr int Starts = 3;
// Saved in parts of this many items, each by a store opened for it, so that
// filling holds no million objects at once.
constexpr int ItemsPerPart = 100'000;
constexpr double RatioAim = 1.5;
constexpr double LargeMemoryAimMiB = 300;
constexpr double SmallMemoryAimMiB = 150;

struct Figures
{
    double ms = 0;
    double peakMiB = 0;
};

void settle()
{
    QEventLoop loop;
    while (loop.processEvents(QEventLoop::AllEvents)) { }
    QThreadPool::globalInstance()->waitForDone();
    while (loop.processEvents(QEventLoop::AllEvents)) { }
}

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
    (void)launcher.store()->mainContext().keepCounts();
    std::_Exit(0);
}

void makeStore(const QString& path, int items)
{
    if (QFileInfo::exists(path))
        return;
    // Goals, tasks and events as 5:3:2.
    for (int first = 0; first < items; first += ItemsPerPart) {
        const int part = std::min(ItemsPerPart, items - first);
        auto opened = SharedStore::open(path);
        if (!opened)
            qFatal("%s", qPrintable(opened.error().message));
        MixedStore::fillItems((*opened)->mainContext(), part / 2, part * 3 / 10, part / 5, first);
        if (!(*opened)->mainContext().save())
            qFatal("the benchmark's store does not save");
    }
}

// As after a session that ended cleanly: a start that was measured and cut
// short leaves the store's write-ahead log, which makes the next start check
// the whole file at once. Each start signs in as a user of its own (a build
// given by --baseline makes its own), so the store forgets whose it is: else
// every start but the first would find another's store and push its rows
// before the window settles.
void closeCleanly(const QString& storePath)
{
    auto opened = ModelContainer::openTelling(appSchema(), storePath, ModelContainer::Check::afterOpen);
    if (!opened)
        qFatal("%s", qPrintable(opened.error().message));
    if (!StoreAccount::forget((*opened)->mainContext()))
        qFatal("the benchmark's store does not save");
}

// One item of each listed kind edited and set back, as by a sync after the last
// session: the start after counts those lists again instead of reading their kept counts.
template <typename Item>
void editOneAndSetItBack(ModelContext& context)
{
    FetchDescriptor<Item> first;
    first.fetchLimit = 1;
    const auto found = context.fetch(first);
    if (!found || found->isEmpty())
        qFatal("the benchmark's store holds no item to edit");
    Item* item = found->front();
    const QString title = item->title();
    item->setTitle(title + QStringLiteral(" (edited)"));
    if (!context.save())
        qFatal("the benchmark's store does not save");
    item->setTitle(title);
    if (!context.save())
        qFatal("the benchmark's store does not save");
}

void editTheLists(const QString& storePath)
{
    auto opened = ModelContainer::open(appSchema(), storePath);
    if (!opened)
        qFatal("%s", qPrintable(opened.error().message));
    editOneAndSetItBack<LocalGoal>((*opened)->mainContext());
    editOneAndSetItBack<LocalTask>((*opened)->mainContext());
    editOneAndSetItBack<LocalEvent>((*opened)->mainContext());
}

enum class Before { nothing, listsEdited };

std::optional<Figures> startIn(
    const QString& program, const QString& storePath, Before before = Before::nothing)
{
    if (before == Before::listsEdited)
        editTheLists(storePath);
    closeCleanly(storePath);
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

// The fastest start and the lowest peak of a few.
std::optional<Figures> best(const QString& program, const QString& storePath, Before before = Before::nothing)
{
    std::optional<Figures> found;
    for (int i = 0; i < Starts; ++i) {
        auto one = startIn(program, storePath, before);
        if (!one)
            return std::nullopt;
        if (!found)
            found = one;
        found->ms = std::min(found->ms, one->ms);
        found->peakMiB = std::min(found->peakMiB, one->peakMiB);
    }
    return found;
}

void report(const char* build, const std::optional<Figures>& small, const std::optional<Figures>& large,
    const std::optional<Figures>& largeEdited)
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
    if (largeEdited)
        std::printf(
            "Start to a settled window, %s, 1,000,000 items, a goal, a task and an event edited since "
            "the last session: %.0f ms, peak %.0f MiB (target: within %.0f MiB)\n",
            build, largeEdited->ms, largeEdited->peakMiB, LargeMemoryAimMiB);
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

    // The stores are kept where `--stores` says, for another run or another build.
    QTemporaryDir temporary;
    const qsizetype storesAt = arguments.indexOf(QStringLiteral("--stores"));
    const QString folder = storesAt > 0 ? arguments.value(storesAt + 1) : temporary.path();
    QDir().mkpath(folder);
    const QString small = folder + QStringLiteral("/items-100k.store");
    const QString large = folder + QStringLiteral("/items-1m.store");
    makeStore(small, 100'000);
    makeStore(large, 1'000'000);

    const qsizetype baselineAt = arguments.indexOf(QStringLiteral("--baseline"));
    const QString baseline = baselineAt > 0 ? arguments.value(baselineAt + 1) : QString();
    const QString self = QCoreApplication::applicationFilePath();
    if (!baseline.isEmpty())
        report("baseline", best(baseline, small), best(baseline, large),
            best(baseline, large, Before::listsEdited));
    report("this build", best(self, small), best(self, large), best(self, large, Before::listsEdited));
    return 0;
}
