#pragma once

#include "TeamReader.h"

// The server side of the team picker for one item: the user's teams, a
// team's members, and handing a team to the item.
class TeamService : public TeamReader
{
public:
    // The team's people become partners of the item; those named in
    // `primaryUserIds` in the item kind's primary role.
    virtual QCoro::Task<BackendResult<void>> assign(QUuid teamId, QList<QUuid> primaryUserIds) = 0;
};
