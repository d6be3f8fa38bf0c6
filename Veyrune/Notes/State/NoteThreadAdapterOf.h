#pragma once

#include "NoteThreadAdapter.h"

#include "Veyrune/MainWindow/Lists/UnreadNotes.h"
#include "Veyrune/Models/ItemRole.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <type_traits>

class SyncService;

// What differs between the kinds beyond NoteTraits: titles, files, the new
// note's shape and the server calls. Specialised in NoteThreadAdapters.cpp.
template <typename Note>
struct NoteThreadKind;

template <typename Note>
class NoteThreadAdapterOf final : public NoteThreadAdapter
{
    using Item = typename NoteTraits<Note>::Item;
    using Kind = NoteThreadKind<Note>;
    static constexpr bool Sectioned = std::is_base_of_v<ContributorNotePositions, Note>;

public:
    NoteThreadAdapterOf(ModelContext& context, SyncService& sync)
        : m_context(context)
        , m_sync(sync)
    { }

    ItemKind kind() const override { return NoteTraits<Note>::kind; }
    QString noteEntity() const override { return QString::fromLatin1(Note::entityName); }
    QString notesTitle() const override { return Kind::notesTitle(); }
    QString filesTitle() const override { return Kind::filesTitle(); }
    bool hasSections() const override { return Sectioned; }
    bool acceptsFiles() const override { return Kind::acceptsFiles; }
    UploadWording uploadWording() const override { return Kind::uploadWording; }

    bool itemExists(const QUuid& itemId) override
    {
        Item* item = findItem(itemId);
        if constexpr (requires { item->deletedAt(); })
            return item && !item->deletedAt();
        return item != nullptr;
    }

    bool canViewContributorNotes(const QUuid& itemId) override
    {
        if constexpr (Sectioned) {
            const Item* item = findItem(itemId);
            return !item || !item->isShared() || ItemRoles::isDatedRole(ItemRoles::of(*item));
        }
        return true;
    }

    bool canWrite(const QUuid& itemId) override
    {
        if constexpr (Kind::partnersWriteByRole) {
            const Item* item = findItem(itemId);
            return !item || !item->isShared()
                || ItemRoles::mayEdit(NoteTraits<Note>::kind, ItemRoles::of(*item));
        }
        return true;
    }

    Result<QList<ThreadNote>> notes(const QUuid& itemId) override
    {
        const auto fetched
            = m_context.fetch(FetchDescriptor<Note> { Predicate::isNull(QStringLiteral("deletedAt")),
                { { QStringLiteral("createdAt"), Qt::DescendingOrder } }, std::nullopt, 0 });
        if (!fetched)
            return fetched.error();
        QList<ThreadNote> shown;
        for (const Note* note : *fetched) {
            if (NoteTraits<Note>::itemOf(*note) == itemId)
                shown.append(threadNote(*note));
        }
        return shown;
    }

    void insert(const NoteDraft& draft) override
    {
        auto note = Kind::make(draft);
        note->setCreatedAt(Clock::now());
        note->setUpdatedAt(Clock::now());
        note->setPending(true);
        m_context.insert(std::move(note));
    }

    bool markSeen(const QList<QUuid>& noteIds, const QDateTime& now) override
    {
        bool all = true;
        for (const QUuid& id : noteIds) {
            Note* note = findNote(id);
            if (note)
                note->setLastSeenAt(now);
            all = all && note;
        }
        return all;
    }

    bool markDeleted(const QUuid& noteId, const QDateTime& now) override
    {
        Note* note = findNote(noteId);
        if (!note)
            return false;
        note->setDeletedAt(now);
        note->setUpdatedAt(now);
        note->setPending(true);
        return true;
    }

    void reportDeleted(const QUuid& noteId) override
    {
        if (Note* note = findNote(noteId))
            Kind::reportDeleted(m_sync, *note);
    }

    void reportRead(const QList<QUuid>& noteIds) override { Kind::reportRead(m_sync, noteIds); }

private:
    static ThreadNote threadNote(const Note& note)
    {
        ThreadNote shown { note.localId(), note.text(), note.authorUserId(), note.authorName(),
            note.authorEmail(), note.authorProfilePictureUrl(), note.createdAt(), note.lastSeenAt(), false,
            note.updatedAt() };
        if constexpr (Sectioned)
            shown.contributorsOnly = note.isContributorsOnly();
        return shown;
    }

    template <typename T>
    T* findById(const QUuid& id)
    {
        const auto found = m_context.fetch(
            FetchDescriptor<T> { Predicate::equal(QStringLiteral("localId"), id), {}, 1, 0 });
        return found && !found->isEmpty() ? found->first() : nullptr;
    }
    Item* findItem(const QUuid& id) { return findById<Item>(id); }
    Note* findNote(const QUuid& id) { return findById<Note>(id); }

    ModelContext& m_context;
    SyncService& m_sync;
};
