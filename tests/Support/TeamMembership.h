#pragma once

#include "Support/RunToEnd.h"

#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QJsonArray>
#include <QJsonObject>

// A team membership made the only way the server lets one be made: as the
// team owner's pending invitation, then moved to another status, by the owner
// for "declined", by the member itself for "accepted" (an accepted
// membership is always the member's own answer: pass the member's client).
// `row` holds every column but the status.
inline BackendResult<void> addTeamMembership(
    BackendClient& owner, QJsonObject row, const QString& status, BackendClient* member = nullptr)
{
    row.insert(QStringLiteral("status"), QStringLiteral("pending"));
    const auto made = runToEnd(
        owner.from(QStringLiteral("team_members")).insert(row).select(QStringLiteral("id")).rows());
    if (!made)
        return made.error();
    if (status == u"pending" || made->isEmpty())
        return BackendResult<void> {};
    BackendClient& answering = status == u"accepted" && member ? *member : owner;
    const auto moved = runToEnd(answering.from(QStringLiteral("team_members"))
                                    .update({ { QStringLiteral("status"), status } })
                                    .eq(QStringLiteral("id"), made->first()[u"id"].toString())
                                    .select(QStringLiteral("id"))
                                    .rows());
    if (!moved)
        return moved.error();
    return BackendResult<void> {};
}
