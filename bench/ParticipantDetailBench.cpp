// Opening a participant's view of a shared goal (200 steps, 50 notes, the
// participant's own settings beside it) in a store of 10,000 goals and
// 10,000 category links, laid out and painted, against the plain Qt page of
// the same content that the goal screen's benchmark uses, in the same run.
// The difference is what the read-through of the own record, the banner and
// the shared cards cost over the least a page of that content costs.
#include "DetailOpening.h"

#include "Veyrune/Detail/Participant/ParticipantScreens.h"
#include "Veyrune/Detail/Participant/State/ParticipantGoalState.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalParticipantSettings.h"

#include "RatioReporter.h"

#include <QApplication>

namespace {

using Goals = DetailOpening::Kind<ItemKind::goal>;

constexpr int CategoryLinkCount = 10'000;

QUuid& openedGoal()
{
    static QUuid id;
    return id;
}

const QUuid& participant()
{
    static const QUuid id = QUuid::createUuid();
    return id;
}

// Every goal but the shared one gets a category link, the shared one its own
// record with a few values the participant set.
void addParticipantRows(const QUuid& sharedGoal)
{
    ModelContext& context = DetailOpening::environment().context();
    auto* category = context.create<LocalCategory>(QUuid::createUuid(), QStringLiteral("Health"),
        QStringLiteral("#34C759"), QDateTime::currentDateTimeUtc());
    const QList<LocalGoal*> goals = context.fetch<LocalGoal>().value();
    int linked = 0;
    for (const LocalGoal* goal : goals) {
        if (linked == CategoryLinkCount)
            break;
        if (goal->localId() == sharedGoal)
            continue;
        context.create<LocalGoalCategory>(
            goal->localId(), category->localId(), QDateTime::currentDateTimeUtc());
        ++linked;
    }
    context.create<LocalGoalCategory>(sharedGoal, category->localId(), QDateTime::currentDateTimeUtc());
    auto* own = context.create<LocalParticipantSettings>(QUuid::createUuid(), sharedGoal, participant());
    own->setPriority(8);
    own->setTargetDate(QDateTime::currentDateTimeUtc().addDays(120));
    own->setPending(false);
    if (!context.save())
        qFatal("the benchmark's store does not save");
}

void BM_OpenParticipantGoal_PlainPage(benchmark::State& state)
{
    Goals::measurePlainPage(state, openedGoal());
}

void BM_OpenParticipantGoal_Screen(benchmark::State& state)
{
    DetailOpening::measureOpening(state, [](ModelContext&, AppEnvironment& env, QWidget& column) {
        auto* screen = new ParticipantGoalDetail(env, openedGoal(), nullptr, &column);
        // A screen that found no own record would be an empty page, flattering it.
        if (!screen->state().item())
            qFatal("the participant's screen shows no goal");
        return screen;
    });
}

BENCHMARK(BM_OpenParticipantGoal_PlainPage)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OpenParticipantGoal_Screen)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    DetailOpening::environment().signInOffline(participant());
    openedGoal() = Goals::makeStore(QStringLiteral("Write the book"), [](LocalGoal& goal) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        goal.setStartDate(now.addDays(-30));
        goal.setTargetDate(now.addDays(300));
        goal.setTargetDurationValue(45);
        goal.setTargetDurationUnit(QStringLiteral("minutes"));
        goal.setTargetDurationPer(QStringLiteral("day"));
        goal.setIsShared(true);
        goal.setPartnerRole(QStringLiteral("editor"));
        goal.setGoalOwnerId(QUuid::createUuid());
        goal.setGoalOwnerName(QStringLiteral("Mara Lindqvist"));
    });
    addParticipantRows(openedGoal());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Participant goal screen / a plain page of the same content, opening a shared goal "
                        "of 200 steps among 10,000 goals and 10,000 category links",
        "BM_OpenParticipantGoal_Screen", "BM_OpenParticipantGoal_PlainPage", 3.0);
    return 0;
}
