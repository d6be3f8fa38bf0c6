#include "LocalGoal.h"

#include "LocalGoalAppRef.h"
#include "LocalStep.h"

#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalGoal::schemaMetadata()
{
    return ScheduleFieldSet::goalTaskEntries<LocalStep, LocalGoalAppRef>(
        QStringLiteral("goal"), QStringLiteral("goalApps"));
}

LocalGoal::LocalGoal(const QUuid& localId, const QString& title, const std::optional<QString>& desc)
{
    setLocalId(localId);
    setTitle(title);
    setDesc(desc);
    setUpdatedAt(Clock::now());
    setStatus(QStringLiteral("todo"));
}

QList<LocalStep*> LocalGoal::steps() const
{
    return getList<LocalStep>(Steps);
}

void LocalGoal::setSteps(const QList<LocalStep*>& v)
{
    setList(Steps, v);
}

QList<LocalGoalAppRef*> LocalGoal::goalApps() const
{
    return getList<LocalGoalAppRef>(Apps);
}

void LocalGoal::setGoalApps(const QList<LocalGoalAppRef*>& v)
{
    setList(Apps, v);
}
