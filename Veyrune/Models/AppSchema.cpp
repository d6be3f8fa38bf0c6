#include "AppSchema.h"

#include "LocalAppointment.h"
#include "LocalAppointmentAppRef.h"
#include "LocalAppointmentAttendee.h"
#include "LocalAppointmentCategory.h"
#include "LocalAppointmentNote.h"
#include "LocalAppointmentNotification.h"
#include "LocalAppointmentShortcut.h"
#include "LocalAppointmentStep.h"
#include "LocalAppointmentTag.h"
#include "LocalAppointmentTimerSession.h"
#include "LocalCategory.h"
#include "LocalEntityTypeColor.h"
#include "LocalEvent.h"
#include "LocalEventAppRef.h"
#include "LocalEventAttendee.h"
#include "LocalEventCategory.h"
#include "LocalEventNote.h"
#include "LocalEventNotification.h"
#include "LocalEventShortcut.h"
#include "LocalEventStep.h"
#include "LocalEventTag.h"
#include "LocalEventTimerSession.h"
#include "LocalFeatureRequest.h"
#include "LocalFeatureRequestVote.h"
#include "LocalGoal.h"
#include "LocalGoalAppRef.h"
#include "LocalGoalCategory.h"
#include "LocalGoalNotification.h"
#include "LocalGoalTag.h"
#include "LocalHabit.h"
#include "LocalHabitApp.h"
#include "LocalHabitCategory.h"
#include "LocalHabitLog.h"
#include "LocalHabitMood.h"
#include "LocalHabitNote.h"
#include "LocalHabitNotification.h"
#include "LocalHabitTag.h"
#include "LocalHabitTimerSession.h"
#include "LocalNote.h"
#include "LocalNoteAttachment.h"
#include "LocalOdyssey.h"
#include "LocalOdysseyCategory.h"
#include "LocalOdysseyItem.h"
#include "LocalOdysseyNote.h"
#include "LocalOdysseyTag.h"
#include "LocalParticipantHabitSettings.h"
#include "LocalParticipantProgress.h"
#include "LocalParticipantSettings.h"
#include "LocalReminder.h"
#include "LocalReminderCategory.h"
#include "LocalReminderNotification.h"
#include "LocalReminderTag.h"
#include "LocalStep.h"
#include "LocalTag.h"
#include "LocalTask.h"
#include "LocalTaskAppRef.h"
#include "LocalTaskCategory.h"
#include "LocalTaskNote.h"
#include "LocalTaskNotification.h"
#include "LocalTaskStep.h"
#include "LocalTaskTag.h"
#include "LocalTeam.h"
#include "LocalTeamMember.h"
#include "LocalTimeBlock.h"
#include "LocalTimelineSettings.h"
#include "LocalTimerSession.h"

// No model of its own for a task's timer sessions: a task's timed work is a
// LocalTimerSession carrying its task id, and nothing ever read a second table.
// The order of the models decides nothing: each is found by its name, and the
// sign-out wipe empties them all in one transaction, whatever comes first.
Schema appSchema()
{
    return Schema::of<LocalGoalCategory, LocalTimelineSettings, LocalEntityTypeColor, LocalGoal,
        LocalCategory, LocalTag, LocalGoalTag, LocalStep, LocalNote, LocalHabitNote, LocalNoteAttachment,
        LocalParticipantSettings, LocalTimerSession, LocalParticipantProgress, LocalGoalNotification,
        LocalGoalAppRef, LocalTask, LocalTaskStep, LocalTaskCategory, LocalTaskTag, LocalTaskNote,
        LocalTaskNotification, LocalTaskAppRef, LocalEvent, LocalEventStep, LocalEventCategory, LocalEventTag,
        LocalEventNote, LocalEventNotification, LocalEventTimerSession, LocalEventAttendee, LocalAppointment,
        LocalAppointmentStep, LocalAppointmentCategory, LocalAppointmentTag, LocalAppointmentNote,
        LocalAppointmentNotification, LocalAppointmentAppRef, LocalAppointmentAttendee, LocalTeam,
        LocalTeamMember, LocalOdyssey, LocalOdysseyItem, LocalOdysseyCategory, LocalOdysseyTag,
        LocalOdysseyNote, LocalHabit, LocalHabitLog, LocalHabitMood, LocalHabitNotification,
        LocalHabitCategory, LocalHabitTag, LocalHabitTimerSession, LocalReminder, LocalReminderNotification,
        LocalReminderCategory, LocalReminderTag, LocalFeatureRequest, LocalFeatureRequestVote, LocalTimeBlock,
        LocalParticipantHabitSettings>();
}

