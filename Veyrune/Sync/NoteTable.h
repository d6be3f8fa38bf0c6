#pragma once

#include "Veyrune/Sync/Domains/NoteReadStatus.h"

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QString>
#include <QStringView>
#include <QUuid>

template <ItemKind K>
struct ItemFamily;

// The server's notes of one item family, as the notes screens reach them
// between syncs:
// - readStatus: the marks of the notes the user has seen; none for a kind
//   without notes (reminders).
// - table: where a note deleted here is marked deleted at once; empty where
//   only the push carries the deletion (odysseys).
// - noun: what the line of a failed deletion names ("[Sync][ERROR]
//   Soft-delete note <id>: …"), or, for the kinds whose deletions log
//   otherwise, failureLine(noteId, error) gives the whole line.
template <typename Family>
struct NoteTable
{
    static constexpr const NoteReadStatus::Kind* readStatus = nullptr;
    static constexpr QStringView table = u"";
};

template <>
struct NoteTable<ItemFamily<ItemKind::goal>>
{
    static constexpr const NoteReadStatus::Kind* readStatus = &NoteReadStatus::goal;
    static constexpr QStringView table = u"goal_notes";
    static constexpr QStringView noun = u"note";
};

template <>
struct NoteTable<ItemFamily<ItemKind::task>>
{
    static constexpr const NoteReadStatus::Kind* readStatus = &NoteReadStatus::task;
    static constexpr QStringView table = u"task_notes";
    static QString failureLine(const QUuid&, const QString& error)
    {
        return QStringLiteral("[SyncService][ERROR] Failed to delete task note: ") + error;
    }
};

template <>
struct NoteTable<ItemFamily<ItemKind::habit>>
{
    static constexpr const NoteReadStatus::Kind* readStatus = &NoteReadStatus::habit;
    static constexpr QStringView table = u"habit_notes";
    static QString failureLine(const QUuid& noteId, const QString& error)
    {
        return QStringLiteral("[SyncService][ERROR] deleteHabitNote %1: %2").arg(uuidText(noteId), error);
    }
};

template <>
struct NoteTable<ItemFamily<ItemKind::event>>
{
    static constexpr const NoteReadStatus::Kind* readStatus = &NoteReadStatus::event;
    static constexpr QStringView table = u"event_notes";
    static constexpr QStringView noun = u"event note";
};

template <>
struct NoteTable<ItemFamily<ItemKind::appointment>>
{
    static constexpr const NoteReadStatus::Kind* readStatus = &NoteReadStatus::appointment;
    static constexpr QStringView table = u"appointment_notes";
    static constexpr QStringView noun = u"appointment note";
};

template <>
struct NoteTable<ItemFamily<ItemKind::odyssey>>
{
    static constexpr const NoteReadStatus::Kind* readStatus = &NoteReadStatus::odyssey;
    static constexpr QStringView table = u"";
};
