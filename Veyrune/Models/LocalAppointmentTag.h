#pragma once

#include "LinkFieldSet.h"

// Made per user: the user's id is the third part of the key.
class LocalAppointmentTag final : public LinkFields<LocalAppointmentTag, UserLinkPositions>
{
public:
    static constexpr const char* entityName = "LocalAppointmentTag";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalAppointmentTag(const QUuid& appointmentId, const QUuid& tagId, const QUuid& userId,
        const std::optional<QDateTime>& createdAt);

    QUuid appointmentId() const { return get<QUuid>(ParentId); }
    void setAppointmentId(const QUuid& v) { set(ParentId, v); }
    QUuid tagId() const { return get<QUuid>(TargetId); }
    void setTagId(const QUuid& v) { set(TargetId, v); }
};
