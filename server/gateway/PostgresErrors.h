#pragma once

#include "ApiError.h"

class PgResult;

namespace PostgresErrors {

// The HTTP status PostgREST gives a SQLSTATE; an insufficient privilege is
// 401 for the public key and 403 for a signed-in user.
int httpStatus(const QString& sqlState, bool anonymous);

ApiError fromResult(const PgResult& result, bool anonymous);

} // namespace PostgresErrors
