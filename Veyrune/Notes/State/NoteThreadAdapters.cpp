#include "NoteThreadAdapterOf.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Sync/SyncService.h"

namespace {

// The server's answer is the sync's to log; the next push repeats a failure.
template <typename Call>
void unwatched(Call call)
{
    [](Call call) -> QCoro::Task<void> { co_await call(); }(std::move(call));
}

// The direct call removes the note from the other devices at once; the
// unforced sync its save asked for carries the deletion, still pending here,
// when the call failed (and a task note's files, which only a push carries).
// A note made here and never sent is not on the server: nothing to tell.
void deleteOnServer(SyncService& sync, ItemKind kind, const PersistentModel& note, const QUuid& noteId)
{
    if (!SyncService::serverMayHold(note))
        return;
    unwatched([&sync, kind, noteId] { return sync.notes().softDelete(kind, noteId); });
}

// Every kind's new note carries its writer's id, an odyssey's too: the push
// names its writer to the server, and partners' devices then hold it as
// another's note (theirs to read, not to delete).
std::optional<QUuid> authorId(const NoteDraft& draft)
{
    return draft.author.userId;
}

} // namespace

template <>
struct NoteThreadKind<LocalNote>
{
    static QString notesTitle() { return QStringLiteral("Notes"); }
    static QString filesTitle() { return QStringLiteral("Files"); }
    static constexpr bool acceptsFiles = true;
    static constexpr UploadWording uploadWording = UploadWording::Plain;
    static constexpr bool partnersWriteByRole = false;
    static std::unique_ptr<LocalNote> make(const NoteDraft& d)
    {
        return std::make_unique<LocalNote>(
            d.id, d.text, d.itemId, authorId(d), d.author.name, d.author.email, d.author.profilePictureUrl);
    }
    static void reportDeleted(SyncService& sync, const LocalNote& note)
    {
        deleteOnServer(sync, ItemKind::goal, note, note.localId());
    }
    static void reportRead(SyncService& sync, QList<QUuid> ids)
    {
        unwatched([&sync, ids] { return sync.notes().markRead(ItemKind::goal, ids); });
    }
};

template <>
struct NoteThreadKind<LocalTaskNote>
{
    static QString notesTitle() { return QStringLiteral("Task Notes"); }
    static QString filesTitle() { return QStringLiteral("Task Files"); }
    static constexpr bool acceptsFiles = true;
    static constexpr UploadWording uploadWording = UploadWording::Plain;
    static constexpr bool partnersWriteByRole = false;
    static std::unique_ptr<LocalTaskNote> make(const NoteDraft& d)
    {
        return std::make_unique<LocalTaskNote>(
            d.id, d.text, d.itemId, authorId(d), d.author.name, d.author.email, d.author.profilePictureUrl);
    }
    static void reportDeleted(SyncService& sync, const LocalTaskNote& note)
    {
        deleteOnServer(sync, ItemKind::task, note, note.localId());
    }
    static void reportRead(SyncService& sync, QList<QUuid> ids)
    {
        unwatched([&sync, ids] { return sync.notes().markRead(ItemKind::task, ids); });
    }
};

template <>
struct NoteThreadKind<LocalHabitNote>
{
    static QString notesTitle() { return QStringLiteral("Habit Notes"); }
    static QString filesTitle() { return QStringLiteral("Habit Files"); }
    static constexpr bool acceptsFiles = false;
    static constexpr UploadWording uploadWording = UploadWording::Plain;
    static constexpr bool partnersWriteByRole = false;
    static std::unique_ptr<LocalHabitNote> make(const NoteDraft& d)
    {
        return std::make_unique<LocalHabitNote>(
            d.id, d.text, d.itemId, authorId(d), d.author.name, d.author.email, d.author.profilePictureUrl);
    }
    static void reportDeleted(SyncService& sync, const LocalHabitNote& note)
    {
        deleteOnServer(sync, ItemKind::habit, note, note.localId());
    }
    static void reportRead(SyncService& sync, QList<QUuid> ids)
    {
        unwatched([&sync, ids] { return sync.notes().markRead(ItemKind::habit, ids); });
    }
};

