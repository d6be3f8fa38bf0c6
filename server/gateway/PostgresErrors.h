#pragma once

#include "ApiError.h"

class PgResult;

namespace PostgresErrors {

// The HTTP status PostgREST gives a SQLSTATE; an insufficient privilege is
// 401 for the public key and 403 for a signed-in user.
int httpStatus(const QString& sqlState, bool anonymous);

ApiError fromResult(const PgResult& result, bool anonymous);

// The seconds after which a rate the database refused (VR429) admits the
// request again, read from the refusal's detail; none for other refusals.
std::optional<int> retryAfter(const PgResult& result);

} // namespace PostgresErrors
