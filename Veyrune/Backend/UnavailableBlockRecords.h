#pragma once

#include "RecordCoding.h"

// The columns of an "unavailable_blocks" row that a device writes: one of the
// user's recurring busy periods, its times of day as "HH:mm" text and its
// weekdays as numbers, both carried as they are.
struct UnavailableBlockColumns
{
    QUuid id {};
    QUuid userId {};
    QString label {};
    QString startTime {};
    QString endTime {};
    RecordCoding::NumberList days {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.userId);
        v("label", self.label);
        v("start_time", self.startTime);
        v("end_time", self.endTime);
        v("days", self.days);
    }

    bool operator==(const UnavailableBlockColumns&) const = default;
};

// One row as the fetch reads it.
struct RemoteUnavailableBlock : UnavailableBlockColumns
{
    std::optional<QDateTime> createdAt {};
    std::optional<QDateTime> updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        UnavailableBlockColumns::visit(self, v);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
    }

    static Result<RemoteUnavailableBlock> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteUnavailableBlock>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const RemoteUnavailableBlock&) const = default;
};

// A block as the update sends it: the server keeps its own times.
struct UnavailableBlockUpload : UnavailableBlockColumns
{
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const UnavailableBlockUpload&) const = default;
};
