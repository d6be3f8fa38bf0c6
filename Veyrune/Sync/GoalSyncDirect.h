#pragma once

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

class BackendClient;
class LocalCategory;
class LocalEntityTypeColor;
class LocalTag;

// Writes the detail screens and team assignment send one at a time, outside
// the push: category, tag and colour rows for the signed-in user, partner rows
// of tasks, habits and events, and a task step's deletion. They leave the store
// alone; what a failure means locally is the caller's.
namespace GoalSyncDirect {

// Each answers how many rows the server wrote back; an empty list sends nothing.
QCoro::Task<BackendResult<int>> upsertCategories(
    BackendClient& client, QList<LocalCategory*> categories, QUuid userId);
QCoro::Task<BackendResult<int>> upsertTags(BackendClient& client, QList<LocalTag*> tags, QUuid userId);
// Two colours of one entity type would refuse the whole request: the newer goes.
QCoro::Task<BackendResult<int>> upsertEntityTypeColors(
    BackendClient& client, QList<LocalEntityTypeColor*> colors, QUuid userId);

QCoro::Task<BackendResult<void>> addTaskPartner(
    BackendClient& client, QUuid taskId, QUuid partnerUserId, QString role);
QCoro::Task<BackendResult<void>> addHabitPartner(
    BackendClient& client, QUuid habitId, QUuid partnerUserId, QString role);
// An existing row of the same event and user takes the role and is active again.
QCoro::Task<BackendResult<void>> addEventPartner(
    BackendClient& client, QUuid eventId, QUuid partnerUserId, QString role);
// A removal that touched no row (none there, or one the user may not change)
// is an error, never a silent success.
QCoro::Task<BackendResult<void>> removeTaskPartner(BackendClient& client, QUuid taskId, QUuid partnerUserId);
// Marks the step deleted on the server; the failure is logged and answered, so
// the caller can keep the deletion pending for the next push.
QCoro::Task<BackendResult<void>> softDeleteTaskStep(BackendClient& client, QUuid stepId);

} // namespace GoalSyncDirect
