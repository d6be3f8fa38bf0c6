#pragma once

#include "Veyrune/Backend/TeamMemberRecords.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

// What a member may do with what the team is given, as the server stores it.
enum class TeamMemberRole { viewer, participant };
// How far the invitation to the team went.
enum class TeamMemberStatus { pending, accepted, declined };

// One membership of a team as the screens hold it.
struct TeamMember
{
    QUuid id; // the membership
    QUuid teamId;
    // None for someone invited by address who has no account yet.
    std::optional<QUuid> userId;
    QString email;
    std::optional<QString> displayName;
    // The picture's path in the profile pictures' bucket.
    std::optional<QString> profilePictureUrl;
    TeamMemberRole role = TeamMemberRole::viewer;
    TeamMemberStatus status = TeamMemberStatus::pending;
    QUuid invitedBy;
    QDateTime createdAt;
    QDateTime updatedAt;

    // Any role text but "participant" is a viewer; any status but "accepted"
    // or "declined" is still pending.
    static TeamMember fromRow(const TeamMemberDTO& row);

    // "Viewer", "Participant"; "Pending", "Accepted", "Declined".
    static QString roleName(TeamMemberRole role);
    static QString statusName(TeamMemberStatus status);
    // The role as the server stores it: "viewer", "participant".
    static QString roleText(TeamMemberRole role);

    // The display name, or the address when there is none or it is empty.
    QString shownName() const;
    // The first letters of the display name's first two words, or the first
    // letter of a one-word name; else the address's first letter; upper-cased.
    QString initials() const;

    bool operator==(const TeamMember&) const = default;
};
