#pragma once

#include "RecordCoding.h"

// A row of "feature_requests".
struct RemoteFeatureRequestDTO
{
    QUuid id {};
    QUuid userId {};
    QString title {};
    QString description {};
    std::optional<QString> status {};
    QDateTime createdAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};
    std::optional<qint64> voteCount {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.userId);
        v("title", self.title);
        v("description", self.description);
        v("status", self.status);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
        v("vote_count", self.voteCount);
    }

    static Result<RemoteFeatureRequestDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteFeatureRequestDTO>(o);
    }
    bool operator==(const RemoteFeatureRequestDTO&) const = default;
};

// A row of "feature_request_votes": one user's vote for one request.
struct RemoteFeatureRequestVoteDTO
{
    QUuid id {};
    QUuid featureRequestId {};
    QUuid userId {};
    QDateTime createdAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("feature_request_id", self.featureRequestId);
        v("user_id", self.userId);
        v("created_at", self.createdAt);
    }

    static Result<RemoteFeatureRequestVoteDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteFeatureRequestVoteDTO>(o);
    }
    bool operator==(const RemoteFeatureRequestVoteDTO&) const = default;
};
