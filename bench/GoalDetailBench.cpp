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
#include "DetailOpening.h"

#include "Veyrune/Detail/Goal/GoalDetail.h"

#include "RatioReporter.h"

#include <QApplication>

namespace {

using Goals = DetailOpening::Kind<ItemKind::goal>;

QUuid& openedGoal()
{
    static QUuid id;
    return id;
}

void BM_OpenGoal_PlainPage(benchmark::State& state)
{
    Goals::measurePlainPage(state, openedGoal());
}

void BM_OpenGoal_Screen(benchmark::State& state)
{
    DetailOpening::measureOpening(state, [](ModelContext&, AppEnvironment& env, QWidget& column) {
        return new GoalDetail(env, openedGoal(), {}, &column);
    });
}

BENCHMARK(BM_OpenGoal_PlainPage)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OpenGoal_Screen)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    openedGoal() = Goals::makeStore(QStringLiteral("Write the book"), [](LocalGoal& goal) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        goal.setStartDate(now.addDays(-30));
        goal.setTargetDate(now.addDays(300));
        goal.setTargetDurationValue(45);
        goal.setTargetDurationUnit(QStringLiteral("minutes"));
        goal.setTargetDurationPer(QStringLiteral("day"));
    });
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "Goal screen / a plain page of the same content, opening a goal of 200 steps among 10,000 goals",
        "BM_OpenGoal_Screen", "BM_OpenGoal_PlainPage", 3.0);
    return 0;
}
