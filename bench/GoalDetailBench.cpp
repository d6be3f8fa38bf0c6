// Opening the goal screen for a goal with 200 steps and 50 notes in a store
// of 10,000 goals, laid out and painted, against a plain Qt page of the same
// content built from the same store: the goal's rows read, a label per field
// and one list view of the 200 steps and 50 notes, laid out and painted. The
// difference is what the screen's cards, states and looks cost over the
// least a page of that content costs.
//
// Both sides start from the store on disk: each iteration opens it anew, so
// neither finds the goal's rows already made into objects by an earlier one.
// Both open where the main window opens the screen, inside the same detail
// column, already shown; opening the store and closing the page stay outside
// the timing.
#include "Support/UiEnvironment.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Goal/GoalDetail.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include "RatioReporter.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QStringListModel>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

constexpr int GoalCount = 10'000;
constexpr int StepCount = 200;
constexpr int NoteCount = 50;

UiEnvironment& environment()
{
    static UiEnvironment ui;
    return ui;
}

QUuid& openedGoal()
{
    static QUuid id;
    return id;
}

void makeStore()
{
    ModelContext& context = environment().context();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < GoalCount; ++i) {
        auto* goal = context.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Goal %1").arg(i),
            QStringLiteral("Why goal %1 matters").arg(i));
        goal->setUpdatedAt(start.addSecs(-i));
        goal->setTargetDate(start.addDays(i % 90));
        goal->setPriority(i % 10 + 1);
    }
    auto* goal = context.create<LocalGoal>(
        QUuid::createUuid(), QStringLiteral("Write the book"), QStringLiteral("A chapter a month"));
    goal->setStartDate(start.addDays(-30));
    goal->setTargetDate(start.addDays(300));
    goal->setTargetDurationValue(45);
    goal->setTargetDurationUnit(QStringLiteral("minutes"));
    goal->setTargetDurationPer(QStringLiteral("day"));
    QList<LocalStep*> steps;
    for (int i = 0; i < StepCount; ++i) {
        auto* step = context.create<LocalStep>(
            QUuid::createUuid(), goal->localId(), QStringLiteral("Step %1").arg(i), i);
        step->setDueDate(start.addDays(i - 20));
        step->setCompleted(i < 40);
        steps.append(step);
    }
    goal->setSteps(steps);
    for (int i = 0; i < NoteCount; ++i)
        context.create<LocalNote>(QUuid::createUuid(), QStringLiteral("Note %1 on the draft").arg(i),
            goal->localId(), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    for (const char* name : { "writing", "deep work" }) {
        auto* tag = context.create<LocalTag>(
            QUuid::createUuid(), QString::fromLatin1(name), std::nullopt, std::nullopt, std::nullopt);
        context.create<LocalGoalTag>(goal->localId(), tag->localId(), start);
    }
    auto* app
        = context.create<LocalGoalAppRef>(QUuid::createUuid(), goal->localId(), QStringLiteral("Editor"),
            QStringLiteral("/usr/share/applications/editor.desktop"), QStringLiteral("editor.desktop"));
    goal->setGoalApps({ app });
    if (!context.save())
        qFatal("the benchmark's store does not save");
    openedGoal() = goal->localId();
}

// The store as a newly opened connection sees it: no row made into an object yet.
std::unique_ptr<ModelContainer> openStore()
{
    auto opened = ModelContainer::open(appSchema(), environment().container().path());
    if (!opened)
        qFatal("the benchmark's store does not open: %s", qPrintable(opened.error().message));
    return std::move(opened).value();
}

// The program's services over another connection to the store.
AppEnvironment environmentOver(ModelContext& context)
{
    const AppEnvironment& shared = environment().env();
    return { context, shared.sync, shared.backend, shared.defaults, shared.notificationCenter,
        shared.localNotifications, shared.theme, shared.images, shared.timers, shared.prompter,
        shared.reminders, shared.timeCache, shared.appLauncher, shared.shortcuts };
}

// The main window's detail column, shown once.
QWidget& detailColumn()
{
    static QWidget* column = [] {
        auto* made = new QWidget;
        made->resize(860, 1400);
        auto* layout = new QVBoxLayout(made);
        layout->setContentsMargins(0, 0, 0, 0);
        made->show();
        return made;
    }();
    return *column;
}

