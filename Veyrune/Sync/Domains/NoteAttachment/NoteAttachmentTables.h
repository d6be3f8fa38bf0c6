#pragma once

#include "Veyrune/Sync/Engine/SyncedTable.h"

// The table the note attachments' domain syncs, with its rules: each
// attachment is its author's.
struct NoteAttachmentTables
{
    static const SyncedTable& attachments()
    {
        static const SyncedTable table { .name = QStringLiteral("note_attachments") };
        return table;
    }

    static SyncedTables all() { return { attachments() }; }
};
