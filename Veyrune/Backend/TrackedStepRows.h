#pragma once

#include "ItemChildRecords.h"

// A checklist step of an event or appointment ("event_steps",
// "appointment_steps"): an item's step that also records who completed and
// who deleted it. The pulled row and the upload are the same record; an
// upload always says "pending" false, since the server holds what it is sent.
template <typename Keys>
struct TrackedStepRowOf : ItemStepRow<Keys::itemId>
{
    std::optional<QUuid> completedByUserId {};
    std::optional<QString> completedByName {};
    std::optional<QDateTime> completedAt {};
    std::optional<QUuid> deletedByUserId {};
    std::optional<QString> deletedByName {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        ItemStepRow<Keys::itemId>::visit(self, v);
        v("completed_by_user_id", self.completedByUserId);
        v("completed_by_name", self.completedByName);
        v("completed_at", self.completedAt);
        v("deleted_by_user_id", self.deletedByUserId);
        v("deleted_by_name", self.deletedByName);
    }

    static Result<TrackedStepRowOf> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<TrackedStepRowOf>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const TrackedStepRowOf&) const = default;
};
