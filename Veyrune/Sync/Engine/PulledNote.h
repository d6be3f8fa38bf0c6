#pragma once

#include "Veyrune/Backend/ContributorNoteRows.h"
#include "Veyrune/Backend/ItemChildRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

struct OdysseyNoteDTO;
struct RemoteNoteDTO;

// A pulled note of any kind as the note apply reads it. The kinds' rows name
// the same columns differently (a goal's item is "goal_id", an odyssey's
// author "author_user_id"); each is read into this once, so that one rule
// applies them all.
struct PulledNote
{
    QUuid id {};
    QUuid itemId {};
    // Who wrote it, as the row says; none when the row names no one.
    std::optional<QUuid> authorId {};
    QString text {};
    // Only event and appointment notes carry the flag.
    std::optional<bool> isContributorsOnly {};
    std::optional<QString> authorName {};
    std::optional<QString> authorEmail {};
    std::optional<QString> authorProfilePictureUrl {};
    QDateTime createdAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    // Its times under the columns they came from, which the apply rules read
    // by the names the note tables state.
    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }
};

PulledNote pulledNote(const RemoteNoteDTO& row);
PulledNote pulledNote(const OdysseyNoteDTO& row);

template <const char* ItemColumn>
PulledNote pulledNote(const ItemNoteRow<ItemColumn>& row)
{
    return { row.id, row.itemId, row.userId, row.text, std::nullopt, row.authorName, row.authorEmail,
        row.authorProfilePictureUrl, row.createdAt, row.updatedAt, row.deletedAt };
}

template <typename Keys>
PulledNote pulledNote(const ContributorNoteRowOf<Keys>& row)
{
    return { row.id, row.itemId, row.userId, row.text, row.isContributorsOnly, row.authorName,
        row.authorEmail, row.authorProfilePictureUrl, row.createdAt, row.updatedAt, row.deletedAt };
}

template <typename Row>
QList<PulledNote> pulledNotes(const QList<Row>& rows)
{
    QList<PulledNote> notes;
    notes.reserve(rows.size());
    for (const Row& row : rows)
        notes.append(pulledNote(row));
    return notes;
}
