#pragma once

#include "Veyrune/Detail/State/ItemDetailState.h"

class LocalTask;

// The task detail screen's state and rules, without widgets: the shared
// detail state over the task's family with what only tasks do.
//
// Everything is loaded from the task when the state is made (the screen
// comes into view), whichever sections are shown, and loading writes
// nothing. The contributors card runs over the task's partner calls; a step
// deleted here is also deleted on the server.
class TaskDetailState : public ItemDetailState
{
    Q_OBJECT

public:
    // partners: the contributors card's server side; the task partner calls
    // over the environment's client when none is given.
    TaskDetailState(AppEnvironment& env, QUuid taskId, std::unique_ptr<PartnerService> partners = {},
        QObject* parent = nullptr);
    ~TaskDetailState() override;

    LocalTask* task();

    // The task always has a notifications card, contributors and applications.
    NotificationPickerState& reminder() { return *notifications(); }
    PartnerPanel& partners() { return *ItemDetailState::partners(); }
    AppLinksState& apps() { return *ItemDetailState::apps(); }

    // The task screen keeps the goal screen's words for an untitled item and
    // for its toolbar's Open Apps.
    QString untitled() const override;
    QString openAppsHelp() const override;

private:
    void wireTask();
};
