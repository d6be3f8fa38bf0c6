#pragma once

#include "RestQuery.h"

#include <string>
#include <utility>
#include <vector>

// Reads the PostgREST query syntax. Malformed input throws ApiError (400,
// PGRST100); names are not checked here.
namespace RestQueryParser {

using Parameters = std::vector<std::pair<std::string, std::string>>;

RestQuery parse(const Parameters& parameters);

std::vector<SelectItem> parseSelect(const QString& text);
Condition parseCondition(const QString& column, const QString& text, bool* negated);
FilterNode parseLogicTree(const QString& text, FilterNode::Kind kind);
std::vector<OrderItem> parseOrder(const QString& text);

// Splits on commas outside parentheses and double quotes.
QStringList splitTopLevel(QStringView text);

} // namespace RestQueryParser
