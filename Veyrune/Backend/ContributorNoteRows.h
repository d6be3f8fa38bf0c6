#pragma once

#include "RecordCoding.h"

// A note of an event or appointment ("event_notes", "appointment_notes"):
// its author, and whether it belongs to the contributors' thread. The pulled
// row and the upload are the same record; the author's picture travels up
// with the note and comes down from "profiles". The author is `userId`, as
// the notes of every other kind of item name it.
template <typename Keys>
struct ContributorNoteRowOf
{
    QUuid id {};
    QUuid itemId {};
    QUuid userId {};
    QString text {};
    std::optional<bool> isContributorsOnly {};
    std::optional<QString> authorName {};
    std::optional<QString> authorEmail {};
    std::optional<QString> authorProfilePictureUrl {};
    QDateTime createdAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v(Keys::itemId, self.itemId);
        v("author_user_id", self.userId);
        v("text", self.text);
        v("is_contributors_only", self.isContributorsOnly);
        v("author_name", self.authorName);
        v("author_email", self.authorEmail);
        v("author_profile_picture_url", self.authorProfilePictureUrl);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    static Result<ContributorNoteRowOf> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<ContributorNoteRowOf>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const ContributorNoteRowOf&) const = default;
};
