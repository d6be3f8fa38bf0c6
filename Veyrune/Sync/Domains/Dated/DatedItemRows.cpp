#include "DatedItemRows.h"

#include "Veyrune/Sync/Engine/RecordFields.h"

#include "Veyrune/Models/ItemRole.h"

#include <QSet>

namespace {

const RecordFields::Renames& itemRenames()
{
    static const RecordFields::Renames renames { { "description", "desc" } };
    return renames;
}

} // namespace

template <typename Kind>
QUuid DatedItemRows<Kind>::ownerOf(const Item& item, const QUuid& userId)
{
    const std::optional<QUuid> owner = Kind::ownerOf(item);
    return item.isShared() && owner && !owner->isNull() ? *owner : userId;
}

template <typename Kind>
bool DatedItemRows<Kind>::canWrite(const Item& item, const QUuid& userId)
{
    if (userId.isNull())
        return false;
    if (ownerOf(item, userId) == userId)
        return true;
    return ItemRoles::mayEdit(Kind::itemKind, ItemRoles::of(item));
}

template <typename Kind>
DatedItemUpload DatedItemRows<Kind>::itemUpload(const Item& item, const QUuid& userId)
{
    static const RecordFields::ColumnNames computed { "user_id", "start_time" };
    DatedItemUpload row = RecordFields::readRecord<DatedItemUpload>(item, itemRenames(), computed);
    row.userId = ownerOf(item, userId);
    row.startTime = row.startDate;
    if (!row.startTime && Kind::startTimeFallsBackToUpdatedAt)
        row.startTime = row.updatedAt;
    return row;
}

template <typename Kind>
typename DatedItemRows<Kind>::StepRow DatedItemRows<Kind>::stepUpload(const Step& step)
{
    static const RecordFields::ColumnNames computed { "pending" };
    StepRow row = RecordFields::readRecord<StepRow>(step, {}, computed);
    // What the server holds is sent; nothing waits there.
    row.pending = false;
    return row;
}

template <typename Kind>
typename DatedItemRows<Kind>::AttendeeUpload DatedItemRows<Kind>::attendeeUpload(const Attendee& attendee)
{
    AttendeeUpload row = RecordFields::readRecord<AttendeeUpload>(attendee);
    row.id = attendee.serverId().value_or(attendee.localId());
    return row;
}

template <typename Kind>
void DatedItemRows<Kind>::applyItem(Item& item, const RemoteDatedItemDTO& row)
{
    static const RecordFields::ColumnNames copied = RecordFields::allColumnsBut<DatedItemColumns>(
        { "id", "user_id", "checklist_contributors_only", "deleted_at" });
    RecordFields::writeColumns(row, item, copied, itemRenames());
    item.setChecklistContributorsOnly(row.checklistContributorsOnly.value_or(false));
    item.setPending(false);
}

template <typename Kind>
void DatedItemRows<Kind>::applySharing(
    Item& item, const RemoteDatedItemDTO& row, const QUuid& userId, const std::optional<QString>& partnerRole)
{
    const bool shared = row.userId != userId;
    item.setIsShared(shared);
    Kind::setOwner(item, row.userId);
    item.setPartnerRole(shared ? partnerRole : std::nullopt);
}

template <typename Kind>
void DatedItemRows<Kind>::applyStep(Step& step, const StepRow& row)
{
    static const RecordFields::ColumnNames copied
        = RecordFields::allColumnsBut<StepRow>({ "id", Kind::Keys::itemId, "pending" });
    RecordFields::writeColumns(row, step, copied);
    // The server's row is no change of this device's.
    step.setPending(false);
}

template <typename Kind>
void DatedItemRows<Kind>::applyAttendee(Attendee& attendee, const AttendeeRow& row)
{
    static const RecordFields::ColumnNames copied
        = RecordFields::allColumnsBut<AttendeeUpload>({ "id", Kind::Keys::itemId });
    RecordFields::writeColumns(row, attendee, copied);
    attendee.setServerId(row.id);
    attendee.setPending(false);
}

template struct DatedItemRows<EventKind>;
template struct DatedItemRows<AppointmentKind>;
