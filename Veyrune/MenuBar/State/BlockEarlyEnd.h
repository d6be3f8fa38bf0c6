#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QDateTime>
#include <QUuid>

class ModelContext;

// An item finished from the dropdown before its time is over: its block that
// covers `now` ends now (and goes up with the next sync, stamped and pending),
// and its blocks that start later are deleted. Saved at once; a failed save is
// returned for the caller to say.
Result<void> endCurrentBlockEarly(ModelContext& context, const QUuid& entityId, const QDateTime& now);
