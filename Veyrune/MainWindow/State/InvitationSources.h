#pragma once

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>

class SyncService;

// One kind of invitation that waits for the signed-in user's answer: how many
// there are, or why the count failed.
using InvitationSource = std::function<QCoro::Task<BackendResult<int>>()>;

// Every kind the badge counts, in the order they are asked. The sync of each
// kind of item adds its own here.
QList<InvitationSource> standardInvitationSources(SyncService& sync);
