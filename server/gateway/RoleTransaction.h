#pragma once

#include "Claims.h"
#include "PgConnection.h"

// Runs one statement in its own transaction as the caller: the role from the
// token and its claims in the settings that auth.uid() and the row-level
// security policies read. A failure throws the PostgREST-shaped ApiError.
namespace RoleTransaction {

PgResult run(PgConnection& connection, const Claims& claims, const QString& sql, const SqlParams& params);
// The same with the statement's rows handed to `eachRow` as they arrive; a
// failure after some rows throws all the same, and the rows seen are void.
PgResult run(PgConnection& connection, const Claims& claims, const QString& sql, const SqlParams& params,
    const PgConnection::RowSink& eachRow);

} // namespace RoleTransaction
