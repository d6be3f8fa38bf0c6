#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

class ModelContext;

// Marks a step done from the dropdown, for every kind of step by one table:
// the step is completed and stamped, its parent (goal, task, event or
// appointment) stamped and pending so the change goes up with the next sync.
// A step whose parent is gone is still completed. A step no longer in the
// store, an unknown step type or a failed save comes back as an error for the
// caller to say.
Result<void> completeStep(
    ModelContext& context, const QString& stepType, const QUuid& stepId, const QDateTime& now);
