#include "TimeBlockOwner.h"

#include "Veyrune/Platform/Foundation/TextCase.h"

#include <QList>

namespace TimeBlockOwner {

namespace {

// The one table between the stored entity types and the kinds.
struct StoredType
{
    QString type;
    Kind kind;
};

const QList<StoredType>& storedTypes()
{
    static const QList<StoredType> types {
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
    return types;
}

} // namespace

std::optional<Kind> kindOf(const QString& entityType)
{
    // Matched in place, without a lowered copy: the calendar reads the type of every block it shows.
    for (const StoredType& stored : storedTypes())
        if (isInAnyCase(entityType, stored.type))
            return stored.kind;
    return std::nullopt;
}

QString entityType(Kind kind)
{
    for (const StoredType& stored : storedTypes())
        if (stored.kind == kind)
            return stored.type;
    return {};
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
