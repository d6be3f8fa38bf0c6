#pragma once

#include "Veyrune/Sync/Engine/SyncDomain.h"

// The files of notes, after every kind's notes: the push uploads the user's
// own new and changed attachment rows (their notes are on the server by
// then); the pull reads the attachments of every stored task, habit, event,
// appointment and odyssey note in chunks (the goal pull reads its notes'
// own), after removing the attachments whose note left the store with
// their cached copies. Another user's attachment is never uploaded.
class NoteAttachmentSyncDomain : public SyncDomain
{
public:
    QString name() const override;
    SyncedTables tables() const override;
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<Result<void>> pull(SyncContext& context) override;
};
