#include "TaskFixture.h"

#include "Detail/Support/MemoryPartners.h"
#include "Support/UiTest.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskAppRef.h"
#include "Veyrune/Models/LocalTaskCategory.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTaskTag.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

QDateTime day(int offset, int hour = 0)
{
    return LocalCalendar::at(UiTest::now().date().addDays(offset), QTime(hour, 0));
}

} // namespace

namespace TaskFixture {

LocalTask* full(ModelContext& context)
{
    auto* task = context.create<LocalTask>(QUuid::createUuid(), QStringLiteral("Renew the lease"),
        QStringLiteral(
            "Compare the new terms with last year's and agree the rent before the end of the month."));
    task->setStatus(QStringLiteral("in_progress"));
    task->setStartedAt(day(-3, 9));
    task->setPriority(8);
    task->setDifficulty(4);
    task->setStartDate(day(-3, 12));
    task->setTargetDate(day(9, 14));
    task->setTimeOfDayType(QStringLiteral("afternoon"));
    task->setTargetDurationValue(2);
    task->setTargetDurationUnit(QStringLiteral("hours"));
    task->setTargetDurationPer(QStringLiteral("week"));
    task->setRepeatsEnabled(true);
    task->setRepeatsCount(2);
    task->setRepeatsPer(QStringLiteral("week"));
    task->setRepeatsEndType(QStringLiteral("after_occurrences"));
    task->setRepeatsEndOccurrences(6);
    task->setShortcutName(QStringLiteral("Open lease folder"));
    task->setShortcutEnabled(true);

    auto* home = context.create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Home"), QStringLiteral("#34C759"), std::nullopt);
    context.create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Finance"), QStringLiteral("#FF9500"), std::nullopt);
    context.create<LocalTaskCategory>(task->localId(), home->localId(), day(-3));
    for (const char* name : { "paperwork", "landlord" }) {
        auto* tag = context.create<LocalTag>(
            QUuid::createUuid(), QString::fromLatin1(name), std::nullopt, std::nullopt, std::nullopt);
        context.create<LocalTaskTag>(task->localId(), tag->localId(), day(-3));
    }

    struct StepPlan
    {
        const char* title;
        std::optional<int> dueIn;
        bool done;
    };
    const StepPlan plan[] { { "Find last year's contract", -2, true },
        { "List the repairs to ask for", 1, false }, { "Call the landlord", 3, false },
        { "Sign and scan", 8, false }, { "Ask about a parking space", {}, false } };
    QList<LocalTaskStep*> steps;
    qint64 order = 1;
    for (const StepPlan& step : plan) {
        auto* made = context.create<LocalTaskStep>(
            QUuid::createUuid(), task->localId(), QString::fromLatin1(step.title), order++);
        if (step.dueIn)
            made->setDueDate(day(*step.dueIn, 17));
        made->setCompleted(step.done);
        steps.append(made);
    }
    task->setSteps(steps);

    for (const char* text :
        { "Rent goes up 3% unless we sign for two years.", "The boiler was serviced in May." })
        context.create<LocalTaskNote>(QUuid::createUuid(), QString::fromLatin1(text), task->localId(),
            std::nullopt, std::nullopt, std::nullopt, std::nullopt);

    auto* app = context.create<LocalTaskAppRef>(QUuid::createUuid(), task->localId(),
        QStringLiteral("Documents"), QStringLiteral("/usr/share/applications/org.gnome.Evince.desktop"),
        QStringLiteral("org.gnome.Evince.desktop"));
    app->setWindowLayout(QStringLiteral("leftHalf"));
    task->setTaskApps({ app });
    if (auto saved = context.save(); !saved)
        qFatal("the task fixture does not save: %s", qPrintable(saved.error().message));
    return task;
}

std::unique_ptr<PartnerService> partners()
{
    return std::make_unique<MemoryPartners>(PartnerWords::task(),
        QList<PartnerLink> { MemoryPartners::link("Maya Lindqvist", "maya@example.test", "editor"),
            MemoryPartners::link("Jonas Berg", "jonas@example.test", "coach") });
}

} // namespace TaskFixture
