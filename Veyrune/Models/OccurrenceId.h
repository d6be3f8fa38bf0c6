#pragma once

#include <QUuid>

// The id of one occurrence of a repeating series: a name-based UUID (version
// 5) of the occurrence's index in the series id's namespace. Every device
// that creates the next occurrence of a series names it alike, so two
// devices completing the same occurrence create one item, not two.
namespace OccurrenceId {

QUuid of(const QUuid& seriesId, qint64 occurrenceIndex);

} // namespace OccurrenceId
