#pragma once

#include "Veyrune/Detail/State/ItemDetailState.h"

class LocalGoal;

// The goal detail screen's state and rules, without widgets: the shared
// detail state over the goal's family, with what only goals have.
//
// Everything is loaded from the goal when the state is made (the screen comes
// into view), whichever sections are shown, and loading writes nothing. The
// target and the repeat rule keep their per-goal settings; the next
// occurrence, units done elsewhere and the time worked are the shared
// state's.
class GoalDetailState : public ItemDetailState
{
    Q_OBJECT

public:
    // partners: the accountability section's server side; the goal partner
    // calls over the environment's client when none is given.
    GoalDetailState(AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners = {},
        QObject* parent = nullptr);
    ~GoalDetailState() override;

    LocalGoal* goal();

    // A goal always has the user's reminder.
    NotificationPickerState& reminder() { return *notifications(); }
    // The goal always has partners and applications.
    PartnerPanel& partners() { return *ItemDetailState::partners(); }
    AppLinksState& apps() { return *ItemDetailState::apps(); }

    // "goal." + the goal's upper-case id + group + name.
    static QString settingsKey(const QUuid& goalId, const QString& group, const QString& name);

private:
    void wireGoal();
};
