#pragma once

#include "RecordCoding.h"

// The columns of a "time_blocks" row that a device writes: the block, the
// item it is a part of (by id and kind), its span and its part numbers.
struct TimeBlockColumns
{
    QUuid id {};
    QUuid userId {};
    QUuid entityId {};
    QString entityType {};
    QDateTime startDate {};
    QDateTime endDate {};
    qint64 blockIndex {};
    qint64 totalBlocks {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.userId);
        v("entity_id", self.entityId);
        v("entity_type", self.entityType);
        v("start_date", self.startDate);
        v("end_date", self.endDate);
        v("block_index", self.blockIndex);
        v("total_blocks", self.totalBlocks);
        v("updated_at", self.updatedAt);
    }

    bool operator==(const TimeBlockColumns&) const = default;
};

// One row of "time_blocks" as the pull reads it; a row with "deleted_at" set
// was deleted on another device.
struct RemoteTimeBlockDTO : TimeBlockColumns
{
    QDateTime createdAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        TimeBlockColumns::visit(self, v);
        v("created_at", self.createdAt);
        v("deleted_at", self.deletedAt);
    }

    static Result<RemoteTimeBlockDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteTimeBlockDTO>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const RemoteTimeBlockDTO&) const = default;
};

// A block as the push sends it: without a creation time, so the server's
// stands. A block deleted here goes as the table's soft delete; a live one
// goes with an empty "deleted_at", which the push fills in for every table
// the server soft-deletes.
struct TimeBlockUpload : TimeBlockColumns
{
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const TimeBlockUpload&) const = default;
};
