#pragma once

#include "Veyrune/Detail/Sections/DetailScreenOf.h"
#include "Veyrune/Detail/State/PartnerService.h"

#include <QUuid>

#include <memory>

class TaskDetailState;

// The detail pane of one task: the shared screen host over TaskDetailState
// with the task's sections in its list's order, each shown while its
// "profile.showTask…" switch is on; the partners' card is headed
// "Contributors". The main window makes one per selected task, so another
// task never inherits this one's drafts.
class TaskDetail : public DetailScreenOf<TaskDetailState>
{
    Q_OBJECT

public:
    // The contributors card's server side is the backend's when none is given (tests give their own).
    TaskDetail(AppEnvironment& env, QUuid taskId, std::unique_ptr<PartnerService> partners = {},
        QWidget* parent = nullptr);
};
