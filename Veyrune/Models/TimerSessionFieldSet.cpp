#include "TimerSessionFieldSet.h"

namespace TimerSessionFieldSet {

using namespace FieldEntry;

PropertyList sessionEntries(const PropertyList& ids)
{
    return PropertyList { of<QUuid>("localId").defaultNewUuid().unique() } + ids
        + PropertyList {
              of<QUuid>("userId"),
              of<QDateTime>("startedAt"),
              of<std::optional<QDateTime>>("endedAt"),
              of<qint64>("durationSeconds").defaultTo(0),
              of<std::optional<qint64>>("targetDurationSeconds"),
              of<bool>("wasCompleted").defaultTo(false),
              of<qint64>("pomodoroCyclesCompleted").defaultTo(0),
              of<qint64>("breakTimeSeconds").defaultTo(0),
              of<bool>("isPomodoroSession").defaultTo(false),
              of<std::optional<QString>>("notes"),
              of<QDateTime>("createdAt"),
              of<QDateTime>("updatedAt"),
              of<bool>("pending").defaultTo(true),
          };
}

PropertyList singleItemSessionEntries(const QString& parentId)
{
    return sessionEntries({ PropertyEntry::value<QUuid>(parentId) });
}

} // namespace TimerSessionFieldSet
