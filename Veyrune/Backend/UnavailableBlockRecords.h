#pragma once

#include "RecordCoding.h"

// The columns of an "unavailable_blocks" row that carry one of the user's
// recurring busy periods: its times of day as "HH:mm" text and its weekdays
// as numbers, both carried as they are.
struct UnavailableBlockColumns
{
    QUuid id {};
    QString label {};
    QString startTime {};
    QString endTime {};
    RecordCoding::NumberList days {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("label", self.label);
        v("start_time", self.startTime);
        v("end_time", self.endTime);
        v("days", self.days);
    }

    bool operator==(const UnavailableBlockColumns&) const = default;
};

// One row as the fetch reads it, deleted ones included: a deleted block stays
// a row, so every device learns of its deletion.
struct RemoteUnavailableBlock : UnavailableBlockColumns
{
    QUuid userId {};
    std::optional<QDateTime> createdAt {};
    std::optional<QDateTime> updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        UnavailableBlockColumns::visit(self, v);
        v("user_id", self.userId);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    static Result<RemoteUnavailableBlock> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteUnavailableBlock>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const RemoteUnavailableBlock&) const = default;
};

// One block this device changed, as "apply_unavailable_block_changes" takes
// it: the block with the time of its edit, or, with `deletedAt`, its
// deletion. The server takes the owner from the token.
struct UnavailableBlockChange : UnavailableBlockColumns
{
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        UnavailableBlockColumns::visit(self, v);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const UnavailableBlockChange&) const = default;
};
