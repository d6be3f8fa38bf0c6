// The sidebar's "All" list in the program's own window, scrolled as a user
// scrolls it: 300 wheel notches down from the top, then 100 thumb jumps to
// places picked at random (the same places every run). Each frame is timed
// from the input to the list painted, with whatever the event loop had ready
// after it (rows measured, cards worked out). Against it, the delegate alone
// paints the same number of cards at the places each frame showed, from a
// list model of its own over the same lists. Two stores built as the shell's
// benchmark builds its mixed one (past and coming events included): 100,000
// items and 10,000; `--items N` scrolls one store of N items of the same mix
// instead (filled in parts of 100,000); with `--filed N` every Nth goal, task, event and habit of it is filed
// under one category and the list shows that category alone, and `--view NAME` and `--order MODE` show
// another view or order (a view's or order's raw name). Each prints its median, 95th-percentile and worst
// frame but the first, and its peak memory beside the settled window's.
#include "Veyrune/App/SharedStore.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/Sidebar/CardDelegate.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/Sidebar/SidebarListView.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitCategory.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskCategory.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Shell/MainWindow.h"

#include "BenchProgram.h"
#include "MixedStore.h"
#include "PeakMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int WheelNotches = 300;
constexpr int ThumbJumps = 100;
constexpr double MedianAimMs = 8.0;
constexpr double TailAimMs = 16.7;
constexpr double DelegateAim = 1.5;
constexpr double MemoryAim = 0.10;

// The rows one frame showed, where it showed them.
using Shown = std::vector<std::pair<int, QRect>>;

struct Frames
{
    std::vector<double> ms;
    std::vector<Shown> shown;
};

Shown shownRows(const SidebarListView& list)
{
    Shown shown;
    const QRect area = list.viewport()->rect();
    for (QModelIndex index = list.indexAt(QPoint(0, 0)); index.isValid();
         index = index.siblingAtRow(index.row() + 1)) {
        const QRect rect = list.visualRect(index);
        if (rect.top() > area.bottom())
            break;
        shown.emplace_back(index.row(), rect);
    }
    return shown;
}

// One input and its frame: the event, what the loop then had ready, the list painted.
template <typename Input>
void frame(SidebarListView& list, Frames& frames, Input&& input)
{
    static QImage image;
    if (image.size() != list.viewport()->size())
        image = QImage(list.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    input();
    runReady();
    image.fill(Qt::transparent);
    list.viewport()->render(&image);
    runReady();
    frames.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    frames.shown.push_back(shownRows(list));
}

Frames wheelNotches(SidebarListView& list)
{
    Frames frames;
    QWidget& viewport = *list.viewport();
    const QPointF middle = QPointF(viewport.rect().center());
    for (int notch = 0; notch < WheelNotches; ++notch)
        frame(list, frames, [&] {
            QWheelEvent wheel(middle, viewport.mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&viewport, &wheel);
        });
    return frames;
}

Frames thumbJumps(SidebarListView& list)
{
    Frames frames;
    std::mt19937 places(77);
    QScrollBar& bar = *list.verticalScrollBar();
    for (int jump = 0; jump < ThumbJumps; ++jump)
        frame(list, frames,
            [&] { bar.setSliderPosition(std::uniform_int_distribution<int>(0, bar.maximum())(places)); });
    return frames;
}

// The same cards at the same places, painted by a delegate of the same look from a model of its own.
std::vector<double> delegateAlone(SidebarLists& lists, const CardLook& look, const Frames& frames, QSize size)
{
    SidebarListModel model(lists, [](ItemKind) { return std::optional<QUuid>(); });
    model.refresh();
    CardDelegate delegate;
    delegate.setLook(look);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem option;
    std::vector<double> ms;
    for (const Shown& shown : frames.shown) {
        QElapsedTimer clock;
        clock.start();
        image.fill(Qt::transparent);
        QPainter painter(&image);
        for (const auto& [row, rect] : shown) {
            if (row >= model.rowCount())
                continue;
            option.rect = rect;
            delegate.paint(&painter, option, model.index(row));
        }
        painter.end();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return ms;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, std::size_t(share * double(values.size()))));
}

