// Opening the task screen for a task with 200 steps and 50 notes in a store
// of 10,000 tasks, laid out and painted, against the plain Qt page of the
// same content that the goal screen is held against: the task's rows read,
// a label per field and one list view of the 200 steps and 50 notes. Both
// sides start from the store on disk, reopened for each iteration, inside
// the same shown detail column; opening the store and closing the page stay
// outside the timing.
#include "DetailOpening.h"

#include "Veyrune/Detail/Task/TaskDetail.h"

#include "RatioReporter.h"

#include <QApplication>

namespace {

using Tasks = DetailOpening::Kind<ItemKind::task>;

QUuid& openedTask()
{
    static QUuid id;
    return id;
}

void BM_OpenTask_PlainPage(benchmark::State& state)
{
    Tasks::measurePlainPage(state, openedTask());
}

void BM_OpenTask_Screen(benchmark::State& state)
{
    DetailOpening::measureOpening(state, [](ModelContext&, AppEnvironment& env, QWidget& column) {
        return new TaskDetail(env, openedTask(), {}, &column);
    });
}

BENCHMARK(BM_OpenTask_PlainPage)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OpenTask_Screen)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    openedTask() = Tasks::makeStore(QStringLiteral("Move house"), [](LocalTask& task) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        task.setStatus(QStringLiteral("in_progress"));
        task.setStartDate(now.addDays(-10));
        task.setTargetDate(now.addDays(20));
        task.setTargetDurationValue(2);
        task.setTargetDurationUnit(QStringLiteral("hours"));
        task.setTargetDurationPer(QStringLiteral("week"));
        task.setRepeatsPer(QStringLiteral("week"));
    });
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "Task screen / a plain page of the same content, opening a task of 200 steps among 10,000 tasks",
        "BM_OpenTask_Screen", "BM_OpenTask_PlainPage", 3.0);
    return 0;
}
