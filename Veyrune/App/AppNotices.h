#pragma once

#include "InAppToastMessage.h"
#include "ItemSection.h"

#include "Veyrune/Models/ItemRef.h"

#include <QMetaType>
#include <QObject>
#include <QUuid>

#include <optional>

Q_DECLARE_METATYPE(ItemRef)
Q_DECLARE_METATYPE(ItemSection)
Q_DECLARE_METATYPE(InAppToastMessage)

// The app-wide requests and notices between parts that hold no reference to
// each other. Each is one signal whose arguments say everything it means, so
// a request with the wrong payload does not compile. A sender emits; a
// receiver connects with itself as the context, so its handler goes with it
// and a signal emitted off the main thread reaches it on its own thread.
class AppNotices : public QObject
{
    Q_OBJECT

public:
    explicit AppNotices(QObject* parent = nullptr);

Q_SIGNALS:
    // The session: the root gate starts its sign-out; the sign-out asks every
    // open screen to write the edits it holds back (a description being
    // typed) before it sends the store, and later to drop its selection; a
    // sign-in after launch shows the window's first-sync countdown.
    void signOutRequested();
    void pendingEditsRequested();
    void selectionsCleared();
    void signedIn();

    // A work timer started or stopped.
    void timerStarted();
    void timerStopped();
    // The pomodoro prompt's two answers.
    void breakRequested();
    void breakSnoozed();

    // Invitations were answered elsewhere: count them again. One was accepted: sync.
    void invitationsChanged();
    void invitationAccepted();

    // The main window opens the item (a clicked notification): it selects it
    // beside the other kinds' selections and closes its notes.
    void itemOpened(ItemRef item);
    // The main window shows the item's notes, when it is stored.
    void notesOpened(ItemRef item);
    // The main window shows the item alone, at the section (the tray's card,
    // an event's or appointment's notification).
    void itemShown(ItemRef item, ItemSection section);
    // The timeline's entry, shown in the calendar; none for an entry that is
    // no stored item (a holiday, the night's sleep).
    void calendarEntryOpened(std::optional<ItemRef> item);

    // The toast panel's buttons: open or snooze a goal's reminder, open a note's item.
    void toastGoalOpened(QUuid goalId);
    void toastGoalSnoozed(QUuid goalId);
    void toastNoteOpened(ItemRef item);
    // The in-window toast.
    void toastRequested(InAppToastMessage message);

    // A unit of the item was completed elsewhere (the tray, the sidebar's
    // toolbar): the item's screen, when open, records it.
    void unitCompleted(ItemRef item);
    // A step was completed elsewhere: the screen showing its item marks it.
    void stepCompleted(QUuid stepId);
    // The sidebar's toolbar asks the event's or appointment's screen to cancel it.
    void cancelRequested(ItemRef item);
};
