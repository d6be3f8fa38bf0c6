#include "TimeBlockOwner.h"

#include <QHash>

namespace TimeBlockOwner {

namespace {

// The one table between the stored entity types and the kinds.
const QHash<QString, Kind>& kindsByType()
{
    static const QHash<QString, Kind> kinds {
        { QStringLiteral("goal"), Kind::goal },
        { QStringLiteral("task"), Kind::task },
        { QStringLiteral("event"), Kind::event },
        { QStringLiteral("appointment"), Kind::appointment },
        { QStringLiteral("odyssey"), Kind::odyssey },
        { QStringLiteral("goal_step"), Kind::goalStep },
        { QStringLiteral("task_step"), Kind::taskStep },
        { QStringLiteral("event_step"), Kind::eventStep },
        { QStringLiteral("appointment_step"), Kind::appointmentStep },
    };
    return kinds;
}

} // namespace

std::optional<Kind> kindOf(const QString& entityType)
{
    const QHash<QString, Kind>& kinds = kindsByType();
    const auto found = kinds.constFind(entityType.toLower());
    return found == kinds.cend() ? std::nullopt : std::optional(*found);
}

QString entityType(Kind kind)
{
    return kindsByType().key(kind);
}

Result<PersistentModel*> find(ModelContext& context, Kind kind, const QUuid& id)
{
    return visit(kind, [&](auto type) -> Result<PersistentModel*> {
        using T = typename decltype(type)::type;
        auto item = context.fetchUnique<T>(QVariant::fromValue(id));
        if (!item)
            return item.error();
        return static_cast<PersistentModel*>(*item);
    });
}

QList<LocalTimeBlock*> blocksOf(const PersistentModel& item, Kind kind)
{
    return visit(kind, [&](auto type) {
        using T = typename decltype(type)::type;
        return static_cast<const T&>(item).timeBlocks();
    });
}

void setBlocks(PersistentModel& item, Kind kind, const QList<LocalTimeBlock*>& blocks)
{
    visit(kind, [&](auto type) {
        using T = typename decltype(type)::type;
        static_cast<T&>(item).setTimeBlocks(blocks);
    });
}

} // namespace TimeBlockOwner
