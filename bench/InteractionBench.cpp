// What a person with years of items does after the start, timed as they meet
// it: the real program over a store of goals, tasks and events (5:3:2) shaped
// as after years of use (see MixedStore), on the "All" dashboard, offline, its
// window on the display the environment names (run under
// scripts/with-virtual-display for X; with no display, offscreen). Each step is
// made as the window's controls make it (the sort menu, the view list, the
// category filter, the calendar's picker and arrows, Quick Create's button, the
// scroll bar's thumb, the wheel) and timed from the input to its answer: the
// window painted, nothing left for the event loop or the thread pool, and no
// later turn of the loop that works longer than a frame. With each, the
// longest frame the window missed while it ran, the process's peak resident
// memory during the step and what it holds after. A sync pull of 10,000
// changes is the goal domain's apply of 10,000 pulled goals edited on another
// device, in the window's event loop as a sync runs it. The steps go in one
// process per run, three runs per store (the median of each step, not the
// best), over 100,000 and 1,000,000 items (`--items N` for one store of N);
// a step that gives no answer within a minute ends its run's process, and the
// run goes on from the next step in a new one. Given `--baseline <another
// build of this benchmark>`, that build runs first over the same stores (or
// over those in `--baseline-stores <folder>`: a build of another schema needs
// its own), for figures before and after side by side; `--stores <folder>`
// keeps the stores for another run; `--steps <words>` (separated by commas) takes
// only the steps whose names hold one of them (`--steps calendar,month,year`), and
// `--help` lists the steps.
#include "Veyrune/Calendar/CalendarViewMode.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Calendar/Views/CalendarScreen.h"
#include "Veyrune/Calendar/Views/YearView.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/Sidebar/SidebarListView.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickCreate/QuickCreateSheet.h"
#include "Veyrune/QuickCreate/State/QuickCreateState.h"
#include "Veyrune/Shell/MainWindow.h"
#include "Veyrune/Sync/Domains/Goal/GoalApply.h"

#include "BenchProgram.h"
#include "MixedStore.h"
#include "PeakMemory.h"

#include "Support/RunToEnd.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <thread>
#include <vector>

namespace {

constexpr int Runs = 3;
constexpr int PulledChanges = 10'000;
constexpr int WheelNotches = 10;
constexpr int ThumbDragFrames = 20;
constexpr int StepLimitSeconds = 60;
constexpr double AnswerAimMs = 100;
constexpr double ScrollFrameAimMs = 8;
constexpr double LateFrameAimMs = 100;
constexpr double MemoryAimMiB = 300;
// A step has answered once the loop has been this long without a turn of work.
constexpr int QuietMs = 300;
// The probe's beat, and the gap between two of its beats that means the loop was working.
constexpr int BeatMs = 4;
constexpr int WorkGapMs = 12;
// A step's answer is not awaited longer than this after its input.
constexpr int LongestAwaitMs = StepLimitSeconds * 1000;

const double NoAnswer = std::numeric_limits<double>::infinity();

// What the lines aim at: the time to an answer, a scrolling frame's median, or the longest frame.
enum class Aim { answer, scrollFrame, lateFrame };

struct Figures
{
    double ms = 0;
    double longestFrameMs = 0;
    double peakMiB = 0;
    double residentMiB = 0;
    // The objects the store's context holds after the step.
    qsizetype objects = 0;
};

double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// A timer's beat in the window's event loop: the longest gap between two beats is the
// longest the window could not answer, and the last long gap's end the loop's last work.
class Beat
{
public:
    explicit Beat(const QElapsedTimer& clock)
        : m_clock(clock)
        , m_last(msSince(clock))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double now = msSince(m_clock);
            m_longest = std::max(m_longest, now - m_last);
            if (now - m_last > WorkGapMs)
                m_lastWork = now;
            m_last = now;
        });
        m_timer.start(BeatMs);
    }

    double longest() const { return std::max(m_longest, msSince(m_clock) - m_last); }
    double lastWork() const { return m_lastWork; }

