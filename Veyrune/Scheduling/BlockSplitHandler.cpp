#include "BlockSplitHandler.h"
#include "SchedulingKindRules.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QHash>

#include <algorithm>
#include <type_traits>

namespace {

using TimeBlockOwner::Kind;

// A split or merge is the user's action, saved as every action's write is.
Written save(ModelContext& context)
{
    return StoreWrite(context, QStringLiteral("[BlockSplitHandler]"), AfterSave::NextSync).save();
}

template <typename T>
constexpr bool isStep
    = std::is_same_v<T,
          LocalStep> || std::is_same_v<T, LocalTaskStep> || std::is_same_v<T, LocalEventStep> || std::is_same_v<T, LocalAppointmentStep>;

// The item a block names by entity type and id; no item when the store has
// none of that kind with that id.
struct Owner
{
    Kind kind;
    PersistentModel* item;
};

Result<Owner, BlockSplitFailure> lookUpOwner(
    ModelContext& context, const QString& entityType, const QUuid& entityId)
{
    const std::optional<Kind> kind = TimeBlockOwner::kindOf(entityType);
    if (!kind)
        return BlockSplitFailure::of(SplitError::entityNotFound);
    const auto item = TimeBlockOwner::find(context, *kind, entityId);
    if (!item)
        return BlockSplitFailure::fromStore(item.error());
    return Owner { *kind, *item };
}

void appendBlocks(PersistentModel* item, Kind owner, const QList<LocalTimeBlock*>& blocks)
{
    TimeBlockOwner::setBlocks(*item, owner, TimeBlockOwner::blocksOf(*item, owner) + blocks);
}

} // namespace

qint64 BlockSplitHandler::snappedMinutes(qint64 minutes)
{
    const qint64 remainder = minutes % MinimumBlockMinutes;
    if (remainder == 0)
        return minutes;
    return remainder < 8 ? minutes - remainder : minutes - remainder + MinimumBlockMinutes;
}

BlockSplitHandler::BlockSplitHandler(ModelContext& modelContext)
    : m_modelContext(modelContext)
{ }

QUuid BlockSplitHandler::partId(const QUuid& entityId, const QDateTime& spanStart, qint64 index, qint64 total)
{
    return QUuid::createUuidV5(
        entityId, QStringLiteral("split %1 %2/%3").arg(spanStart.toMSecsSinceEpoch()).arg(index).arg(total));
}

bool BlockSplitHandler::isPartOfSplitAt(const LocalTimeBlock& block, const QDateTime& spanStart)
{
    const qint64 length = block.startDate().msecsTo(block.endDate());
    const QDateTime start = block.startDate().addMSecs(-(block.blockIndex() - 1) * length);
    return start == spanStart
        && block.localId() == partId(block.entityId(), start, block.blockIndex(), block.totalBlocks());
}

Result<QList<LocalTimeBlock*>, BlockSplitFailure> BlockSplitHandler::splitBlock(const QUuid& entityId,
    const QString& entityType, qint64 numberOfBlocks, const QDateTime& startDate, const QDateTime& endDate)
{
    if (numberOfBlocks < 2 || numberOfBlocks > 5)
        return BlockSplitFailure::of(SplitError::invalidBlockCount);
    const qint64 wholeMinutes = startDate.msecsTo(endDate) / 60'000;
    const qint64 blockMinutes = snappedMinutes(wholeMinutes / numberOfBlocks);
    if (blockMinutes < MinimumBlockMinutes)
        return BlockSplitFailure::of(SplitError::durationTooSmall);

    // The item is looked up before any block exists, so that a refusal leaves
    // nothing behind in the context for a later save to write.
    const auto owner = lookUpOwner(m_modelContext, entityType, entityId);
    if (!owner)
        return owner.error();

    QList<QDateTime> boundaries { startDate };
    for (qint64 index = 1; index <= numberOfBlocks; ++index) {
        boundaries.append(boundaries.last().addSecs(blockMinutes * 60));
        if (!boundaries.last().isValid())
            return BlockSplitFailure::of(SplitError::invalidDuration);
    }

    const auto held = fetchBlocks(entityId);
    if (!held)
        return held.error();
    const QDateTime now = Clock::now();
    QHash<QUuid, LocalTimeBlock*> earlierParts;
    for (LocalTimeBlock* block : *held) {
        if (isPartOfSplitAt(*block, startDate))
            earlierParts.insert(block->localId(), block);
    }
    QList<LocalTimeBlock*> blocks;
    QList<LocalTimeBlock*> added;
    for (qint64 index = 1; index <= numberOfBlocks; ++index) {
        const QUuid id = partId(entityId, startDate, index, numberOfBlocks);
        LocalTimeBlock* part = earlierParts.take(id);
        if (part) {
            part->setStartDate(boundaries[index - 1]);
            part->setEndDate(boundaries[index]);
            part->setUpdatedAt(now);
            part->setPending(true);
        } else {
            part = m_modelContext.create<LocalTimeBlock>(id, entityId, entityType, boundaries[index - 1],
                boundaries[index], index, numberOfBlocks, now, true);
            added.append(part);
        }
        blocks.append(part);
    }
    // This split supersedes an earlier one of the same span: its parts go.
    for (LocalTimeBlock* earlier : std::as_const(earlierParts))
        m_modelContext.remove(earlier);
    if (owner->item)
        appendBlocks(owner->item, owner->kind, added);
    // A failed save rolls the context back to its last saved state.
    if (const Result<void> saved = save(m_modelContext).result(); !saved)
        return BlockSplitFailure::fromStore(saved.error());
    return blocks;
}

Result<void, BlockSplitFailure> BlockSplitHandler::attachBlocks(
    const QUuid& entityId, const QString& entityType, const QList<LocalTimeBlock*>& blocks)
{
    const auto owner = lookUpOwner(m_modelContext, entityType, entityId);
    if (!owner)
        return owner.error();
    if (owner->item)
        appendBlocks(owner->item, owner->kind, blocks);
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
    if (const Result<void> saved = save(m_modelContext).result(); !saved)
        return BlockSplitFailure::fromStore(saved.error());
    return {};
}

Result<void, BlockSplitFailure> BlockSplitHandler::updateEntityDates(
    const QUuid& entityId, const QString& entityType, const QDateTime& startDate, const QDateTime& endDate)
{
    const auto owner = lookUpOwner(m_modelContext, entityType, entityId);
    if (!owner)
        return owner.error();
    if (!owner->item)
        return BlockSplitFailure::of(SplitError::entityNotFound);
    const QDateTime now = Clock::now();
    TimeBlockOwner::visit(owner->kind, [&](auto type) {
        using T = typename decltype(type)::type;
        auto* typed = static_cast<T*>(owner->item);
        typed->setStartDate(startDate);
        if constexpr (isStep<T>) {
            typed->setUpdatedAt(now);
        } else {
            if constexpr (SchedulingKindRules<itemKindOf<T>>::spansToDueDate)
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