// The opened goal's rows of a model that names it in `column`.
template <typename Model>
QList<Model*> rowsFor(ModelContext& context, const QString& column)
{
    FetchDescriptor<Model> descriptor;
    descriptor.predicate = Predicate::equal(column, openedGoal());
    return context.fetch(descriptor).value();
}

template <typename Model>
qsizetype rowsOf(ModelContext& context, const QString& column)
{
    return rowsFor<Model>(context, column).size();
}

qsizetype goalRows(ModelContext& context)
{
    const QString goalId = QStringLiteral("goalId");
    const qsizetype goals = context.fetchUnique<LocalGoal>(openedGoal()).value() ? 1 : 0;
    return goals + rowsOf<LocalStep>(context, goalId) + rowsOf<LocalNote>(context, goalId)
        + rowsOf<LocalGoalTag>(context, goalId) + rowsOf<LocalGoalCategory>(context, goalId)
        + rowsOf<LocalGoalAppRef>(context, goalId);
}

// The baseline reads what the screen shows; an empty read would flatter it.
void checkRows()
{
    const auto store = openStore();
    if (goalRows(store->mainContext()) != 1 + StepCount + NoteCount + 2 + 1)
        qFatal("the baseline does not read the goal's rows");
}

// The plain page: every field of the goal as a label, the steps and notes in one list.
QWidget* plainPage(ModelContext& context, QWidget& column)
{
    LocalGoal* goal = context.fetchUnique<LocalGoal>(openedGoal()).value();
    auto* page = new QWidget(&column);
    auto* layout = new QVBoxLayout(page);
    const auto field = [&](const QString& text) { layout->addWidget(new QLabel(text, page)); };
    const auto date = [](const std::optional<QDateTime>& when) {
        return when ? QLocale().toString(*when, QLocale::LongFormat) : QString();
    };
    field(goal->title());
    field(goal->desc().value_or(QString()));
    field(goal->status().value_or(QString()));
    field(QString::number(goal->priority().value_or(1)));
    field(QString::number(goal->difficulty().value_or(1)));
    field(date(goal->startDate()));
    field(date(goal->targetDate()));
    field(goal->timeOfDayType().value_or(QString()));
    field(QString::number(goal->targetDurationValue().value_or(0)) + u' '
        + goal->targetDurationUnit().value_or(QString()));
    field(goal->repeatsPer().value_or(QString()));
    const QString goalId = QStringLiteral("goalId");
    QStringList links;
    for (const LocalGoalTag* tag : rowsFor<LocalGoalTag>(context, goalId))
        links.append(tag->compoundId());
    for (const LocalGoalCategory* category : rowsFor<LocalGoalCategory>(context, goalId))
        links.append(category->compoundId());
    field(links.join(u", "));
    QStringList apps;
    for (const LocalGoalAppRef* app : goal->goalApps())
        apps.append(app->appName());
    field(apps.join(u", "));
    QStringList rows;
    for (const LocalStep* step : goal->steps())
        rows.append(step->title() + u' ' + date(step->dueDate()));
    for (const LocalNote* note : rowsFor<LocalNote>(context, goalId))
        rows.append(note->text());
    auto* list = new QListView(page);
    list->setModel(new QStringListModel(rows, list));
    layout->addWidget(list, 1);
    return page;
}

void BM_OpenGoal_PlainPage(benchmark::State& state)
{
    QWidget& column = detailColumn();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openStore();
        state.ResumeTiming();
        QWidget* page = plainPage(store->mainContext(), column);
        column.layout()->addWidget(page);
        page->show();
        benchmark::DoNotOptimize(page->grab());
        state.PauseTiming();
        delete page;
        store.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_OpenGoal_Screen(benchmark::State& state)
{
    QWidget& column = detailColumn();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openStore();
        AppEnvironment env = environmentOver(store->mainContext());
        state.ResumeTiming();
        auto* screen = new GoalDetail(env, openedGoal(), &column);
        column.layout()->addWidget(screen);
        screen->show();
        // The screen as the user first sees it: laid out and painted.
        benchmark::DoNotOptimize(screen->grab());
        state.PauseTiming();
        delete screen;
        store.reset();
        // What the closed screen left to the event loop runs before the next one opens.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenGoal_PlainPage)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OpenGoal_Screen)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    makeStore();
    checkRows();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "Goal screen / a plain page of the same content, opening a goal of 200 steps among 10,000 goals",
        "BM_OpenGoal_Screen", "BM_OpenGoal_PlainPage", 3.0);
    return 0;
}