private:
    const QElapsedTimer& m_clock;
    QTimer m_timer;
    double m_last = 0;
    double m_longest = 0;
    double m_lastWork = 0;
};

// The program in one run's process, and the steps a person takes in it.
class Person
{
public:
    Person(Surroundings& around, const QString& storePath)
        : m_started(around, storePath)
        , m_window(*m_started.program->mainWindow())
        , m_content(required<ContentView>())
        , m_sidebar(required<Sidebar>())
        , m_around(around)
    {
        settle();
    }

    // The input `act` makes, timed to its answer.
    Figures measure(const std::function<void()>& act)
    {
        PeakMemory::reset();
        QElapsedTimer clock;
        clock.start();
        Beat beat(clock);
        act();
        return { answer(clock, beat), beat.longest(), PeakMemory::residentMiB(), PeakMemory::currentMiB(),
            context().objectCount() };
    }

    // The median of several frames, each an input and the window's answer to it.
    Figures measureFrames(int count, const std::function<void()>& input)
    {
        PeakMemory::reset();
        QElapsedTimer clock;
        clock.start();
        Beat beat(clock);
        std::vector<double> frames;
        for (int i = 0; i < count; ++i) {
            QElapsedTimer frame;
            frame.start();
            input();
            runReady();
            frames.push_back(msSince(frame));
        }
        std::nth_element(frames.begin(), frames.begin() + count / 2, frames.end());
        (void)answer(clock, beat);
        return { frames[std::size_t(count / 2)], beat.longest(), PeakMemory::residentMiB(),
            PeakMemory::currentMiB(), context().objectCount() };
    }

    MainWindowState& state() { return m_content.state(); }
    SidebarListView& list() { return m_sidebar.listView(); }
    ModelContext& context() { return m_started.store->mainContext(); }
    BackendClient& backend() { return m_started.backend; }
    Surroundings& around() { return m_around; }

    // What the window shows, set as its controls set it, and left to settle.
    void show(SidebarViewType view)
    {
        state().setCurrentSidebarView(view);
        settle();
    }
    void order(ItemKind kind, GoalSortMode mode)
    {
        state().lists().setOwnSortMode(kind, mode);
        settle();
    }
    void filter(const ItemListFilter& filter)
    {
        state().lists().setFilter(filter);
        settle();
    }
    CalendarScreen& calendarIn(CalendarViewMode mode)
    {
        show(SidebarViewType::calendar);
        state().calendarFilters().setViewMode(mode);
        settle();
        return required<CalendarScreen>();
    }

    // The list as a person meets it for a step: "All", in its manual order, unfiltered, at its top.
    void atTheList(SidebarViewType view = SidebarViewType::all)
    {
        filter({});
        order(ItemKind::goal, GoalSortMode::manual);
        order(ItemKind::task, GoalSortMode::manual);
        show(view);
        list().verticalScrollBar()->setValue(0);
        settle();
    }

    template <typename Part>
    Part& required()
    {
        auto* part = m_window.findChild<Part*>();
        if (!part)
            qFatal("the main window shows no %s", Part::staticMetaObject.className());
        return *part;
    }

    template <typename Part>
    Part* shown()
    {
        return m_window.findChild<Part*>();
    }

    static void wheel(QWidget& viewport)
    {
        const QPointF middle = QPointF(viewport.rect().center());
        QWheelEvent event(middle, viewport.mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&viewport, &event);
    }

private:
    // Waits for the step's answer: everything ready run, the pool's work done, and then a
    // quiet spell with no turn of work in it. The answer came with the last work.
    static double answer(const QElapsedTimer& clock, const Beat& beat)
    {
        settle();
        const double settled = msSince(clock);
        QEventLoop loop;
        const auto lastWork = [&] { return std::max(settled, beat.lastWork()); };
        while (
            msSince(clock) - lastWork() < QuietMs || QThreadPool::globalInstance()->activeThreadCount() > 0) {
            if (msSince(clock) > LongestAwaitMs)
                return NoAnswer;
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        }
        return lastWork();
    }

