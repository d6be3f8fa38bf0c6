#pragma once

#include "Veyrune/Backend/GoalActivityUploads.h"
#include "Veyrune/Backend/GoalDomainUploads.h"
#include "Veyrune/Backend/GoalUpload.h"
#include "Veyrune/Backend/ParticipantRecords.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class LocalCategory;
class LocalEntityTypeColor;
class LocalGoal;
class LocalGoalCategory;
class LocalGoalNotification;
class LocalGoalTag;
class LocalNote;
class LocalParticipantProgress;
class LocalParticipantSettings;
class LocalStep;
class LocalTag;
class LocalTimerSession;

// The goal domain's upload rows and the test of which goals the user may
// write. Pure: they read the models and their arguments and write nothing.
namespace GoalUploadRows {

// May the signed-in user write this goal's rows? Not when nobody is signed in,
// nor for a goal that another user shares with them.
bool canPushGoal(const LocalGoal& goal, const QUuid& userId);

QString normalizedUploadStatus(const std::optional<QString>& status);
QDateTime utcDayStart(const QDateTime& instant);
std::optional<QDateTime> computeNextDueDay(const LocalGoal& goal);
// The same over the goal's steps as the caller has them (read for many goals at once).
std::optional<QDateTime> computeNextDueDay(const LocalGoal& goal, const QList<LocalStep*>& steps);

// Plain string order of the titles: case-sensitive, the same in every locale.
bool goalTitleOrder(const LocalGoal& first, const LocalGoal& second);

GoalUpload goalUploadRow(const LocalGoal& goal, const QUuid& userId);
// None when no goal of the list holds the step.
std::optional<StepUpload> stepUploadRow(const LocalStep& step, const QList<LocalGoal*>& goals);
// Which goal holds each step (step id to goal id), built once for many rows;
// the first goal in the list that holds a step wins.
QHash<QUuid, QUuid> stepOwners(const QList<LocalGoal*>& goals);
std::optional<StepUpload> stepUploadRow(const LocalStep& step, const QHash<QUuid, QUuid>& owners);
CategoryUpload categoryUploadRow(const LocalCategory& category, const QUuid& userId);
TagUpload tagUploadRow(const LocalTag& tag, const QUuid& userId);
EntityTypeColorUpload entityTypeColorUploadRow(const LocalEntityTypeColor& color, const QUuid& userId);
TimerSessionUpload timerSessionUploadRow(const LocalTimerSession& session, const QUuid& userId);
NoteUpload noteUploadRow(const LocalNote& note, const QUuid& userId);
NotificationUpload notificationUploadRow(const LocalGoalNotification& notification);
LinkUpload linkUploadRow(const LocalGoalTag& link);
CatLinkUpload catLinkUploadRow(const LocalGoalCategory& link);
ParticipantProgressUpload participantProgressUploadRow(const LocalParticipantProgress& progress);
ParticipantSettingsUpload participantSettingsUploadRow(const LocalParticipantSettings& settings);

} // namespace GoalUploadRows
