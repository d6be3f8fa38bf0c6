#pragma once

#include "PushStage.h"
#include "SyncContext.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

class LocalCategory;
class LocalGoal;
class LocalStep;

// The goal domain's share of a sync's push: it repairs a few local fields,
// picks the changed rows and uploads them table by table: categories, tags,
// entity-type colours, goals, goal steps, timer sessions, goal notes, goal
// notifications, goal tag and category links, participant progress and
// participant settings. A table that fails is logged and the next one goes on;
// its rows keep their pending flags for the next push.
class GoalPush
{
public:
    explicit GoalPush(SyncContext& context);

    // Fails when the sync was cancelled or the connection failed (no network,
    // time-out): the tables not reached keep their rows pending.
    QCoro::Task<BackendResult<void>> run();

private:
    void repairLocalFields();
    void selectGoalsAndSteps();
    void markDatedSteps(const QList<LocalStep*>& candidates);
    void logChangedSteps() const;
    QDateTime storedWatermark() const;
    void save();

    QCoro::Task<PushOutcome> upload(PushStage stage, QList<PushRow> rows);
    QCoro::Task<void> pushCategories();
    QCoro::Task<void> pushTags();
    QCoro::Task<void> pushEntityTypeColors();
    QCoro::Task<void> pushGoals();
    QCoro::Task<void> pushSteps();
    QCoro::Task<void> pushTimerSessions();
    QCoro::Task<void> pushNotes();
    QCoro::Task<void> pushNotifications();
    QCoro::Task<void> pushGoalTags();
    QCoro::Task<void> pushGoalCategories();
    QCoro::Task<void> pushParticipantProgress();
    QCoro::Task<void> pushParticipantSettings();

    SyncContext& m_context;
    QDateTime m_watermark;
    QList<LocalGoal*> m_goals;
    QList<LocalGoal*> m_selection;
    QList<LocalStep*> m_changedSteps;
    QList<LocalCategory*> m_categories;
    QSet<QUuid> m_goalIds;
    QSet<QUuid> m_writableGoalIds;
    std::optional<BackendError> m_transferError;
};
