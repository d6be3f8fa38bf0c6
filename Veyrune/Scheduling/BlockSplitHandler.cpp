#include "BlockSplitHandler.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <algorithm>
#include <type_traits>

namespace {

constexpr qint64 minimumBlockMinutes = 15;

enum class Owner { goal, task, event, appointment, odyssey, goalStep, taskStep, eventStep, appointmentStep };

std::optional<Owner> ownerOf(const QString& entityType)
{
    static const QHash<QString, Owner> owners {
        { QStringLiteral("goal"), Owner::goal },
        { QStringLiteral("task"), Owner::task },
        { QStringLiteral("event"), Owner::event },
        { QStringLiteral("appointment"), Owner::appointment },
        { QStringLiteral("odyssey"), Owner::odyssey },
        { QStringLiteral("goal_step"), Owner::goalStep },
        { QStringLiteral("task_step"), Owner::taskStep },
        { QStringLiteral("event_step"), Owner::eventStep },
        { QStringLiteral("appointment_step"), Owner::appointmentStep },
    };
    const auto found = owners.constFind(entityType.toLower());
    return found == owners.cend() ? std::nullopt : std::optional(*found);
}

// Calls `visit` with the model type of the owner kind.
template <typename Visit>
decltype(auto) visitOwner(Owner owner, Visit&& visit)
{
    switch (owner) {
    case Owner::goal:
        return visit(std::type_identity<LocalGoal> {});
    case Owner::task:
        return visit(std::type_identity<LocalTask> {});
    case Owner::event:
        return visit(std::type_identity<LocalEvent> {});
    case Owner::appointment:
        return visit(std::type_identity<LocalAppointment> {});
    case Owner::odyssey:
        return visit(std::type_identity<LocalOdyssey> {});
    case Owner::goalStep:
        return visit(std::type_identity<LocalStep> {});
    case Owner::taskStep:
        return visit(std::type_identity<LocalTaskStep> {});
    case Owner::eventStep:
        return visit(std::type_identity<LocalEventStep> {});
    case Owner::appointmentStep:
        break;
    }
    return visit(std::type_identity<LocalAppointmentStep> {});
}

template <typename T>
constexpr bool isStep
    = std::is_same_v<T,
          LocalStep> || std::is_same_v<T, LocalTaskStep> || std::is_same_v<T, LocalEventStep> || std::is_same_v<T, LocalAppointmentStep>;

Result<PersistentModel*> fetchItem(ModelContext& context, Owner owner, const QUuid& id)
{
    return visitOwner(owner, [&](auto type) -> Result<PersistentModel*> {
        using T = typename decltype(type)::type;
        auto item = context.fetchUnique<T>(id);
        if (!item)
            return item.error();
        return static_cast<PersistentModel*>(*item);
    });
}

void appendBlocks(PersistentModel* item, Owner owner, const QList<LocalTimeBlock*>& blocks)
{
    visitOwner(owner, [&](auto type) {
        using T = typename decltype(type)::type;
        auto* typed = static_cast<T*>(item);
        typed->setTimeBlocks(typed->timeBlocks() + blocks);
    });
}

// A block length of whole minutes taken to a multiple of 15: a remainder
// below 8 goes down, 8 or more goes up.
qint64 snappedMinutes(qint64 minutes)
{
    const qint64 remainder = minutes % minimumBlockMinutes;
    if (remainder == 0)
        return minutes;
    return remainder < 8 ? minutes - remainder : minutes - remainder + minimumBlockMinutes;
}

} // namespace

BlockSplitHandler::BlockSplitHandler(ModelContext& modelContext)
    : m_modelContext(modelContext)
{ }

