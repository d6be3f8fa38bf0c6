#pragma once

#include "Catalogue.h"
#include "SqlParams.h"

#include <QJsonObject>

#include <optional>

// A call of a function in schema "public" by named arguments, each a bound
// parameter of the argument's own type.
namespace RpcCall {

// The overload whose argument names cover the given keys and whose required
// arguments are all given; nullptr when none fits.
const CatalogueFunction* choose(
    const std::vector<CatalogueFunction>& overloads, const QJsonObject& arguments);

// The statement: one row, one column with the JSON reply (none for void).
// With `replyBytes`, a reply longer than that is refused by the database
// before it is sent, as RestSqlBuilder's statements refuse theirs.
QString statement(const CatalogueFunction& function, const QJsonObject& arguments, SqlParams& params,
    std::optional<qint64> replyBytes = std::nullopt);

// A JSON value as the text PostgreSQL reads for the argument; throws a
// refusal ("22023") for a value of another shape than an array or a
// composite takes.
std::optional<QByteArray> parameterText(const QJsonValue& value, const CatalogueArgument& argument);

} // namespace RpcCall
