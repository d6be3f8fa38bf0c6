#include "OccurrenceId.h"

namespace OccurrenceId {

QUuid of(const QUuid& seriesId, qint64 occurrenceIndex)
{
    return QUuid::createUuidV5(seriesId, QString::number(occurrenceIndex));
}

} // namespace OccurrenceId
