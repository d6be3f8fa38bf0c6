#pragma once

#include "DatedItemKinds.h"
#include "Veyrune/Sync/Domains/ItemPushRun.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

// An event or appointment domain's share of a push: the items, their steps,
// attendees and notes changed on this device since the server accepted them
// (the change log, and rows flagged pending), table by table; rows deleted
// here go as the table's deletion. Each table goes on whatever the one
// before it did: a row the server refuses for its content stays pending with
// a log line and holds back neither the other rows of its table nor the
// tables after it; a row the user may not write (row-level security) is
// settled as goals are.
template <typename Kind>
class DatedItemPush : public ItemPushRun
{
public:
    using Item = typename Kind::Item;
    using Step = typename Kind::Step;
    using Attendee = typename Kind::Attendee;
    using Note = typename Kind::Note;

    explicit DatedItemPush(SyncContext& context);

    // Fails when the sync was cancelled or the connection failed: the tables
    // not reached keep their changes for the next push.
    QCoro::Task<BackendResult<void>> run();

private:
    QCoro::Task<void> pushItems();
    QCoro::Task<void> pushSteps();
    QCoro::Task<void> pushAttendees();
    QCoro::Task<void> pushNotes();

    StoreRows::Lookup<Item> m_items;
};
