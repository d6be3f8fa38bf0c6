#pragma once

#include "Veyrune/Sync/Engine/LocalChanges.h"
#include "Veyrune/Sync/Engine/PushRun.h"
#include "Veyrune/Sync/Engine/PushStage.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/SyncContext.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

class LocalCategory;
class LocalGoal;
class LocalStep;

// The goal domain's share of a sync's push: it repairs a few local fields,
// picks the rows changed on this device since the server accepted them (the
// change log, and rows flagged pending) and uploads them table by table:
// categories, tags, entity-type colours, goals, goal steps, timer sessions,
// goal notes, goal notifications, goal tag and category links, participant
// progress and participant settings; rows deleted here go as the table's
// deletion. A table that fails is logged and the next one goes on; its rows
// stay changed for the next push.
class GoalPush : private PushRun
{
public:
    explicit GoalPush(SyncContext& context);

    // Fails when the sync was cancelled or the connection failed (no network,
    // time-out): the tables not reached keep their changes for the next push.
    QCoro::Task<BackendResult<void>> run();

private:
    void repairLocalFields();
    void selectGoalsAndSteps();
    // A partner's edit of a shared goal's own rows (the goal, its steps):
    // only the owner may change them, so no push can send it. The user is
    // told, and the rows are settled: nothing waits for what cannot go, and
    // the next pull brings the owner's rows back.
    void dropOwnersRows(const QList<LocalGoal*>& goals, const QList<LocalStep*>& steps);
    void logChangedSteps() const;
    // The local goals among `ids` (cached): which rows of other tables have
    // a goal here, and whether the user may write it.
    const QHash<QUuid, LocalGoal*>& goalsAmong(const QList<QUuid>& ids);
    QCoro::Task<void> pushCategories();
    QCoro::Task<void> pushTags();
    QCoro::Task<void> pushEntityTypeColors();
    QCoro::Task<void> pushGoals();
    QCoro::Task<void> pushSteps();
    QCoro::Task<void> pushTimerSessions();
    QCoro::Task<void> pushNotes();
    QCoro::Task<void> pushNotifications();
    template <typename Link, typename Upload>
    QCoro::Task<void> pushGoalLinks(PushStage stage, Upload (*uploadRow)(const Link&));
    QCoro::Task<void> pushGoalTags();
    QCoro::Task<void> pushGoalCategories();
    QCoro::Task<void> pushParticipantProgress();
    QCoro::Task<void> pushParticipantSettings();

    LocalChanges<LocalGoal> m_goalChanges;
    LocalChanges<LocalStep> m_stepChanges;
    QList<LocalGoal*> m_selection;
    QList<LocalStep*> m_changedSteps;
    StoreRows::Lookup<LocalGoal> m_goals;
};
