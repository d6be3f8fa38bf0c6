#pragma once

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QUuid>

class BackendClient;

// What the notes screens send at once about the notes of an item, by the
// item's kind: the notes the user has seen (NoteReadStatus keeps one table
// per kind) and a note deleted. A reminder has no notes: refused with nothing
// sent.
class NoteCalls
{
public:
    explicit NoteCalls(BackendClient& client)
        : m_client(client)
    { }

    // Marks the notes seen now, in one request. Goal and task marks log their
    // failures and succeed; the others answer them.
    QCoro::Task<BackendResult<void>> markRead(ItemKind kind, QList<QUuid> noteIds);
    // Marks the note deleted on the server; the caller has marked it deleted
    // and pending here, and a failure leaves the deletion to the next push.
    // Odyssey notes have no call of their own (refused): the push carries them.
    QCoro::Task<BackendResult<void>> softDelete(ItemKind kind, QUuid noteId);

private:
    template <typename Family>
    QCoro::Task<BackendResult<void>> softDeleteOf(QUuid noteId);

    BackendClient& m_client;
};
