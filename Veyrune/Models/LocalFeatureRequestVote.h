#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// One user's vote on a feature request, shaped like the backend's vote row. Votes
// live on the backend; the request keeps the count the screen shows.
class LocalFeatureRequestVote final : public Model<LocalFeatureRequestVote>
{
public:
    static constexpr const char* entityName = "LocalFeatureRequestVote";
    enum Property { LocalId, FeatureRequestId, UserId, CreatedAt, Pending };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalFeatureRequestVote() = default;

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid featureRequestId() const { return get<QUuid>(FeatureRequestId); }
    void setFeatureRequestId(const QUuid& v) { set(FeatureRequestId, v); }
    QUuid userId() const { return get<QUuid>(UserId); }
    void setUserId(const QUuid& v) { set(UserId, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
