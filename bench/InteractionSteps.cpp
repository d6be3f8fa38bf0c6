// The person of the interaction benchmark: the real program over a store of
// a person's shape, its window driven as its controls are, each step timed from
// its input to its answer (see InteractionBench.cpp).
#include "InteractionSteps.h"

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

namespace InteractionSteps {

namespace {

constexpr int PulledChanges = 10'000;
constexpr int WheelNotches = 10;
constexpr int ThumbDragFrames = 20;
// A step has answered once the loop has been this long without a turn of work.
constexpr int QuietMs = 300;
// The probe's beat, and the gap between two of its beats that means the loop was working.
constexpr int BeatMs = 4;
constexpr int WorkGapMs = 12;
// A step's answer is not awaited longer than this after its input.
constexpr int LongestAwaitMs = StepLimitSeconds * 1000;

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

} // namespace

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

namespace {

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

} // namespace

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

} // namespace InteractionSteps
