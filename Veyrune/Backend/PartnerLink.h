#pragma once

#include "PartnerRows.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUuid>

#include <optional>

// One sharing relation between an item and a user, as the detail screens list their
// partners. `goalId` is the shared item's id whatever its kind.
struct PartnerLink
{
    QUuid id {};
    QUuid goalId {};
    QUuid userId {};
    std::optional<QString> displayName {};
    std::optional<QString> email {};
    std::optional<QString> profilePictureUrl {};
    QString role {};
    QString status {};
    std::optional<QUuid> invitedBy {};
    QDateTime createdAt {};

    template <const char* ItemKey>
    static PartnerLink fromRow(const PartnerLinkRowOf<ItemKey>& row)
    {
        return { row.linkId, row.itemId, row.userId, row.displayName, row.email, row.profilePictureUrl,
            row.role, row.status, row.invitedBy, row.createdAt };
    }

    // Labels of the role: on task, event and appointment partner rows, in the goal
    // partner list, and in the odyssey partner list.
    QString roleTitle() const;
    QString goalRoleTitle() const;
    QString odysseyRoleTitle() const;

    bool operator==(const PartnerLink&) const = default;
};

size_t qHash(const PartnerLink& link, size_t seed = 0);

// Every word of the text with its first letter upper case and the rest lower case.
QString capitalizedWords(const QString& text);
