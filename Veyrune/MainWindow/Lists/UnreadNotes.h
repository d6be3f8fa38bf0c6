#pragma once

#include "FamilyMember.h"

#include "Veyrune/Models/ItemFamily.h"

#include <QList>
#include <QUuid>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace NoteTraitsDetail {

template <typename Note, ItemKind... Kinds>
constexpr ItemKind kindAmong()
{
    static_assert(
        (std::is_same_v<Note, typename ItemFamily<Kinds>::Note> || ...), "no family holds this note");
    ItemKind found = ItemKind::goal;
    ((std::is_same_v<Note, typename ItemFamily<Kinds>::Note> ? (found = Kinds, true) : false) || ...);
    return found;
}

// The kind and item of the family whose notes are `Note`s.
template <typename Note>
struct OfFamily
{
    static constexpr ItemKind kind = kindAmong<Note, ItemKind::goal, ItemKind::task, ItemKind::habit,
        ItemKind::event, ItemKind::appointment, ItemKind::odyssey>();
    using Item = typename ItemFamily<kind>::Item;
};

} // namespace NoteTraitsDetail

// Which item a note of each kind belongs to.
template <typename Note>
struct NoteTraits;

template <>
struct NoteTraits<LocalNote> : NoteTraitsDetail::OfFamily<LocalNote>
{
    static QUuid itemOf(const LocalNote& note) { return note.goalId(); }
};
template <>
struct NoteTraits<LocalHabitNote> : NoteTraitsDetail::OfFamily<LocalHabitNote>
{
    static QUuid itemOf(const LocalHabitNote& note) { return note.habitId(); }
};
template <>
struct NoteTraits<LocalTaskNote> : NoteTraitsDetail::OfFamily<LocalTaskNote>
{
    static QUuid itemOf(const LocalTaskNote& note) { return note.taskId(); }
};
template <>
struct NoteTraits<LocalEventNote> : NoteTraitsDetail::OfFamily<LocalEventNote>
{
    static QUuid itemOf(const LocalEventNote& note) { return note.eventId(); }
};
template <>
struct NoteTraits<LocalAppointmentNote> : NoteTraitsDetail::OfFamily<LocalAppointmentNote>
{
    static QUuid itemOf(const LocalAppointmentNote& note) { return note.appointmentId(); }
};
template <>
struct NoteTraits<LocalOdysseyNote> : NoteTraitsDetail::OfFamily<LocalOdysseyNote>
{
    static QUuid itemOf(const LocalOdysseyNote& note) { return note.odysseyId(); }
};

// One note by someone else that the signed-in user has not seen, with the
// item it belongs to; identified by the note's localId.
class UnreadNoteItem
{
public:
    using Held = std::variant<std::pair<LocalNote*, LocalGoal*>, std::pair<LocalHabitNote*, LocalHabit*>,
        std::pair<LocalTaskNote*, LocalTask*>, std::pair<LocalEventNote*, LocalEvent*>,
        std::pair<LocalAppointmentNote*, LocalAppointment*>, std::pair<LocalOdysseyNote*, LocalOdyssey*>>;

    template <typename Note>
    UnreadNoteItem(Note* note, typename NoteTraits<Note>::Item* item)
        : m_held(std::pair { note, item })
    { }

    ItemKind kind() const;
    QUuid id() const;
    QUuid itemId() const;
    std::optional<QString> authorName() const;
    std::optional<QString> authorEmail() const;
    QDateTime createdAt() const;
    QString text() const;
    // The item's title as stored (no fallback for an empty one).
    QString itemTitle() const;
    // Marks the note seen now; the caller saves.
    void markSeen(const QDateTime& now) const;

    friend bool operator==(const UnreadNoteItem& a, const UnreadNoteItem& b) { return a.m_held == b.m_held; }

private:
    Held m_held;
};

// The notes and items of the six kinds that carry notes, as the main window's
// queries hold them (notes: every row; items: not deleted).
struct NoteSources
{
    QList<LocalNote*> goalNotes;
    QList<LocalGoal*> goals;
    QList<LocalHabitNote*> habitNotes;
    QList<LocalHabit*> habits;
    QList<LocalTaskNote*> taskNotes;
    QList<LocalTask*> tasks;
    QList<LocalEventNote*> eventNotes;
    QList<LocalEvent*> events;
    QList<LocalAppointmentNote*> appointmentNotes;
    QList<LocalAppointment*> appointments;
    QList<LocalOdysseyNote*> odysseyNotes;
    QList<LocalOdyssey*> odysseys;

    // The family's notes and items.
    template <typename Family>
    QList<typename Family::Note*>& notes()
    {
        return memberOf<Family>(goalNotes, taskNotes, habitNotes, eventNotes, appointmentNotes, odysseyNotes);
    }
    template <typename Family>
    QList<typename Family::Item*>& items()
    {
        return memberOf<Family>(goals, tasks, habits, events, appointments, odysseys);
    }
};

namespace UnreadNotes {

// Not deleted, never seen, with an author other than `userId` (with no user,
// any author passes).
template <typename Note>
bool isUnseenFromOthers(const Note& note, const std::optional<QUuid>& userId)
{
    return !note.deletedAt() && !note.lastSeenAt() && note.authorUserId()
        && (!userId || *note.authorUserId() != *userId);
}

// Not deleted, by an author other than `userId` (with no user, any author
// passes), and never read since it last changed: an edit after it was read
// makes it unread again.
template <typename Note>
bool isUnreadFromOthers(const Note& note, const std::optional<QUuid>& userId)
{
    const std::optional<QUuid> author = note.authorUserId();
    if (!author || (userId && *author == *userId) || note.deletedAt())
        return false;
    const std::optional<QDateTime> seen = note.lastSeenAt();
    return !seen || note.updatedAt() > *seen;
}

// Every note someone else wrote on a live item that the user has not seen,
// goal, habit, task, event, appointment and odyssey notes in that order, then
// newest first (a stable sort, so notes of one instant keep that order).
// Empty when nobody is signed in.
QList<UnreadNoteItem> unreadNotes(const std::optional<QUuid>& userId, const NoteSources& sources);

// The note's text whole when it has at most 60 user-perceived characters,
// else its first 60 and "...".
QString preview(const QString& text);
// The author's name when set and not empty, else the e-mail when set (also
// an empty one), else "Unknown User".
QString authorText(const std::optional<QString>& name, const std::optional<QString>& email);

} // namespace UnreadNotes
