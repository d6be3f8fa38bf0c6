#include "ParticipantFixture.h"

#include "Veyrune/Models/HabitType.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Models/LocalHabitCategory.h"
#include "Veyrune/Models/LocalParticipantHabitSettings.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTimeZone>

namespace {

QDateTime day(int d, int h)
{
    return QDateTime(QDate(2026, 3, d), QTime(h, 0), QTimeZone("Europe/Berlin"));
}

void saveAsSynced(ModelContext& context)
{
    if (auto saved = context.save(); !saved)
        qFatal("the participant fixture does not save: %s", qPrintable(saved.error().message));
}

} // namespace

namespace ParticipantFixture {

SharedGoal goal(ModelContext& context, const QUuid& me, bool filled)
{
    auto* goal = context.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run a half marathon"),
        QStringLiteral("Twelve weeks of training, three runs a week, the long run on Sundays."));
    goal->setIsShared(true);
    goal->setPartnerRole(QStringLiteral("editor"));
    goal->setGoalOwnerId(QUuid::createUuid());
    goal->setGoalOwnerName(QStringLiteral("Mara Lindqvist"));
    goal->setStatus(QStringLiteral("in_progress"));
    goal->setPriority(3);
    goal->setDifficulty(4);
    goal->setStartDate(day(1, 7));
    goal->setTargetDate(day(20, 9));
    goal->setTargetDurationValue(2);
    goal->setTargetDurationUnit(QStringLiteral("hours"));
    goal->setTargetDurationPer(QStringLiteral("day"));
    QList<LocalStep*> steps;
    qint64 order = 1;
    for (const char* title : { "Buy running shoes", "Easy 5 km", "Long run of 15 km" })
        steps.append(context.create<LocalStep>(
            QUuid::createUuid(), goal->localId(), QString::fromUtf8(title), order++));
    steps.first()->setCompleted(true);
    goal->setSteps(steps);
    goal->setPending(false);
    auto* own = context.create<LocalParticipantSettings>(QUuid::createUuid(), goal->localId(), me);
    if (filled) {
        own->setTitle(QStringLiteral("My half marathon"));
        own->setPriority(8);
    }
    own->setPending(false);
    for (LocalStep* step : steps)
        step->setPending(false);
    saveAsSynced(context);
    return { goal, own };
}

SharedHabit habit(ModelContext& context, const QUuid& me)
{
    auto* habit = context.create<LocalHabit>(QUuid::createUuid(), QStringLiteral("Morning stretch"),
        QStringLiteral("Ten minutes before breakfast."), HabitType::positive);
    habit->setIsShared(true);
    habit->setPartnerRole(QStringLiteral("participant"));
    habit->setDifficulty(3);
    habit->setPending(false);
    auto* own = context.create<LocalParticipantHabitSettings>(habit->localId(), me);
    own->setPriority(7);
    own->setPending(false);
    auto* health = context.create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Health"), QStringLiteral("#34C759"), Clock::now());
    context.create<LocalHabitCategory>(habit->localId(), health->localId(), Clock::now());
    auto* app = context.create<LocalHabitApp>(QUuid::createUuid(), habit->localId(), QStringLiteral("Music"),
        QStringLiteral("/usr/share/applications/music.desktop"), std::nullopt);
    app->setWindowLayout(QStringLiteral("leftHalf"));
    app->setPending(false);
    saveAsSynced(context);
    return { habit, own, app };
}

} // namespace ParticipantFixture
