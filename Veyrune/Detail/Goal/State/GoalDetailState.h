#pragma once

#include "Veyrune/Detail/State/ItemDetailState.h"

class LocalGoal;

// The goal detail screen's state and rules, without widgets: the shared
// detail state over the goal's family, with what only goals have.
//
// Everything is loaded from the goal when the state is made (the screen comes
// into view), whichever sections are shown, and loading writes nothing. A
// status that becomes "done" advances a recurring goal to its next occurrence
// (once per place of its series). Units done elsewhere are
// counted, and the header shows the time worked on the goal.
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

    // Open Apps also needs a goal that counts days, weeks, months or a custom unit.
    bool showsOpenApps() override;

    // A unit of the goal's target done elsewhere ("RecordUnitCompletion"):
    // a session of one unit's length, the amount sheet for a custom unit, or
    // one of its steps ticked.
    void recordUnitCompletion(const QVariantMap& userInfo);
    // The amount sheet's answer; false (with a message) when it is no whole
    // number of 1 or more, or too large to count.
    bool submitUnitAmount(const QString& text);

    // "goal." + the goal's upper-case id + group + name.
    static QString settingsKey(const QUuid& goalId, const QString& group, const QString& name);

Q_SIGNALS:
    // Asks for the amount of a custom unit ("pages").
    void unitAmountRequested(QString unit);
    void nextOccurrenceCreated(QUuid goalId);

protected:
    void statusCompleted() override;

private:
    void wireGoal();
    std::optional<HeaderState::TimeWorked> timeWorked();
    bool logUnits(qint64 count);
};
