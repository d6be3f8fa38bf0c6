#pragma once

#include "Veyrune/MenuBar/State/ProductiveCandidates.h"
#include "Veyrune/Platform/Foundation/Result.h"

class ModelContext;

// Puts a chosen goal or task at the present: its block (or a new one, 1 of 1)
// runs from `now` for its length, and the item's start and target follow,
// all stamped and pending for the next sync, for the caller's write to save.
// The item is looked up again at the press: one deleted or completed
// meanwhile (while the no-fit question was open) is not moved. A length of
// zero or less, or one past the calendar, is refused.
Result<void> moveToNow(ModelContext& context, const ProductiveCandidate& candidate, const QDateTime& now);