template <>
struct NoteThreadKind<LocalEventNote>
{
    static QString notesTitle() { return QStringLiteral("Event Notes"); }
    static QString filesTitle() { return QStringLiteral("Event Files"); }
    static constexpr bool acceptsFiles = true;
    static constexpr UploadWording uploadWording = UploadWording::StorageWrapped;
    static constexpr bool partnersWriteByRole = false;
    static std::unique_ptr<LocalEventNote> make(const NoteDraft& d)
    {
        return std::make_unique<LocalEventNote>(d.id, d.text, d.section == NoteSection::ContributorsOnly,
            d.itemId, authorId(d), d.author.name, d.author.email, d.author.profilePictureUrl);
    }
    static void reportDeleted(SyncService& sync, const LocalEventNote& note)
    {
        deleteOnServer(sync, ItemKind::event, note, note.localId());
    }
    static void reportRead(SyncService& sync, QList<QUuid> ids)
    {
        unwatched([&sync, ids] { return sync.notes().markRead(ItemKind::event, ids); });
    }
};

template <>
struct NoteThreadKind<LocalAppointmentNote>
{
    static QString notesTitle() { return QStringLiteral("Appointment Notes"); }
    static QString filesTitle() { return QStringLiteral("Appointment Files"); }
    static constexpr bool acceptsFiles = true;
    static constexpr UploadWording uploadWording = UploadWording::Plain;
    static constexpr bool partnersWriteByRole = false;
    static std::unique_ptr<LocalAppointmentNote> make(const NoteDraft& d)
    {
        const QDateTime now = Clock::now();
        return std::make_unique<LocalAppointmentNote>(d.id, d.text,
            d.section == NoteSection::ContributorsOnly, d.itemId, d.author, now, now, std::nullopt);
    }
    static void reportDeleted(SyncService& sync, const LocalAppointmentNote& note)
    {
        deleteOnServer(sync, ItemKind::appointment, note, note.localId());
    }
    static void reportRead(SyncService& sync, QList<QUuid> ids)
    {
        unwatched([&sync, ids] { return sync.notes().markRead(ItemKind::appointment, ids); });
    }
};

template <>
struct NoteThreadKind<LocalOdysseyNote>
{
    static QString notesTitle() { return QStringLiteral("Notes"); }
    static QString filesTitle() { return QStringLiteral("Files"); }
    static constexpr bool acceptsFiles = true;
    static constexpr UploadWording uploadWording = UploadWording::AllAsUploadFailed;
    // The server takes an odyssey's notes from its owner and its editing partners.
    static constexpr bool partnersWriteByRole = true;
    static std::unique_ptr<LocalOdysseyNote> make(const NoteDraft& d)
    {
        return std::make_unique<LocalOdysseyNote>(
            d.id, d.text, d.itemId, authorId(d), d.author.name, d.author.email, d.author.profilePictureUrl);
    }
    // Odyssey notes have no deletion call of their own: the deleted note is
    // pending, and the sync its save asked for carries it.
    static void reportDeleted(SyncService&, const LocalOdysseyNote&) { }
    static void reportRead(SyncService& sync, QList<QUuid> ids)
    {
        unwatched([&sync, ids] { return sync.notes().markRead(ItemKind::odyssey, ids); });
    }
};

namespace NoteThreadAdapters {

bool supports(ItemKind kind)
{
    return visitFamily(kind, [](auto family) { return !std::is_void_v<typename decltype(family)::Note>; });
}

std::unique_ptr<NoteThreadAdapter> make(ItemKind kind, ModelContext& context, SyncService& sync)
{
    return visitFamily(kind, [&](auto family) -> std::unique_ptr<NoteThreadAdapter> {
        using Note = typename decltype(family)::Note;
        if constexpr (std::is_void_v<Note>)
            return nullptr;
        else
            return std::make_unique<NoteThreadAdapterOf<Note>>(context, sync);
    });
}

} // namespace NoteThreadAdapters
