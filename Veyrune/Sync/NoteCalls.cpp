#include "NoteCalls.h"

#include "DatedItemCalls.h"
#include "HabitCalls.h"
#include "TaskCalls.h"
#include "Veyrune/Sync/Domains/NoteReadStatus.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"

namespace {

const NoteReadStatus::Kind* readTableOf(ItemKind kind)
{
    switch (kind) {
    case ItemKind::goal:
        return &NoteReadStatus::goal;
    case ItemKind::task:
        return &NoteReadStatus::task;
    case ItemKind::habit:
        return &NoteReadStatus::habit;
    case ItemKind::event:
        return &NoteReadStatus::event;
    case ItemKind::appointment:
        return &NoteReadStatus::appointment;
    case ItemKind::odyssey:
        return &NoteReadStatus::odyssey;
    case ItemKind::reminder:
        break;
    }
    return nullptr;
}

} // namespace

QCoro::Task<BackendResult<void>> NoteCalls::markRead(ItemKind kind, QList<QUuid> noteIds)
{
    const NoteReadStatus::Kind* table = readTableOf(kind);
    if (!table)
        co_return DirectWrites::refusedFor(kind, QStringLiteral("note"));
    co_return co_await NoteReadStatus::markRead(m_client, *table, noteIds);
}

QCoro::Task<BackendResult<void>> NoteCalls::softDelete(ItemKind kind, QUuid noteId)
{
    switch (kind) {
    case ItemKind::goal:
        co_return co_await DirectWrites::softDelete(
            m_client, QStringLiteral("goal_notes"), noteId, QStringLiteral("note"));
    case ItemKind::task:
        co_return co_await TaskCalls(m_client).deleteTaskNote(noteId);
    case ItemKind::habit:
        co_return co_await HabitCalls(m_client).deleteHabitNote(noteId);
    case ItemKind::event:
        co_return co_await DatedItemCalls<EventKind>(m_store, m_client).softDeleteNote(noteId);
    case ItemKind::appointment:
        co_return co_await DatedItemCalls<AppointmentKind>(m_store, m_client).softDeleteNote(noteId);
    case ItemKind::odyssey:
    case ItemKind::reminder:
        break;
    }
    co_return DirectWrites::refusedFor(kind, QStringLiteral("note deletion"));
}
