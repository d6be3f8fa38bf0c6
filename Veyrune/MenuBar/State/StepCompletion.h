#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QDateTime>

class ModelContext;
struct CurrentEntity;

// Marks the dropdown's step done: the step is completed and stamped, its
// parent (goal, task, event or appointment) stamped and pending so the
// change goes up with the next sync. A step whose parent is gone is still
// completed. An entity that is no step of those kinds, a step no longer in
// the store or a failed save comes back as an error for the caller to say.
Result<void> completeStep(ModelContext& context, const CurrentEntity& step, const QDateTime& now);