void report(
    const char* store, const char* what, const std::vector<double>& list, const std::vector<double>& alone)
{
    const double median = percentile(list, 0.5);
    const double tail = percentile(list, 0.95);
    const auto worst = list.size() > 1 ? std::max_element(list.begin() + 1, list.end()) : list.begin();
    const double aloneMedian = percentile(alone, 0.5);
    std::printf(
        "Sidebar list, %s, %s: median %.2f ms (target: within %.0f ms), 95th percentile %.2f ms "
        "(target: within %.1f ms), worst but the first %.2f ms, frame %td (target: within %.1f ms), first "
        "%.2f ms\n",
        store, what, median, MedianAimMs, tail, TailAimMs, *worst, worst - list.begin() + 1, TailAimMs,
        list.front());
    std::printf("Sidebar list / delegate alone, %s, %s: median %.2fx (%.2f ms against %.2f ms; target: "
                "within %.1fx)\n",
        store, what, median / aloneMedian, median, aloneMedian, DelegateAim);
}

void fillStore(const QString& path, const std::function<void(ModelContext&)>& fill)
{
    auto opened = SharedStore::open(path);
    if (!opened)
        qFatal("%s", qPrintable(opened.error().message));
    fill((*opened)->mainContext());
    if (!(*opened)->mainContext().save())
        qFatal("the benchmark's store does not save");
}

QString mixedStore(const QString& folder, MixedStore::Scale scale)
{
    const QString path = folder
        + (scale == MixedStore::Scale::whole ? QStringLiteral("/whole.store")
                                             : QStringLiteral("/tenth.store"));
    fillStore(path, [scale](ModelContext& context) { MixedStore::fill(context, scale); });
    return path;
}

// The category the filed items are under.
const QUuid filedCategory = QUuid::fromString(QStringLiteral("{5b0e7c1a-4d2f-4a8e-9c61-3f2b8d7e6a10}"));

// Files every `every`th item of the kind (of those without a link yet) under the filed category.
template <typename Item, typename Link>
void fileEvery(ModelContext& context, int every)
{
    std::vector<QUuid> ids;
    const Result<void> read = context.reader().readValues(Item::entityDescription(), Predicate::all(),
        { QStringLiteral("localId") },
        [&ids](const QVariantList& row) { ids.push_back(row.at(0).toUuid()); });
    if (!read)
        qFatal("the benchmark's store does not read");
    QSet<QUuid> filed;
    if (const auto links = context.fetch<Link>()) {
        for (const Link* link : *links)
            filed.insert(link->parentId());
    }
    const QUuid user = QUuid::createUuid();
    for (std::size_t i = 0; i < ids.size(); i += std::size_t(every)) {
        if (filed.contains(ids[i]))
            continue;
        if constexpr (std::is_constructible_v<Link, QUuid, QUuid, QUuid, std::optional<QDateTime>>)
            context.create<Link>(ids[i], filedCategory, user, std::nullopt);
        else
            context.create<Link>(ids[i], filedCategory, std::nullopt);
    }
}

// `items` of the mixed store's kinds in its proportions, saved in parts of
// 100,000 so that filling never holds them all as objects; every `filedEvery`th
// of each kind filed under one category (none: 0).
QString scaledStore(const QString& folder, int items, int filedEvery)
{
    const QString path = folder + QStringLiteral("/mixed-%1.store").arg(items);
    constexpr int PartItems = MixedStore::Goals + MixedStore::Tasks + MixedStore::Events + MixedStore::Habits;
    for (int part = 0; part * PartItems < items; ++part)
        fillStore(path, [part](ModelContext& context) {
            MixedStore::fillItems(
                context, MixedStore::Goals, MixedStore::Tasks, MixedStore::Events, part * MixedStore::Tasks);
            MixedStore::fillHabits(context, MixedStore::Habits, part * MixedStore::Habits);
        });
    if (filedEvery > 0)
        fillStore(path, [filedEvery](ModelContext& context) {
            fileEvery<LocalGoal, LocalGoalCategory>(context, filedEvery);
            fileEvery<LocalTask, LocalTaskCategory>(context, filedEvery);
            fileEvery<LocalEvent, LocalEventCategory>(context, filedEvery);
            fileEvery<LocalHabit, LocalHabitCategory>(context, filedEvery);
        });
    return path;
}

// What the list shows: a view, an order and a filter (the window's own state, set as its
// controls set it).
struct ListShown
{
    SidebarViewType view = SidebarViewType::all;
    GoalSortMode order = GoalSortMode::manual;
    bool filed = false;
};

