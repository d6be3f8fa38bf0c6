#pragma once

#include "GoalDomainPull.h"
#include "Veyrune/Sync/Engine/SyncContext.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPair>
#include <QUuid>

#include <memory>

class SyncNotices;
class LocalGoal;
class LocalNote;
class LocalParticipantSettings;

// Writes what one pull fetched of the goal domain into the store, kind by kind:
// categories, tags, colours, own goals, goals no longer shared, shared goals,
// steps, tag and category links, notes, the notes' read status, attachments,
// timer sessions, goal reminders, participant progress and settings; then one
// save, whose failure run() answers (the store is then back at its last save). Local rows with changes not
// yet sent are kept, except where a kind's own rule says otherwise (a later change of a goal on the server, a
// deleted step).
class GoalApply
{
public:
    GoalApply(SyncContext& context, std::shared_ptr<SyncNotices> notices);

    QCoro::Task<Result<void>> run(const GoalDomainPull& pulled);

private:
    void indexGoals(const GoalDomainPull& pulled);
    void applyCategories(const QList<RemoteCategoryDTO>& rows);
    void applyTags(const QList<RemoteTagDTO>& rows);
    void applyEntityTypeColors(const QList<RemoteEntityTypeColorDTO>& rows);
    void applyOwnGoals(const QList<RemoteGoalDTO>& rows);
    void removeGoalsNoLongerShared(const QList<RemoteGoalDTO>& sharedRows, const QSet<QUuid>& deletedByOwner);
    void applySharedGoals(const QList<RemoteGoalDTO>& rows, const QHash<QUuid, QString>& roles);
    void makeParticipantCopy(const RemoteGoalDTO& row);
    void applySteps(const QList<RemoteStepDTO>& rows);
    void applyGoalTags(const QList<RemoteGoalTagDTO>& rows);
    void applyGoalCategories(const QList<RemoteGoalCategoryDTO>& rows);
    void removeLoggedDeletions(const QList<LoggedDeletionDTO>& log);
    template <typename Link, typename Target>
    void releaseLinksToNothing(const QList<LoggedDeletionDTO>& log, QStringView table);
    void applyNotes(const QList<RemoteNoteDTO>& rows);
    QCoro::Task<void> refreshReadStatus(bool logFailure);
    void announceNewNotes();
    void purgeDeletedNotes();
    void applyAttachments(const QList<RemoteNoteAttachmentDTO>& rows);
    void applyTimerSessions(const QList<RemoteTimerSessionDTO>& rows);
    void applyNotifications(const QList<RemoteNotificationDTO>& rows);
    void applyParticipantProgress(const QList<RemoteParticipantProgressDTO>& rows);
    void applyParticipantSettings(const QList<RemoteParticipantSettingsDTO>& rows);

    SyncContext& m_context;
    std::shared_ptr<SyncNotices> m_notices;
    UnsentChanges m_unsent;
    QHash<QUuid, LocalGoal*> m_goals;
    QHash<QUuid, LocalNote*> m_notes;
    QList<LocalNote*> m_localNotes;
    QList<QPair<LocalNote*, LocalGoal*>> m_newNotes;
};
