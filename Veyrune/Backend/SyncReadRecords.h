#pragma once

#include "NoteColumns.h"
#include "PartnerRows.h"
#include "RecordCoding.h"

// The id of an item the signed-in user is linked to: a goal shared with them
// (from "v_goal_partners_detailed"), an event they attend (from
// "event_attendees") … The kinds differ only in the column of the item's id.
template <const char* ItemKey>
struct ItemIdRowOf
{
    QUuid itemId {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v(ItemKey, self.itemId);
    }

    static Result<ItemIdRowOf> fromJson(const QJsonObject& o) { return RecordCoding::decode<ItemIdRowOf>(o); }
    bool operator==(const ItemIdRowOf&) const = default;
};

// The signed-in user's role on an item shared with them.
template <const char* ItemKey>
struct PartnerRoleRowOf
{
    QUuid itemId {};
    QString role {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v(ItemKey, self.itemId);
        v("role", self.role);
    }

    static Result<PartnerRoleRowOf> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<PartnerRoleRowOf>(o);
    }
    bool operator==(const PartnerRoleRowOf&) const = default;
};

using PartnerGoalIdRow = ItemIdRowOf<PartnerItemKey::goal>;
using PartnerRoleRow = PartnerRoleRowOf<PartnerItemKey::goal>;
using PartnerHabitRoleRow = PartnerRoleRowOf<PartnerItemKey::habit>;

// A row of any soft-deleting table that the server marked deleted: what a
// pull needs to remove the local copy.
struct DeletedRowDTO
{
    QUuid id {};
    QDateTime deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("deleted_at", self.deletedAt);
    }

    static Result<DeletedRowDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<DeletedRowDTO>(o);
    }
    bool operator==(const DeletedRowDTO&) const = default;
};

// A line of the server's log of rows it removed for good ("sync_deletions"):
// the table and the key a device finds its copy by.
struct LoggedDeletionDTO
{
    QString tableName {};
    QString rowKey {};
    QDateTime deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("table_name", self.tableName);
        v("row_key", self.rowKey);
        v("deleted_at", self.deletedAt);
    }

    static Result<LoggedDeletionDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<LoggedDeletionDTO>(o);
    }
    bool operator==(const LoggedDeletionDTO&) const = default;
};

// A "goal_notes" row as the pull reads it, without the author's picture, which
// comes from "profiles".
struct RemoteNoteBasicDTO : NoteColumns
{
    static Result<RemoteNoteBasicDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteNoteBasicDTO>(o);
    }
    bool operator==(const RemoteNoteBasicDTO&) const = default;
};

// A user's profile picture location from "profiles".
struct ProfilePictureDTO
{
    QUuid id {};
    std::optional<QString> profilePictureUrl {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("profile_picture_url", self.profilePictureUrl);
    }

    static Result<ProfilePictureDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<ProfilePictureDTO>(o);
    }
    bool operator==(const ProfilePictureDTO&) const = default;
};

// The identity columns of a "users" row. "created_at" is kept as the text the backend
// sends; nothing reads it as a date.
struct PublicUserRow
{
    QUuid id {};
    std::optional<QString> email {};
    std::optional<QString> createdAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("email", self.email);
        v("created_at", self.createdAt);
    }

    static Result<PublicUserRow> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<PublicUserRow>(o);
    }
    bool operator==(const PublicUserRow&) const = default;
};
