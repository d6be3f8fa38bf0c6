#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QDateTime>

class ModelContext;
struct CurrentEntity;

// Marks the dropdown's step done, for the caller's write to save: the step is
// completed and stamped, its parent (goal, task, event or appointment)
// stamped and pending so the change goes up with the next sync. A step whose
// parent is gone is still completed. An entity that is no step of those
// kinds or a step no longer in the store comes back as an error to say.
Result<void> completeStep(ModelContext& context, const CurrentEntity& step, const QDateTime& now);
