#pragma once

#include "PushStage.h"
#include "SyncContext.h"

#include "Veyrune/Platform/Backend/BackendError.h"
#include "Veyrune/Platform/Persistence/ChangeRecord.h"

#include <QString>
#include <QUuid>

#include <optional>

// Only its owner deletes a shared item (a task, habit, event, appointment or
// odyssey) for everyone, and the server refuses anyone else's deletion. A
// partner's deletion hides the partner's own copy: the push keeps it on this
// device, and a direct deletion refuses it before anything is sent.
namespace OwnerDeletion {

// True when `item`, owned by `owner`, was deleted here by someone else. The
// deletion is then kept here (no longer pending, its change settled) and the
// caller leaves the row out of its upload.
template <typename Model>
bool keptLocal(SyncContext& context, Model& item, const QUuid& owner, std::optional<ChangeRecord> record)
{
    if (!item.deletedAt() || owner == context.userId)
        return false;
    PushStage::keepLocal(context, item, std::move(record));
    return true;
}

// The answer to a direct deletion of another user's item ("42501", the code
// the server refuses it with), logged as a failed direct deletion is.
BackendError refused(const QString& what, const QUuid& id);
// The same answer without the log line, for a caller that words its own.
BackendError refusal(const QString& what);

} // namespace OwnerDeletion
