#pragma once

#include "GoalPlanColumns.h"
#include "RecordCoding.h"

// The columns of an "events" or "appointments" row (the two tables are alike),
// the same as pulled and as sent.
struct DatedItemColumns : RepeatRuleFields
{
    QUuid id {};
    QUuid userId {};
    QString title {};
    std::optional<QString> description {};
    std::optional<QString> status {};
    std::optional<QString> lifecycleStatus {};
    std::optional<qint64> priority {};
    std::optional<qint64> difficulty {};
    std::optional<QDateTime> startDate {};
    std::optional<QDateTime> originalStartDate {};
    std::optional<QDateTime> targetDate {};
    std::optional<QString> location {};
    std::optional<QString> attendees {};
    std::optional<bool> checklistContributorsOnly {};
    std::optional<qint64> targetDurationValue {};
    std::optional<QString> targetDurationUnit {};
    std::optional<QString> targetDurationPer {};
    std::optional<QString> targetDurationCustomUnit {};
    std::optional<QUuid> seriesId {};
    std::optional<qint64> occurrenceIndex {};
    // The IANA id of the zone the series was made in; none: floating.
    std::optional<QString> repeatsTimeZone {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.userId);
        v("title", self.title);
        v("description", self.description);
        v("status", self.status);
        v("lifecycle_status", self.lifecycleStatus);
        v("priority", self.priority);
        v("difficulty", self.difficulty);
        v("start_date", self.startDate);
        v("original_start_date", self.originalStartDate);
        v("target_date", self.targetDate);
        v("location", self.location);
        v("attendees", self.attendees);
        v("checklist_contributors_only", self.checklistContributorsOnly);
        RepeatRuleFields::visit(self, v);
        v("target_duration_value", self.targetDurationValue);
        v("target_duration_unit", self.targetDurationUnit);
        v("target_duration_per", self.targetDurationPer);
        v("target_duration_custom_unit", self.targetDurationCustomUnit);
        v("series_id", self.seriesId);
        v("occurrence_index", self.occurrenceIndex);
        v("repeats_time_zone", self.repeatsTimeZone);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    bool operator==(const DatedItemColumns&) const = default;
};

// A row of "events" or "appointments" as the pulls read it. "cancelled_at"
// is set by the cancellation function alone and marks the item gone like a
// deletion.
struct RemoteDatedItemDTO : DatedItemColumns
{
    QDateTime createdAt {};
    std::optional<QDateTime> cancelledAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        DatedItemColumns::visit(self, v);
        v("created_at", self.createdAt);
        v("cancelled_at", self.cancelledAt);
    }

    // When the row says the item is gone: deleted, or else cancelled.
    std::optional<QDateTime> goneAt() const { return deletedAt ? deletedAt : cancelledAt; }

    static Result<RemoteDatedItemDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteDatedItemDTO>(o);
    }
    bool operator==(const RemoteDatedItemDTO&) const = default;
};

// An event or appointment as sent. "start_time" holds the start again for
// the readers that take it from there; "created_at" and "cancelled_at" are
// the server's.
struct DatedItemUpload : DatedItemColumns
{
    std::optional<QDateTime> startTime {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        DatedItemColumns::visit(self, v);
        v("start_time", self.startTime);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const DatedItemUpload&) const = default;
};

using RemoteEventDTO = RemoteDatedItemDTO;
using RemoteAppointmentDTO = RemoteDatedItemDTO;