void scrollStore(const QString& folder, const QString& path, const char* name, const ListShown& shown = {})
{
    PeakMemory::reset();
    Surroundings around(folder);
    around.user = MixedStore::person();
    BenchProgram started(around, path);
    settle();
    auto* content = started.program->mainWindow()->findChild<ContentView*>();
    if (!content)
        qFatal("the main window shows no content");
    // The view, order and filter are chosen as the window's controls choose them, once it settled.
    QElapsedTimer choosing;
    choosing.start();
    MainWindowState& state = content->state();
    state.setCurrentSidebarView(shown.view);
    state.lists().setOwnSortMode(SidebarViewTypes::kindOf(shown.view).value_or(ItemKind::goal), shown.order);
    if (shown.filed)
        state.lists().setFilter({ filedCategory, {} });
    settle();
    const double chosenMs = double(choosing.nsecsElapsed()) / 1e6;
    const double settledPeak = PeakMemory::residentMiB();
    auto* sidebar = started.program->mainWindow()->findChild<Sidebar*>();
    if (!sidebar)
        qFatal("the main window shows no sidebar");
    SidebarListView& list = sidebar->listView();
    std::printf("%s: %d rows listed, the list %dx%d, shown %.0f ms after its view, order and filter were "
                "chosen\n",
        name, list.model()->rowCount(), list.viewport()->width(), list.viewport()->height(), chosenMs);

    int saves = 0;
    QObject::connect(&started.store->mainContext(), &ModelContext::didSave, [&saves] { ++saves; });
    int refreshes = 0;
    QObject::connect(&sidebar->listModel(), &SidebarListModel::headersChanged, [&refreshes] { ++refreshes; });
    const Frames wheel = wheelNotches(list);
    const Frames jumps = thumbJumps(list);
    const int savesWhileScrolling = saves;
    const int refreshesWhileScrolling = refreshes;
    const double scrolledPeak = PeakMemory::residentMiB();
    // The past items shown are completed once the list rests.
    QElapsedTimer rest;
    rest.start();
    QEventLoop loop;
    while (saves == savesWhileScrolling && rest.elapsed() < 5000)
        loop.processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 restedMs = rest.elapsed();
    settle();
    std::printf(
        "%s: %d saves and %d list refreshes while scrolling; %d saves and %d refreshes once it rested "
        "(%lld ms after the last frame, the rest %d ms); peak %.0f MiB after\n",
        name, savesWhileScrolling, refreshesWhileScrolling, saves - savesWhileScrolling,
        refreshes - refreshesWhileScrolling, restedMs, SidebarListView::ScrollRestMs,
        PeakMemory::residentMiB());

    report(name, "300 wheel notches", wheel.ms,
        delegateAlone(sidebar->lists(), list.delegate().look(), wheel, list.viewport()->size()));
    report(name, "100 thumb jumps", jumps.ms,
        delegateAlone(sidebar->lists(), list.delegate().look(), jumps, list.viewport()->size()));
    std::printf("Peak resident memory, %s: settled window %.0f MiB, scrolled %.0f MiB (%+.1f%%, target: "
                "within %.0f%%)\n",
        name, settledPeak, scrolledPeak, 100.0 * (scrolledPeak / settledPeak - 1.0), 100.0 * MemoryAim);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = temporary.path();
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype itemsAt = arguments.indexOf(QStringLiteral("--items"));
    if (itemsAt > 0) {
        const int items = arguments.value(itemsAt + 1).toInt();
        if (items <= 0)
            qFatal("--items takes a count of items");
        const qsizetype filedAt = arguments.indexOf(QStringLiteral("--filed"));
        const int filedEvery = filedAt > 0 ? arguments.value(filedAt + 1).toInt() : 0;
        if (filedAt > 0 && filedEvery <= 0)
            qFatal("--filed takes how many items one of them is filed of");
        ListShown shown;
        shown.filed = filedEvery > 0;
        if (const qsizetype at = arguments.indexOf(QStringLiteral("--view")); at > 0) {
            const std::optional<SidebarViewType> view
                = SidebarViewTypes::fromRawValue(arguments.value(at + 1));
            if (!view)
                qFatal("--view takes a view's raw name");
            shown.view = *view;
        }
        if (const qsizetype at = arguments.indexOf(QStringLiteral("--order")); at > 0) {
            const std::optional<GoalSortMode> order = GoalSortModes::fromRawValue(arguments.value(at + 1));
            if (!order)
                qFatal("--order takes an order's raw name");
            shown.order = *order;
        }
        QByteArray name = QLocale(QLocale::English).toString(items).toUtf8() + " mixed items";
        if (shown.filed)
            name += ", one in " + QByteArray::number(filedEvery) + " filed and shown";
        name += ", " + SidebarViewTypes::rawValue(shown.view).toUtf8() + ", "
            + GoalSortModes::rawValue(shown.order).toUtf8();
        scrollStore(folder, scaledStore(folder, items, filedEvery), name.constData(), shown);
        return 0;
    }
    scrollStore(folder, mixedStore(folder, MixedStore::Scale::tenth), "10,000 mixed items");
    scrollStore(folder, mixedStore(folder, MixedStore::Scale::whole), "100,000 mixed items");
    return 0;
}
