#pragma once

#include "RecordCoding.h"

// A row of "teams": a named group of people one user owns.
struct TeamDTO
{
    QUuid id {};
    QUuid ownerId {};
    QString name {};
    std::optional<QString> description {};
    QDateTime createdAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("owner_id", self.ownerId);
        v("name", self.name);
        v("description", self.description);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
    }

    static Result<TeamDTO> fromJson(const QJsonObject& o) { return RecordCoding::decode<TeamDTO>(o); }
    bool operator==(const TeamDTO&) const = default;
};

// The body of an insert into "teams". An absent description goes as null,
// like every empty optional of a row sent to a table.
struct CreateTeamDTO
{
    QUuid ownerId {};
    QString name {};
    std::optional<QString> description {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("owner_id", self.ownerId);
        v("name", self.name);
        v("description", self.description);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
};