    BenchProgram m_started;
    MainWindow& m_window;
    ContentView& m_content;
    Sidebar& m_sidebar;
    Surroundings& m_around;
};

// 10,000 goals of the store as another device edited them: their titles changed an hour
// after now, so that the pull's copy is the later one.
GoalDomainPull editedElsewhere(Person& person)
{
    GoalDomainPull pulled;
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(3600);
    const Result<void> read
        = person.context().reader().readValues(LocalGoal::entityDescription(), Predicate::all(),
            { QStringLiteral("localId"), QStringLiteral("title"), QStringLiteral("status"),
                QStringLiteral("targetDate"), QStringLiteral("manualRank") },
            {}, PulledChanges, 0, [&](const QVariantList& row) {
                RemoteGoalDTO goal;
                goal.id = row.at(0).toUuid();
                goal.userId = person.around().user;
                goal.title = row.at(1).toString() + QStringLiteral(" (edited)");
                if (!row.at(2).isNull())
                    goal.status = row.at(2).toString();
                if (!row.at(3).isNull())
                    goal.targetDate = row.at(3).toDateTime();
                goal.manualRank = row.at(4).toLongLong();
                goal.updatedAt = later;
                pulled.goals.append(goal);
            });
    if (!read)
        qFatal("the benchmark's store does not read its goals");
    return pulled;
}

struct Step
{
    const char* name;
    Aim aim;
    std::function<Figures(Person&)> take;
};

const std::vector<Step>& steps()
{
    static const std::vector<Step> all {
        { "sort Goals alphabetically", Aim::answer,
            [](Person& person) {
                person.atTheList(SidebarViewType::goals);
                return person.measure([&] {
                    person.state().lists().setOwnSortMode(ItemKind::goal, GoalSortMode::alphabetical);
                });
            } },
        { "sort Goals by priority", Aim::answer,
            [](Person& person) {
                person.atTheList(SidebarViewType::goals);
                return person.measure(
                    [&] { person.state().lists().setOwnSortMode(ItemKind::goal, GoalSortMode::priority); });
            } },
        { "sort Goals by due date", Aim::answer,
            [](Person& person) {
                person.atTheList(SidebarViewType::goals);
                return person.measure(
                    [&] { person.state().lists().setOwnSortMode(ItemKind::goal, GoalSortMode::dueDate); });
            } },
        { "sort Tasks alphabetically", Aim::answer,
            [](Person& person) {
                person.atTheList(SidebarViewType::tasks);
                return person.measure([&] {
                    person.state().lists().setOwnSortMode(ItemKind::task, GoalSortMode::alphabetical);
                });
            } },
        { "choose Events", Aim::answer,
            [](Person& person) {
                person.atTheList();
                return person.measure([&] { person.state().setCurrentSidebarView(SidebarViewType::events); });
            } },
        { "a category filter on \"All\"", Aim::answer,
            [](Person& person) {
                person.atTheList();
                return person.measure([&] {
                    person.state().lists().setFilter({ MixedStore::categoryId(0), {} });
                });
            } },
        { "open the calendar", Aim::answer,
            [](Person& person) {
                person.atTheList();
                return person.measure(
                    [&] { person.state().setCurrentSidebarView(SidebarViewType::calendar); });
            } },
        { "the calendar's Year view", Aim::answer,
            [](Person& person) {
                person.calendarIn(CalendarViewMode::month);
                return person.measure(
                    [&] { person.state().calendarFilters().setViewMode(CalendarViewMode::year); });
            } },
        { "the year view's wheel, a notch", Aim::scrollFrame,
            [](Person& person) {
                CalendarScreen& calendar = person.calendarIn(CalendarViewMode::year);
                auto* area = qobject_cast<QAbstractScrollArea*>(calendar.yearView().parentWidget()
                        ? calendar.yearView().parentWidget()->parentWidget()
                        : nullptr);
                if (!area)
                    qFatal("the year view scrolls in no scroll area");
                return person.measureFrames(WheelNotches, [area] { Person::wheel(*area->viewport()); });
            } },
        { "the calendar's Month view", Aim::answer,
            [](Person& person) {
                person.calendarIn(CalendarViewMode::year);
                return person.measure(
                    [&] { person.state().calendarFilters().setViewMode(CalendarViewMode::month); });
            } },
        { "the next month", Aim::answer,
            [](Person& person) {
                CalendarScreen& calendar = person.calendarIn(CalendarViewMode::month);
                return person.measure([&] { calendar.state().showNext(); });
            } },
        { "Quick Create's save", Aim::answer,
            [](Person& person) {
                CalendarScreen& calendar = person.calendarIn(CalendarViewMode::week);
                Q_EMIT calendar.quickCreateRequested(
                    QDateTime(QDate::currentDate().addDays(1), QTime(10, 0)));
                settle();
                auto* sheet = person.shown<QuickCreateSheet>();
                if (!sheet)
                    qFatal("an empty slot opens no Quick Create sheet");
                sheet->state().setTitle(QStringLiteral("Lunch with Sam"));
                settle();
                return person.measure([sheet] { sheet->accept(); });
            } },
        { "drag the thumb to the list's end, then choose another view", Aim::answer,
            [](Person& person) {
                person.atTheList();
                QScrollBar& bar = *person.list().verticalScrollBar();
                return person.measure([&] {
                    for (int frame = 1; frame <= ThumbDragFrames; ++frame) {
                        bar.setSliderPosition(int(qint64(bar.maximum()) * frame / ThumbDragFrames));
                        runReady();
                    }
                    person.state().setCurrentSidebarView(SidebarViewType::goals);
                });
            } },
        { "a sync pull of 10,000 changes", Aim::lateFrame,
            [](Person& person) {
                person.atTheList();
                const GoalDomainPull pulled = editedElsewhere(person);
                SyncContext cycle { person.context(), person.backend(), person.around().defaults,
                    person.around().user, std::nullopt, {}, CancellationToken {} };
                return person.measure([&] {
                    GoalApply apply(cycle, nullptr);
                    if (!runToEnd(apply.run(pulled)).ok())
                        qFatal("the pulled goals were not applied");
                });
            } },
        { "rest after a scroll", Aim::lateFrame,
            [](Person& person) {
                person.atTheList();
                // A third of the way down, among items past, then a few notches of the wheel.
                QScrollBar& bar = *person.list().verticalScrollBar();
                bar.setSliderPosition(bar.maximum() / 3);
                settle();
                QWidget& viewport = *person.list().viewport();
                for (int notch = 0; notch < WheelNotches; ++notch) {
                    Person::wheel(viewport);
                    runReady();
                }
                return person.measure([] {});
            } },
    };
    return all;
}

