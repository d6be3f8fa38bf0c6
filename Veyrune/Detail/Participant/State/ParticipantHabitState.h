#pragma once

#include "Veyrune/Detail/State/ItemDetailState.h"

class LocalHabit;

// A shared habit as one of its participants sees it, without widgets: the
// shared detail state over the participant's own habit record beside the
// owner's habit. Priority, difficulty and start date are the participant's
// (read from the own record, then the habit's, then 1); the level cards
// commit once per release. The habit's status and description are the
// owner's and only shown.
class ParticipantHabitState : public ItemDetailState
{
    Q_OBJECT

public:
    ParticipantHabitState(AppEnvironment& env, QUuid habitId, QObject* parent = nullptr);
    ~ParticipantHabitState() override;

    // The owner's status in words: "Active", "Paused" or "Archived" (any
    // text that names no status reads "Active").
    QString ownerStatusText();
    // The owner's description has a card only when it holds text (blanks count).
    bool showsOwnerDescription();
};