QList<const EntityDescription*> allModelDescriptions()
{
    return {
        &LocalGoalCategory::entityDescription(),
        &LocalTimelineSettings::entityDescription(),
        &LocalEntityTypeColor::entityDescription(),
        &LocalGoal::entityDescription(),
        &LocalCategory::entityDescription(),
        &LocalTag::entityDescription(),
        &LocalGoalTag::entityDescription(),
        &LocalStep::entityDescription(),
        &LocalNote::entityDescription(),
        &LocalHabitNote::entityDescription(),
        &LocalNoteAttachment::entityDescription(),
        &LocalParticipantSettings::entityDescription(),
        &LocalTimerSession::entityDescription(),
        &LocalParticipantProgress::entityDescription(),
        &LocalGoalNotification::entityDescription(),
        &LocalGoalAppRef::entityDescription(),
        &LocalTask::entityDescription(),
        &LocalTaskStep::entityDescription(),
        &LocalTaskCategory::entityDescription(),
        &LocalTaskTag::entityDescription(),
        &LocalTaskNote::entityDescription(),
        &LocalTaskNotification::entityDescription(),
        &LocalTaskAppRef::entityDescription(),
        &LocalEvent::entityDescription(),
        &LocalEventStep::entityDescription(),
        &LocalEventCategory::entityDescription(),
        &LocalEventTag::entityDescription(),
        &LocalEventNote::entityDescription(),
        &LocalEventNotification::entityDescription(),
        &LocalEventAppRef::entityDescription(),
        &LocalEventShortcut::entityDescription(),
        &LocalEventTimerSession::entityDescription(),
        &LocalEventAttendee::entityDescription(),
        &LocalAppointment::entityDescription(),
        &LocalAppointmentStep::entityDescription(),
        &LocalAppointmentCategory::entityDescription(),
        &LocalAppointmentTag::entityDescription(),
        &LocalAppointmentNote::entityDescription(),
        &LocalAppointmentNotification::entityDescription(),
        &LocalAppointmentAppRef::entityDescription(),
        &LocalAppointmentShortcut::entityDescription(),
        &LocalAppointmentTimerSession::entityDescription(),
        &LocalAppointmentAttendee::entityDescription(),
        &LocalTeam::entityDescription(),
        &LocalTeamMember::entityDescription(),
        &LocalOdyssey::entityDescription(),
        &LocalOdysseyItem::entityDescription(),
        &LocalOdysseyCategory::entityDescription(),
        &LocalOdysseyTag::entityDescription(),
        &LocalOdysseyNote::entityDescription(),
        &LocalHabit::entityDescription(),
        &LocalHabitLog::entityDescription(),
        &LocalHabitMood::entityDescription(),
        &LocalHabitNotification::entityDescription(),
        &LocalHabitCategory::entityDescription(),
        &LocalHabitTag::entityDescription(),
        &LocalHabitTimerSession::entityDescription(),
        &LocalHabitApp::entityDescription(),
        &LocalParticipantHabitSettings::entityDescription(),
        &LocalReminder::entityDescription(),
        &LocalReminderNotification::entityDescription(),
        &LocalReminderCategory::entityDescription(),
        &LocalReminderTag::entityDescription(),
        &LocalFeatureRequest::entityDescription(),
        &LocalFeatureRequestVote::entityDescription(),
        &LocalTimeBlock::entityDescription(),
    };
}
