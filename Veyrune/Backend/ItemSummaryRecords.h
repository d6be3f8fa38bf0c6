#pragma once

#include "RecordCoding.h"

// The four facts of an event or appointment that an invitation e-mail needs. Its own
// keys are lower camel case ("startDate"); rows from the backend go through fromRow.
struct ItemSummaryDTO
{
    QUuid id {};
    QString title {};
    std::optional<QString> location {};
    std::optional<QDateTime> startDate {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("title", self.title);
        v("location", self.location);
        v("startDate", self.startDate);
    }

    static Result<ItemSummaryDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<ItemSummaryDTO>(o);
    }
    // Never sent: absent optionals are left out, never written as null.
    QJsonObject toJson() const { return RecordCoding::encode(*this, RecordCoding::AbsentOptional::LeaveOut); }

    // Reads a row as the backend sends it, with the column "start_date".
    static Result<ItemSummaryDTO> fromRow(const QJsonObject& row)
    {
        return fromJson(RecordCoding::convertFromSnakeCase(row));
    }
    bool operator==(const ItemSummaryDTO&) const = default;
};

using AppointmentBasicDTO = ItemSummaryDTO;
using EventBasicDTO = ItemSummaryDTO;
