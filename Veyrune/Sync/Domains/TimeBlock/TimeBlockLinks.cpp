#include "TimeBlockLinks.h"

#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <algorithm>

using TimeBlockOwner::Kind;

namespace {

// Goals, tasks and events say in the log what became of their blocks; the
// other kinds link silently.
struct Narrated
{
    QString kind;
    QString title;
};

std::optional<Narrated> narrated(Kind kind, const PersistentModel* item)
{
    switch (kind) {
    case Kind::goal:
        return Narrated { QStringLiteral("goal"),
            item ? static_cast<const LocalGoal*>(item)->title() : QString() };
    case Kind::task:
        return Narrated { QStringLiteral("task"),
            item ? static_cast<const LocalTask*>(item)->title() : QString() };
    case Kind::event:
        return Narrated { QStringLiteral("event"),
            item ? static_cast<const LocalEvent*>(item)->title() : QString() };
    default:
        return std::nullopt;
    }
}

bool holds(const QList<LocalTimeBlock*>& blocks, const QUuid& blockId)
{
    return std::any_of(blocks.cbegin(), blocks.cend(),
        [&blockId](const LocalTimeBlock* held) { return held->localId() == blockId; });
}

} // namespace

namespace TimeBlockLinks {

Result<void> link(ModelContext& context, LocalTimeBlock& block)
{
    const std::optional<Kind> kind = TimeBlockOwner::kindOf(block.entityType());
    if (!kind)
        return {};
    const Result<PersistentModel*> found = TimeBlockOwner::find(context, *kind, block.entityId());
    if (!found)
        return found.error();
    PersistentModel* item = *found;
    const std::optional<Narrated> told = narrated(*kind, item);
    if (!item) {
        if (told)
            Log::write(
                QStringLiteral("[SyncService]       ⚠️ Could not find %1 %2 to associate time block")
                    .arg(told->kind, uuidText(block.entityId())));
        return {};
    }
    const QList<LocalTimeBlock*> blocks = TimeBlockOwner::blocksOf(*item, *kind);
    if (holds(blocks, block.localId())) {
        if (told)
            Log::writeDebug(QStringLiteral("[SyncService]       → Time block already associated with %1 '%2'")
                                .arg(told->kind, told->title));
        return {};
    }
    TimeBlockOwner::setBlocks(*item, *kind, blocks + QList<LocalTimeBlock*> { &block });
    if (told)
        Log::writeDebug(QStringLiteral("[SyncService]       ✓ Associated time block with %1 '%2'")
                            .arg(told->kind, told->title));
    return {};
}

void detach(ModelContext& context, LocalTimeBlock& block, const QString& entityType, const QUuid& entityId)
{
    const std::optional<Kind> kind = TimeBlockOwner::kindOf(entityType);
    if (!kind)
        return;
    const Result<PersistentModel*> found = TimeBlockOwner::find(context, *kind, entityId);
    if (!found || !*found)
        return;
    QList<LocalTimeBlock*> blocks = TimeBlockOwner::blocksOf(**found, *kind);
    const qsizetype held = blocks.removeIf(
        [&block](const LocalTimeBlock* other) { return other->localId() == block.localId(); });
    if (held > 0)
        TimeBlockOwner::setBlocks(**found, *kind, blocks);
}

} // namespace TimeBlockLinks
