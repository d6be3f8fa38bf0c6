#pragma once

#include "ApplyRules.h"
#include "PulledNote.h"

#include "Veyrune/Models/NoteFieldSet.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <QDateTime>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

// Makes the local note for a pulled one the store lacks; the apply writes
// the rest right after.
template <typename Note>
using NoteMaker = std::function<std::unique_ptr<Note>(const PulledNote&, const NoteAuthor&)>;

// The maker of the notes whose initialiser takes the item and then the author
// (a goal's, a task's, a habit's, an odyssey's).
template <typename Note>
std::unique_ptr<Note> makeItemNote(const PulledNote& row, const NoteAuthor& author)
{
    return std::make_unique<Note>(
        row.id, row.text, row.itemId, author.userId, author.name, author.email, author.profilePictureUrl);
}

// The author id a pulled note keeps here: none for the signed-in user's own.
inline std::optional<QUuid> noteAuthorHere(const PulledNote& row, const QUuid& userId)
{
    return row.authorId == userId ? std::nullopt : row.authorId;
}

// How pulled notes of an item of any kind, from the notes' `table`, land in
// the store. A note the server deleted leaves the store (its files follow it, see
// NoteAttachmentRows::removeOrphans()); a note the signed-in user wrote is
// kept without an author id; a note edited or deleted here and not sent yet
// keeps its local version unless the server's edit is later. `hiddenHere`
// says whether the note's item hides its notes on this device (deleted,
// archived or not held here): such a note is kept as deleted now, since the
// server never deleted it. `announce` is told of each new note someone else
// wrote that is not deleted; it decides itself whether the item is one to
// tell about.
template <typename Note>
ApplyRules<Note, PulledNote> itemNoteRules(const SyncedTable& table, const QUuid& userId,
    std::function<bool(const PulledNote&)> hiddenHere, std::function<void(Note&, const PulledNote&)> announce,
    NoteMaker<Note> make = &makeItemNote<Note>)
{
    const auto authorOf = [userId](const PulledNote& row) { return noteAuthorHere(row, userId); };
    auto rules = ApplyRules<Note, PulledNote>::of(
        table,
        [authorOf, make](const PulledNote& row) {
            return make(row,
                NoteAuthor { authorOf(row), row.authorName, row.authorEmail, row.authorProfilePictureUrl });
        },
        [authorOf, hiddenHere, announce](Note& note, const PulledNote& row, bool created) {
            note.setText(row.text);
            if constexpr (requires { Note::IsContributorsOnly; })
                note.setIsContributorsOnly(row.isContributorsOnly.value_or(false));
            note.setAuthorUserId(authorOf(row));
            note.setAuthorName(row.authorName);
            note.setAuthorEmail(row.authorEmail);
            note.setAuthorProfilePictureUrl(row.authorProfilePictureUrl);
            // The server keeps the creation time the note was first sent
            // with, so writing it again changes nothing but a wrong local one.
            note.setCreatedAt(row.createdAt);
            note.setUpdatedAt(row.updatedAt);
            const bool hidden = hiddenHere && hiddenHere(row);
            note.setDeletedAt(hidden ? std::optional<QDateTime>(Clock::now()) : std::nullopt);
            note.setPending(false);
            if (created && note.authorUserId() && !note.deletedAt() && announce)
                announce(note, row);
        });
    return rules;
}