// The steps `--steps` names (every one when it names none).
std::vector<bool> chosenSteps(const QString& words)
{
    const QStringList parts = words.split(u',', Qt::SkipEmptyParts);
    std::vector<bool> chosen(steps().size(), parts.isEmpty());
    for (std::size_t step = 0; step < steps().size(); ++step)
        for (const QString& word : parts)
            if (QString::fromUtf8(steps()[step].name).contains(word.trimmed(), Qt::CaseInsensitive))
                chosen[step] = true;
    return chosen;
}

// The first chosen step from `from` on; past the last when none is.
std::size_t nextChosen(const std::vector<bool>& chosen, std::size_t from)
{
    while (from < chosen.size() && !chosen[from])
        ++from;
    return from;
}

// The step's line, printed by the run's process as each step ends among the program's
// log lines: "figures <step> <ms> <frame> <peak> <after> <objects>", with "inf" for a
// step that gave no answer.
void printFigures(std::size_t step, const Figures& figures)
{
    std::printf("figures %zu %.2f %.2f %.1f %.1f %lld\n", step, figures.ms, figures.longestFrameMs,
        figures.peakMiB, figures.residentMiB, qlonglong(figures.objects));
    std::fflush(stdout);
}

// Ends the run's process when a step takes longer than a person waits.
class Watchdog
{
public:
    Watchdog()
        : m_thread([this] { watch(); })
    { }
    ~Watchdog()
    {
        m_ended = true;
        m_thread.join();
    }

