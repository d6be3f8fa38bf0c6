#pragma once

#include <QString>

// The app-wide notification names. Components that hold no reference to each
// other ask and tell through the default notification centre under these
// names; item ids travel as QUuid values (as the object or in the user info),
// kinds and sections as text.
namespace AppNotification {

// No payload: the root gate starts its sign-out.
inline const QString RequestSignOut = QStringLiteral("RequestSignOut");
// No payload: the sign-out asks every screen to drop its selection.
inline const QString ClearAllSelections = QStringLiteral("ClearAllSelections");
// No payload: a sign-in after launch; the main window shows its first-sync countdown.
inline const QString UserDidLogin = QStringLiteral("UserDidLogin");
// No payload: a work timer started or stopped.
inline const QString TimerStarted = QStringLiteral("TimerStarted");
inline const QString TimerStopped = QStringLiteral("TimerStopped");
// The goal's id under "goalId", or as the object; the user info wins.
inline const QString OpenGoalDetail = QStringLiteral("OpenGoalDetail");
// The item's id as the object.
inline const QString OpenTaskDetail = QStringLiteral("OpenTaskDetail");
inline const QString OpenReminderDetail = QStringLiteral("OpenReminderDetail");
inline const QString OpenGoalNotes = QStringLiteral("OpenGoalNotes");
inline const QString OpenTaskNotes = QStringLiteral("OpenTaskNotes");
inline const QString OpenEventNotes = QStringLiteral("OpenEventNotes");
inline const QString OpenAppointmentNotes = QStringLiteral("OpenAppointmentNotes");
inline const QString OpenHabitNotes = QStringLiteral("OpenHabitNotes");
inline const QString OpenOdysseyNotes = QStringLiteral("OpenOdysseyNotes");
// "goalId": the main window starts that goal's timer.
inline const QString StartTimerForGoal = QStringLiteral("StartTimerForGoal");
// The toast panel's buttons: "goalId"; or "itemType" and "itemId".
inline const QString ToastActionOpenGoal = QStringLiteral("ToastActionOpenGoal");
inline const QString ToastActionSnoozeGoal = QStringLiteral("ToastActionSnoozeGoal");
inline const QString ToastActionOpenNote = QStringLiteral("ToastActionOpenNote");
// No payload: the pomodoro prompt's two choices.
inline const QString PomodoroStartBreak = QStringLiteral("PomodoroStartBreak");
inline const QString PomodoroSnooze = QStringLiteral("PomodoroSnooze");
// No payload: invitations were answered elsewhere; count them again.
inline const QString PendingInvitationsChanged = QStringLiteral("PendingInvitationsChanged");
// No payload: an invitation was accepted; sync.
inline const QString UserDidAcceptInvite = QStringLiteral("UserDidAcceptInvite");

// "title" and "body": the in-window toast.
inline const QString InAppToast = QStringLiteral("InAppToast");
// "entityId", "entityType" (lower case) and "section": from the menu-bar dropdown.
inline const QString OpenEntityDetail = QStringLiteral("OpenEntityDetail");
// "entityId" and "entityType" (a calendar entry's kind label): from the timeline.
inline const QString OpenEntityFromTimeline = QStringLiteral("OpenEntityFromTimeline");
// "goalId", "taskId" or "eventId": a unit of the item was completed elsewhere.
inline const QString RecordUnitCompletion = QStringLiteral("RecordUnitCompletion");
// "taskId": the menu-bar dropdown's task completion; the main window passes it on as RecordUnitCompletion.
inline const QString RecordTaskUnitCompletion = QStringLiteral("RecordTaskUnitCompletion");
inline const QString CancelEventRequested = QStringLiteral("CancelEventRequested");
inline const QString CancelAppointmentRequested = QStringLiteral("CancelAppointmentRequested");

} // namespace AppNotification
