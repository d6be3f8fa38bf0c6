#pragma once

#include "Veyrune/Scheduling/Language/ParseResult.h"

#include <QByteArray>
#include <QTimeZone>

// One line of nl-parse output: the result case, its payload and, for a success,
// every member of the intent under its own name in declaration order. Dates are
// local date-times in `zone` with seconds and no offset.
namespace IntentJson {

QByteArray line(const ParseResult& result, const QTimeZone& zone);

} // namespace IntentJson
