#pragma once

#include "Support/RunToEnd.h"

#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QJsonArray>
#include <QJsonObject>

// A team membership made the only way the server lets a team's owner make
// one: as the owner's pending invitation, then, for another status, moved
// there by the owner. `row` holds every column but the status.
inline BackendResult<void> addTeamMembership(BackendClient& owner, QJsonObject row, const QString& status)
{
    row.insert(QStringLiteral("status"), QStringLiteral("pending"));
    const auto made = runToEnd(
        owner.from(QStringLiteral("team_members")).insert(row).select(QStringLiteral("id")).rows());
    if (!made)
        return made.error();
    if (status == u"pending" || made->isEmpty())
        return BackendResult<void> {};
    const auto moved = runToEnd(owner.from(QStringLiteral("team_members"))
                                    .update({ { QStringLiteral("status"), status } })
                                    .eq(QStringLiteral("id"), made->first()[u"id"].toString())
                                    .select(QStringLiteral("id"))
                                    .rows());
    if (!moved)
        return moved.error();
    return BackendResult<void> {};
}