    void begin(std::size_t step)
    {
        m_step = step;
        m_clock.start();
        m_running = true;
    }
    void end() { m_running = false; }

private:
    void watch()
    {
        while (!m_ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (m_running && m_clock.elapsed() > StepLimitSeconds * 1000) {
                printFigures(m_step, { NoAnswer, NoAnswer, 0, 0 });
                std::_Exit(0);
            }
        }
    }

    std::atomic<bool> m_ended = false;
    std::atomic<bool> m_running = false;
    std::atomic<std::size_t> m_step = 0;
    QElapsedTimer m_clock;
    std::thread m_thread;
};

// In the child: the start, then the steps from `first` on. The start's line is
// "figures start <ms> <peak>".
int runSteps(const QString& storePath, std::size_t first, const std::vector<bool>& chosen,
    const QElapsedTimer& sinceMain)
{
    QTemporaryDir folder;
    Surroundings around(folder.path());
    // The store's own person in every run: another account would be asked about its unsent rows first.
    around.user = MixedStore::person();
    Person person(around, storePath);
    Watchdog watchdog;
    std::printf("figures start %lld %.1f\n", sinceMain.elapsed(), PeakMemory::residentMiB());
    std::fflush(stdout);
    for (std::size_t step = nextChosen(chosen, first); step < steps().size();
         step = nextChosen(chosen, step + 1)) {
        watchdog.begin(step);
        const Figures figures = steps()[step].take(person);
        watchdog.end();
        printFigures(step, figures);
    }
    (void)person.context().reader().keepCounts();
    std::_Exit(0);
}

struct Run
{
    double startMs = 0;
    double startPeakMiB = 0;
    std::map<std::size_t, Figures> steps;
};

// One run: a process from the first step, and after a step that gave no answer another
// from the step after it.
Run runOnce(const QString& program, const QString& storePath, const QString& words)
{
    Run run;
    const std::vector<bool> chosen = chosenSteps(words);
    std::size_t from = nextChosen(chosen, 0);
    while (from < steps().size()) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, { QStringLiteral("--run"), storePath, QString::number(from), words });
        child.waitForFinished(-1);
        const QStringList lines
            = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        std::size_t next = from;
        for (const QString& line : lines) {
            if (!line.startsWith(QLatin1String("figures ")))
                continue;
            const QStringList parts = line.mid(8).split(u' ');
            if (parts.value(0) == u"start" && parts.size() == 3) {
                if (from == 0) {
                    run.startMs = parts[1].toDouble();
                    run.startPeakMiB = parts[2].toDouble();
                }
                continue;
            }
            // A build from before the objects were counted prints five fields.
            if (parts.size() < 5)
                continue;
            const std::size_t step = parts[0].toULongLong();
            run.steps[step] = { parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble(),
                parts[4].toDouble(), parts.value(5).toLongLong() };
            next = step + 1;
        }
        if (next == from) {
            std::printf("The run's process over %s ended before step %zu (%s)\n", qPrintable(storePath), from,
                steps()[from].name);
            std::fflush(stdout);
            return run;
        }
        from = nextChosen(chosen, next);
    }
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return NoAnswer;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

QString milliseconds(double ms)
{
    if (std::isinf(ms))
        return QStringLiteral("no answer within %1 s").arg(StepLimitSeconds);
    return ms < 10 ? QStringLiteral("%1 ms").arg(ms, 0, 'f', 2) : QStringLiteral("%1 ms").arg(ms, 0, 'f', 0);
}

