#pragma once

#include "Veyrune/Backend/ParticipantRecords.h"
#include "Veyrune/Backend/RemoteGoalActivityRecords.h"
#include "Veyrune/Backend/RemoteGoalCatalogRecords.h"
#include "Veyrune/Backend/RemoteGoalRecords.h"
#include "Veyrune/Backend/SyncReadRecords.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

// Everything one pull fetched of the goal domain, handed to the goal domain's
// apply in one piece. Each list holds the rows the server sent, oldest change
// first; a list is empty when nothing changed, never because a request failed
// (a failed required request ends the pull before any apply).
struct GoalDomainPull
{
    QList<RemoteGoalDTO> goals;
    QList<RemoteStepDTO> steps;
    QList<RemoteCategoryDTO> categories;
    QList<RemoteTagDTO> tags;
    QList<RemoteEntityTypeColorDTO> entityTypeColors;
    QList<RemoteGoalTagDTO> goalTags;
    QList<RemoteGoalCategoryDTO> goalCategories;
    // Notes of the user's own goals and of goals shared with the user, with
    // the author's profile picture filled in.
    QList<RemoteNoteDTO> notes;
    QList<RemoteNoteAttachmentDTO> attachments;
    QList<RemoteTimerSessionDTO> timerSessions;
    QList<RemoteNotificationDTO> notifications;
    // Goals other users share with the signed-in user, and the user's role in each.
    QList<RemoteGoalDTO> sharedGoals;
    // Goals shared with the user that their owners deleted: no goal of this
    // pull, their copies leave.
    QSet<QUuid> sharedGoalsDeleted;
    QHash<QUuid, QString> partnerRoles;
    QList<RemoteParticipantProgressDTO> participantProgress;
    QList<RemoteParticipantSettingsDTO> participantSettings;
    // Rows the server marked deleted since the lower bound; the lists above
    // hold live rows only.
    QList<DeletedRowDTO> stepDeletions;
    QList<DeletedRowDTO> participantProgressDeletions;
    QList<DeletedRowDTO> participantSettingsDeletions;
    // The server's log of categories, tags, colours and goal links it removed.
    QList<LoggedDeletionDTO> loggedDeletions;

    // True when an optional part could not be fetched (shared goals, roles,
    // attachments, participant rows): its list is empty for that reason, so
    // an apply must not treat the missing rows as removed. A deletion list
    // that could not be fetched is simply empty: nothing is removed for it.
    bool sharedGoalsFailed = false;
    bool partnerRolesFailed = false;
    bool attachmentsFailed = false;
    bool participantProgressFailed = false;
    bool participantSettingsFailed = false;
};
