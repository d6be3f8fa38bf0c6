#include "LocalTask.h"

#include "LocalTaskAppRef.h"
#include "LocalTaskStep.h"

#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalTask::schemaMetadata()
{
    return ScheduleFieldSet::goalTaskEntries<LocalTaskStep, LocalTaskAppRef>(
        QStringLiteral("task"), QStringLiteral("taskApps"));
}

LocalTask::LocalTask(const QUuid& localId, const QString& title, const std::optional<QString>& desc)
{
    setLocalId(localId);
    setTitle(title);
    setDesc(desc);
    setUpdatedAt(Clock::now());
    setStatus(QStringLiteral("todo"));
}

QList<LocalTaskStep*> LocalTask::steps() const
{
    return getList<LocalTaskStep>(Steps);
}

void LocalTask::setSteps(const QList<LocalTaskStep*>& v)
{
    setList(Steps, v);
}

QList<LocalTaskAppRef*> LocalTask::taskApps() const
{
    return getList<LocalTaskAppRef>(Apps);
}

void LocalTask::setTaskApps(const QList<LocalTaskAppRef*>& v)
{
    setList(Apps, v);
}
