#pragma once

#include "NoteDraft.h"
#include "ThreadNote.h"
#include "UploadWords.h"

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <memory>

class ModelContext;
class SyncService;

// What a notes thread and a files grid need of one kind of item's notes; one
// adapter per kind (NoteThreadAdapterOf<Note>) so the views are written once.
// Changes are made in the model context only: the caller saves, then reports
// to the server through reportDeleted() and reportRead().
class NoteThreadAdapter
{
public:
    virtual ~NoteThreadAdapter() = default;

    virtual ItemKind kind() const = 0;
    // The note model's entity, whose saves refresh a thread.
    virtual QString noteEntity() const = 0;
    // "Notes", "Task Notes", "Event Notes" …
    virtual QString notesTitle() const = 0;
    // "Goal Files", "Task Files" …
    virtual QString filesTitle() const = 0;
    // Events and appointments keep a contributors-only thread beside everyone's.
    virtual bool hasSections() const = 0;
    // Whether its notes carry files (a habit's do not).
    virtual bool acceptsFiles() const = 0;
    // How its screens word a file that was not kept.
    virtual UploadWording uploadWording() const = 0;

    // Whether the item is still in the store (not deleted).
    virtual bool itemExists(const QUuid& itemId) = 0;
    // Who may read and write contributors-only notes: anyone on an item of
    // their own; on a shared one whoever it is shared with in one of its
    // roles (ItemRoles::isDatedRole). True for kinds without sections.
    virtual bool canViewContributorNotes(const QUuid& itemId) = 0;

    // Whether the signed-in user may add notes to the item, as the server
    // lets them: on a shared odyssey only a partner in an editing role.
    virtual bool canWrite(const QUuid& itemId) = 0;

    // The item's live notes, newest first.
    virtual Result<QList<ThreadNote>> notes(const QUuid& itemId) = 0;
    // Inserts the note, pending, created now.
    virtual void insert(const NoteDraft& draft) = 0;
    // Sets lastSeenAt of these notes; false when one is gone.
    virtual bool markSeen(const QList<QUuid>& noteIds, const QDateTime& now) = 0;
    // Marks the note deleted and pending; false when it is gone.
    virtual bool markDeleted(const QUuid& noteId, const QDateTime& now) = 0;

    // After a saved deletion, the server's copy at once (the next push
    // carries it when this fails).
    virtual void reportDeleted(const QUuid& noteId) = 0;
    // After saved read marks, the server's read status of the kind.
    virtual void reportRead(const QList<QUuid>& noteIds) = 0;
};

namespace NoteThreadAdapters {

// Goals, tasks, habits, events, appointments and odysseys.
bool supports(ItemKind kind);
std::unique_ptr<NoteThreadAdapter> make(ItemKind kind, ModelContext& context, SyncService& sync);

} // namespace NoteThreadAdapters
