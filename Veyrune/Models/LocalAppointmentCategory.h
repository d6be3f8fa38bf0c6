#pragma once

#include "LinkFieldSet.h"

// Made per user: the user's id is the third part of the key.
class LocalAppointmentCategory final : public LinkFields<LocalAppointmentCategory, UserLinkPositions>
{
public:
    static constexpr const char* entityName = "LocalAppointmentCategory";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalAppointmentCategory(const QUuid& appointmentId, const QUuid& categoryId, const QUuid& userId,
        const std::optional<QDateTime>& createdAt);

    QUuid appointmentId() const { return get<QUuid>(ParentId); }
    void setAppointmentId(const QUuid& v) { set(ParentId, v); }
    QUuid categoryId() const { return get<QUuid>(TargetId); }
    void setCategoryId(const QUuid& v) { set(TargetId, v); }
};
