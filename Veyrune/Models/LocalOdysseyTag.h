#pragma once

#include "LinkFieldSet.h"

class LocalOdysseyTag final : public LinkFields<LocalOdysseyTag, LinkPositions>
{
public:
    static constexpr const char* entityName = "LocalOdysseyTag";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalOdysseyTag(const QUuid& odysseyId, const QUuid& tagId, const std::optional<QDateTime>& createdAt);

    QUuid odysseyId() const { return get<QUuid>(ParentId); }
    void setOdysseyId(const QUuid& v) { set(ParentId, v); }
    QUuid tagId() const { return get<QUuid>(TargetId); }
    void setTagId(const QUuid& v) { set(TargetId, v); }
};
