#include "GoalFixture.h"

#include "Detail/Support/MemoryPartners.h"
#include "Support/UiTest.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

QDateTime day(int offset, int hour = 0)
{
    return LocalCalendar::at(UiTest::now().date().addDays(offset), QTime(hour, 0));
}

} // namespace

namespace GoalFixture {

LocalGoal* full(ModelContext& context)
{
    auto* goal = context.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run a half marathon"),
        QStringLiteral("Three runs a week, the long one on Sunday. Race day is in April."));
    goal->setStatus(QStringLiteral("in_progress"));
    goal->setStartedAt(day(-20, 7));
    goal->setPriority(7);
    goal->setDifficulty(6);
    goal->setStartDate(day(-20, 17));
    goal->setTargetDate(day(47, 17));
    goal->setTimeOfDayType(QStringLiteral("evening"));
    goal->setTargetDurationValue(45);
    goal->setTargetDurationUnit(QStringLiteral("minutes"));
    goal->setTargetDurationPer(QStringLiteral("day"));
    goal->setRepeatsEnabled(true);
    goal->setRepeatsCount(1);
    goal->setRepeatsPer(QStringLiteral("week"));
    goal->setRepeatsWeekdays(QStringLiteral("1,3,0"));
    goal->setRepeatsEndType(QStringLiteral("on_date"));
    goal->setRepeatsEndDate(day(47, 17));
    goal->setShortcutName(QStringLiteral("Running playlist"));
    goal->setShortcutEnabled(true);

    auto* health = context.create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Health"), QStringLiteral("#FF3B30"), std::nullopt);
    context.create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Career"), QStringLiteral("#007AFF"), std::nullopt);
    context.create<LocalGoalCategory>(goal->localId(), health->localId(), day(-20));
    for (const char* name : { "running", "outdoors" }) {
        auto* tag = context.create<LocalTag>(
            QUuid::createUuid(), QString::fromLatin1(name), std::nullopt, std::nullopt, std::nullopt);
        context.create<LocalGoalTag>(goal->localId(), tag->localId(), day(-20));
    }

    struct StepPlan
    {
        const char* title;
        int dueIn;
        bool done;
    };
    const StepPlan plan[] { { "Buy running shoes", -14, true }, { "Run 5 km without stopping", -3, true },
        { "Sign up for the race", -1, false }, { "Long run of 15 km", 0, false },
        { "Long run of 18 km", 12, false }, { "Taper week", 40, false } };
    QList<LocalStep*> steps;
    qint64 order = 1;
    for (const StepPlan& step : plan) {
        auto* made = context.create<LocalStep>(
            QUuid::createUuid(), goal->localId(), QString::fromLatin1(step.title), order++);
        made->setDueDate(day(step.dueIn, 18));
        made->setCompleted(step.done);
        steps.append(made);
    }
    goal->setSteps(steps);

    for (const char* text : { "Shin splints after the tempo run; ice and rest.", "New route along the river.",
             "Remember the gels for the long run." })
        context.create<LocalNote>(QUuid::createUuid(), QString::fromLatin1(text), goal->localId(),
            std::nullopt, std::nullopt, std::nullopt, std::nullopt);

    // Five runs of the past weeks and one this morning.
    const QUuid runner = QUuid::createUuid();
    for (const auto& [dayOffset, hour, minutes] :
        { std::tuple { -12, 18, 52 }, std::tuple { -9, 18, 47 }, std::tuple { -5, 19, 61 },
            std::tuple { -2, 18, 38 }, std::tuple { -1, 7, 95 }, std::tuple { 0, 7, 48 } }) {
        auto* run = context.create<LocalTimerSession>(
            QUuid::createUuid(), goal->localId(), std::nullopt, std::nullopt, runner, day(dayOffset, hour));
        run->complete(day(dayOffset, hour).addSecs(60LL * minutes), std::nullopt);
    }

    auto* app = context.create<LocalGoalAppRef>(QUuid::createUuid(), goal->localId(), QStringLiteral("Music"),
        QStringLiteral("/usr/share/applications/org.gnome.Music.desktop"),
        QStringLiteral("org.gnome.Music.desktop"));
    app->setWindowLayout(QStringLiteral("rightThird"));
    goal->setGoalApps({ app });
    if (auto saved = context.save(); !saved)
        qFatal("the goal fixture does not save: %s", qPrintable(saved.error().message));
    return goal;
}

std::unique_ptr<PartnerService> partners()
{
    return std::make_unique<MemoryPartners>(PartnerWords::goal(),
        QList<PartnerLink> { MemoryPartners::link("Maya Lindqvist", "maya@example.test", "editor"),
            MemoryPartners::link("Jonas Berg", "jonas@example.test", "coach") });
}

} // namespace GoalFixture
