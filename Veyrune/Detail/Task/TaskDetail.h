#pragma once

#include "Veyrune/Detail/Sections/DetailScreenHost.h"

#include <QUuid>

#include <memory>

class PartnerService;
class TaskDetailState;

// The detail pane of one task: the shared screen host over TaskDetailState
// with the task's sections in its list's order, each shown while its
// "profile.showTask…" switch is on; the partners' card is headed
// "Contributors". The main window makes one per selected task, so another
// task never inherits this one's drafts.
class TaskDetail : public DetailScreenHost
{
    Q_OBJECT

public:
    TaskDetail(AppEnvironment& env, QUuid taskId, QWidget* parent = nullptr);
    // With the contributors card's server side given (tests, the gallery).
    TaskDetail(AppEnvironment& env, QUuid taskId, std::unique_ptr<PartnerService> partners,
        QWidget* parent = nullptr);

    TaskDetailState& state();
};
