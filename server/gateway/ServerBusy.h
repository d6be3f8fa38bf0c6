#pragma once

#include "ApiError.h"

// A refusal that passes once the server has room again (503): the reply
// says when to come back ("Retry-After").
struct ServerBusy : ApiError
{
    static ServerBusy because(const QString& message, int retryAfterSeconds = 1)
    {
        return ServerBusy { { 503, QStringLiteral("PGRST003"), message, {}, {}, retryAfterSeconds } };
    }
};
