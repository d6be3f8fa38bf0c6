#pragma once

#include "Veyrune/Detail/State/ItemDetailState.h"

class LocalParticipantSettings;

// A shared goal as one of its participants sees it, without widgets: the
// shared detail state over the participant's own record beside the owner's
// goal (ParticipantItemOf). Personal values read the own record, then the
// goal's; every edit writes the own record only.
//
// Opening the screen copies the owner's values into the record's unset
// fields once (a blank record stays blank). A status that becomes "done"
// moves the participant's own target date to the next occurrence of the
// participant's repeat rule; no goal is made. Partners load as on the
// owner's screen. The user's own reminder counts from the participant's dates.
class ParticipantGoalState : public ItemDetailState
{
    Q_OBJECT

public:
    ParticipantGoalState(AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners = {},
        QObject* parent = nullptr);
    ~ParticipantGoalState() override;

    LocalParticipantSettings* own();

    // The participant's toolbar says "Open App", however many are linked.
    QString openAppsLabel() const override;

    // The repeat mode the participant chose ("every" or "timesPer"); stored
    // in the record and, for older devices, in this device's settings.
    std::optional<QString> repeatMode();
    void setRepeatMode(const QString& mode);

protected:
    void statusCompleted() override;

private:
    void advanceToOccurrence();
};
