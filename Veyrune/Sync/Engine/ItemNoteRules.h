#pragma once

#include "ApplyRules.h"
#include "UnsentChanges.h"

#include <QDateTime>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

// How pulled notes of an item (a task's, a habit's …) land in the store. A
// note the server deleted leaves the store (its files follow it, see
// NoteAttachmentRows::removeOrphans()); a note the signed-in user wrote is
// kept without an author id; a note edited or deleted here and not sent yet
// keeps its local version. `deletionTime` gives a live row's deletion as
// this device takes it (hidden with its item); `announce` is told of each
// new note someone else wrote that is not deleted.
template <typename Note, typename Row>
ApplyRules<Note, Row> itemNoteRules(const QUuid& userId, UnsentChanges& unsent,
    std::function<std::optional<QDateTime>(const Row&)> deletionTime,
    std::function<void(Note&, const Row&)> announce)
{
    const auto authorOf = [userId](const Row& row) {
        return row.userId == userId ? std::nullopt : std::optional<QUuid>(row.userId);
    };
    ApplyRules<Note, Row> rules;
    rules.create = [authorOf](const Row& row) {
        return std::make_unique<Note>(row.id, row.text, row.itemId, authorOf(row), row.authorName,
            row.authorEmail, row.authorProfilePictureUrl);
    };
    rules.deletedAt = [](const Row& row) { return row.deletedAt; };
    rules.accepts = [&unsent](const Note& local, const Row& row) {
        return laterEditWins(unsent, local, row.updatedAt);
    };
    rules.apply = [authorOf, deletionTime, announce](Note& note, const Row& row, bool created) {
        note.setText(row.text);
        note.setAuthorUserId(authorOf(row));
        note.setAuthorName(row.authorName);
        note.setAuthorEmail(row.authorEmail);
        note.setAuthorProfilePictureUrl(row.authorProfilePictureUrl);
        note.setCreatedAt(row.createdAt);
        note.setUpdatedAt(row.updatedAt);
        note.setDeletedAt(deletionTime(row));
        note.setPending(false);
        if (created && note.authorUserId() && !note.deletedAt())
            announce(note, row);
    };
    return rules;
}
