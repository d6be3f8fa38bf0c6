#pragma once

#include "RecordCoding.h"
#include <QHash>

// Another user's public profile as the partner and member pickers show it; lists key
// it by id. "connection_email" is the address the person was found under.
struct ProfileRow
{
    QUuid id {};
    std::optional<QString> displayName {};
    std::optional<QString> connectionEmail {};
    std::optional<bool> isDiscoverable {};
    std::optional<QString> profilePictureUrl {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("display_name", self.displayName);
        v("connection_email", self.connectionEmail);
        v("is_discoverable", self.isDiscoverable);
        v("profile_picture_url", self.profilePictureUrl);
    }

    static Result<ProfileRow> fromJson(const QJsonObject& o) { return RecordCoding::decode<ProfileRow>(o); }
    bool operator==(const ProfileRow&) const = default;
};

// Feeds the same fields as equality compares, each optional as presence then value.
size_t qHash(const ProfileRow& row, size_t seed = 0);

// A row of "user_connection_emails": an address others can find the user by.
struct UserConnectionEmailRow
{
    QUuid id {};
    QUuid userId {};
    QString email {};
    QDateTime createdAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.userId);
        v("email", self.email);
        v("created_at", self.createdAt);
    }

    static Result<UserConnectionEmailRow> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<UserConnectionEmailRow>(o);
    }
    bool operator==(const UserConnectionEmailRow&) const = default;
};

// The two columns "user_id, email" of a "user_connection_emails" row, as the
// connected-profiles lookup reads them; the address may be empty.
struct ConnectionEmailRecord
{
    QUuid userId {};
    std::optional<QString> email {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("user_id", self.userId);
        v("email", self.email);
    }

    static Result<ConnectionEmailRecord> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<ConnectionEmailRecord>(o);
    }
    bool operator==(const ConnectionEmailRecord&) const = default;
};

// The columns "id, display_name, email, profile_picture_url" of a "profiles" row, as
// the connected-profiles lookup reads them.
struct ProfileRecord
{
    QUuid id {};
    std::optional<QString> displayName {};
    std::optional<QString> email {};
    std::optional<QString> profilePictureUrl {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("display_name", self.displayName);
        v("email", self.email);
        v("profile_picture_url", self.profilePictureUrl);
    }

    static Result<ProfileRecord> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<ProfileRecord>(o);
    }
    bool operator==(const ProfileRecord&) const = default;
};

// The owner's change of its "profiles" row: the name others see and the
// picture's path. An empty field stays out of the body, so the column keeps
// its value.
struct ProfileUpdatePayload
{
    std::optional<QString> displayName {};
    std::optional<QString> profilePictureUrl {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("display_name", self.displayName);
        v("profile_picture_url", self.profilePictureUrl);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this, RecordCoding::AbsentOptional::LeaveOut); }
    bool operator==(const ProfileUpdatePayload&) const = default;
};