void report(const char* build, const QString& items, const std::vector<Run>& runs, const QString& words)
{
    const std::vector<bool> chosen = chosenSteps(words);
    std::vector<double> starts;
    std::vector<double> startPeaks;
    for (const Run& run : runs) {
        starts.push_back(run.startMs);
        startPeaks.push_back(run.startPeakMiB);
    }
    std::printf("Interaction, %s, %s items: the start %s, peak %.0f MiB (StartBench measures it)\n", build,
        qPrintable(items), qPrintable(milliseconds(median(starts))), median(startPeaks));
    for (std::size_t step = nextChosen(chosen, 0); step < steps().size();
         step = nextChosen(chosen, step + 1)) {
        std::vector<double> ms, frames, peaks, after, objects;
        for (const Run& run : runs) {
            const auto found = run.steps.find(step);
            const Figures figures
                = found == run.steps.end() ? Figures { NoAnswer, NoAnswer, 0, 0 } : found->second;
            ms.push_back(figures.ms);
            frames.push_back(figures.longestFrameMs);
            peaks.push_back(figures.peakMiB);
            after.push_back(figures.residentMiB);
            objects.push_back(double(figures.objects));
        }
        const Step& taken = steps()[step];
        QString what;
        switch (taken.aim) {
        case Aim::answer:
            what = QStringLiteral("%1 to its answer (target: within %2 ms), the longest frame %3")
                       .arg(milliseconds(median(ms)))
                       .arg(AnswerAimMs)
                       .arg(milliseconds(median(frames)));
            break;
        case Aim::scrollFrame:
            what = QStringLiteral("median frame %1 (target: within %2 ms), the longest %3")
                       .arg(milliseconds(median(ms)))
                       .arg(ScrollFrameAimMs)
                       .arg(milliseconds(median(frames)));
            break;
        case Aim::lateFrame:
            what = QStringLiteral("%1 to its answer, the longest frame %2 (target: within %3 ms)")
                       .arg(milliseconds(median(ms)))
                       .arg(milliseconds(median(frames)))
                       .arg(LateFrameAimMs);
            break;
        }
        std::printf("Interaction, %s, %s items, %s: %s; peak %.0f MiB, %.0f MiB after (target: within %.0f "
                    "MiB), %.0f objects in the store's context after\n",
            build, qPrintable(items), taken.name, qPrintable(what), median(peaks), median(after),
            MemoryAimMiB, median(objects));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == u"--run")
        return runSteps(
            arguments.value(2), arguments.value(3).toULongLong(), chosenSteps(arguments.value(4)), sinceMain);
    if (arguments.contains(QStringLiteral("--help"))) {
        std::printf("InteractionBench [--items N] [--steps word,word] [--stores folder] [--baseline program "
                    "[--baseline-stores folder]]\nThe steps:\n");
        for (const Step& step : steps())
            std::printf("  %s\n", step.name);
        return 0;
    }

    const auto option = [&arguments](const char* name) {
        const qsizetype at = arguments.indexOf(QLatin1String(name));
        return at > 0 ? arguments.value(at + 1) : QString();
    };
    QTemporaryDir temporary;
    const QString folder = option("--stores").isEmpty() ? temporary.path() : option("--stores");
    QDir().mkpath(folder);
    const QString baseline = option("--baseline");
    const QString baselineFolder
        = option("--baseline-stores").isEmpty() ? folder : option("--baseline-stores");
    QDir().mkpath(baselineFolder);
    std::vector<int> sizes { 100'000, 1'000'000 };
    if (const QString items = option("--items"); !items.isEmpty()) {
        if (items.toInt() <= 0)
            qFatal("--items takes a count of items");
        sizes = { items.toInt() };
    }
    const QString words = option("--steps");
    const auto measure = [&sizes, &words](const char* build, const QString& program, const QString& folder) {
        for (const int size : sizes) {
            const QString store = folder + QStringLiteral("/interaction-%1.store").arg(size);
            MixedStore::makeItemStore(store, size);
            // Not measured: a build's first start over a store another version wrote migrates it.
            QProcess first;
            first.start(program, { QStringLiteral("--run"), store, QString::number(steps().size()) });
            first.waitForFinished(-1);
            std::vector<Run> runs;
            for (int run = 0; run < Runs; ++run)
                runs.push_back(runOnce(program, store, words));
            report(build, QLocale(QLocale::English).toString(size), runs, words);
        }
    };
    if (!baseline.isEmpty())
        measure("baseline", baseline, baselineFolder);
    measure("this build", QCoreApplication::applicationFilePath(), folder);
    return 0;
}
