#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QDateTime>
#include <QUuid>

#include <optional>

class ModelContext;

// What ending an item's blocks early changed.
struct BlockEarlyEnd
{
    // The start of the block that ended at `endedAt`, if one covered the moment.
    std::optional<QDateTime> shortenedFrom;
    QDateTime endedAt;
    int deleted = 0;

    // The lines said once the change is saved, or why it was not.
    void log() const;
    static void logFailure(const QString& reason);
};

// An item finished from the dropdown before its time is over: its block that
// covers `now` ends now (stamped and pending, for the next sync), and its
// blocks that start later are deleted. Nothing is saved here: the change
// belongs to the completion, and goes into the store in the completion's save
// or not at all.
Result<BlockEarlyEnd> endCurrentBlockEarly(
    ModelContext& context, const QUuid& entityId, const QDateTime& now);