Result<QList<LocalTimeBlock*>, BlockSplitFailure> BlockSplitHandler::splitBlock(const QUuid& entityId,
    const QString& entityType, qint64 numberOfBlocks, const QDateTime& startDate, const QDateTime& endDate)
{
    if (numberOfBlocks < 2 || numberOfBlocks > 5)
        return BlockSplitFailure::of(SplitError::invalidBlockCount);
    const qint64 wholeMinutes = startDate.msecsTo(endDate) / 60'000;
    const qint64 blockMinutes = snappedMinutes(wholeMinutes / numberOfBlocks);
    if (blockMinutes < minimumBlockMinutes)
        return BlockSplitFailure::of(SplitError::durationTooSmall);

    // The item is looked up before any block exists, so that a refusal leaves
    // nothing behind in the context for a later save to write.
    const std::optional<Owner> owner = ownerOf(entityType);
    if (!owner)
        return BlockSplitFailure::of(SplitError::entityNotFound);
    const auto item = fetchItem(m_modelContext, *owner, entityId);
    if (!item)
        return BlockSplitFailure::fromStore(item.error());

    QList<QDateTime> boundaries { startDate };
    for (qint64 index = 1; index <= numberOfBlocks; ++index) {
        boundaries.append(boundaries.last().addSecs(blockMinutes * 60));
        if (!boundaries.last().isValid())
            return BlockSplitFailure::of(SplitError::invalidDuration);
    }

    const QDateTime now = Clock::now();
    QList<LocalTimeBlock*> blocks;
    for (qint64 index = 1; index <= numberOfBlocks; ++index) {
        blocks.append(m_modelContext.create<LocalTimeBlock>(QUuid::createUuid(), entityId, entityType,
            boundaries[index - 1], boundaries[index], index, numberOfBlocks, now, true));
    }
    if (*item)
        appendBlocks(*item, *owner, blocks);
    // A failed save rolls the context back to its last saved state.
    if (auto saved = m_modelContext.save(); !saved)
        return BlockSplitFailure::fromStore(saved.error());
    return blocks;
}

Result<void, BlockSplitFailure> BlockSplitHandler::attachBlocks(
    const QUuid& entityId, const QString& entityType, const QList<LocalTimeBlock*>& blocks)
{
    const std::optional<Owner> owner = ownerOf(entityType);
    if (!owner)
        return BlockSplitFailure::of(SplitError::entityNotFound);
    const auto item = fetchItem(m_modelContext, *owner, entityId);
    if (!item)
        return BlockSplitFailure::fromStore(item.error());
    if (*item)
        appendBlocks(*item, *owner, blocks);
    return {};
}

Result<void, BlockSplitFailure> BlockSplitHandler::mergeBlocks(
    const QUuid& entityId, const QString& entityType)
{
    const auto blocks = fetchBlocks(entityId);
    if (!blocks)
        return blocks.error();
    if (blocks->isEmpty())
        return {};
    QDateTime start = blocks->first()->startDate();
    QDateTime end = blocks->first()->endDate();
    for (const LocalTimeBlock* block : *blocks) {
        start = std::min(start, block->startDate());
        end = std::max(end, block->endDate());
    }
    if (auto written = updateEntityDates(entityId, entityType, start, end); !written)
        return written.error();
    for (LocalTimeBlock* block : *blocks)
        m_modelContext.remove(block);
    if (auto saved = m_modelContext.save(); !saved)
        return BlockSplitFailure::fromStore(saved.error());
    return {};
}

Result<void, BlockSplitFailure> BlockSplitHandler::updateEntityDates(
    const QUuid& entityId, const QString& entityType, const QDateTime& startDate, const QDateTime& endDate)
{
    const std::optional<Owner> owner = ownerOf(entityType);
    if (!owner)
        return BlockSplitFailure::of(SplitError::entityNotFound);
    const auto item = fetchItem(m_modelContext, *owner, entityId);
    if (!item)
        return BlockSplitFailure::fromStore(item.error());
    if (!*item)
        return BlockSplitFailure::of(SplitError::entityNotFound);
    const QDateTime now = Clock::now();
    visitOwner(*owner, [&](auto type) {
        using T = typename decltype(type)::type;
        auto* typed = static_cast<T*>(*item);
        typed->setStartDate(startDate);
        if constexpr (isStep<T>) {
            typed->setUpdatedAt(now);
        } else {
            if constexpr (std::is_same_v<T, LocalOdyssey>)
                typed->setDueDate(endDate);
            else
                typed->setTargetDate(endDate);
            typed->setUpdatedAt(now);
            typed->setPending(true);
        }
    });
    return {};
}

Result<QList<LocalTimeBlock*>, BlockSplitFailure> BlockSplitHandler::fetchBlocks(const QUuid& entityId)
{
    FetchDescriptor<LocalTimeBlock> descriptor;
    descriptor.predicate = Predicate::equal(QStringLiteral("entityId"), entityId);
    descriptor.sortBy = { { QStringLiteral("blockIndex") } };
    auto blocks = m_modelContext.fetch(descriptor);
    if (!blocks)
        return BlockSplitFailure::fromStore(blocks.error());
    return *blocks;
}
