#include "Veyrune/MenuBar/State/MoveToNow.h"

#include "Veyrune/MenuBar/State/CurrentEntity.h"
#include "Veyrune/MenuBar/State/MenuBarMarkers.h"
#include "Veyrune/MenuBar/State/TimerKinds.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/Log.h"

namespace {

const QString tag = QStringLiteral("[MakeMeProductive]");

Error refused(const QString& message)
{
    Log::line(tag, Log::Marker::Warning, message);
    return Error { message };
}

std::optional<QDateTime> endOf(const QDateTime& now, qint64 minutes)
{
    const auto seconds = CheckedArithmetic::multiply<qint64>(minutes, 60);
    if (!seconds)
        return std::nullopt;
    const QDateTime end = now.addSecs(*seconds);
    return end.isValid() ? std::optional(end) : std::nullopt;
}

LocalTimeBlock* blockToMove(ModelContext& context, const ProductiveCandidate& candidate)
{
    if (!candidate.timeBlock)
        return nullptr;
    const auto stored = context.fetchUnique<LocalTimeBlock>(candidate.timeBlock->id);
    return stored ? *stored : nullptr;
}

template <typename Item>
Result<void> moveItem(ModelContext& context, Item& item, const ProductiveCandidate& candidate,
    const QDateTime& now, const QDateTime& end)
{
    if (item.deletedAt() || item.completedAt())
        return refused(
            QStringLiteral("'%1' was finished or deleted meanwhile; not moved").arg(candidate.title));
    if (LocalTimeBlock* block = blockToMove(context, candidate)) {
        Log::line(tag, MenuBarMarkers::Aim, QStringLiteral("Updating existing time block"));
        block->setStartDate(now);
        block->setEndDate(end);
        block->setUpdatedAt(now);
        block->setPending(true);
    } else {
        Log::line(tag, MenuBarMarkers::Aim, QStringLiteral("Creating new time block for entity"));
        auto* created = context.create<LocalTimeBlock>(
            QUuid::createUuid(), candidate.id, candidate.type, now, end, 1, 1, now, true);
        item.setTimeBlocks(item.timeBlocks() << created);
    }
    item.setStartDate(now);
    item.setTargetDate(end);
    item.setUpdatedAt(now);
    item.setPending(true);
    return {};
}

} // namespace

Result<void> moveToNow(ModelContext& context, const ProductiveCandidate& candidate, const QDateTime& now)
{
    // A block of no length has ended as it is made, so the item would never
    // show as current; the candidates refuse such a length the same way.
    if (candidate.durationMinutes <= 0)
        return refused(QStringLiteral("'%1' has no length to move (%2 min)")
                           .arg(candidate.title)
                           .arg(candidate.durationMinutes));
    const auto end = endOf(now, candidate.durationMinutes);
    if (!end)
        return refused(QStringLiteral("'%1' is too long to move").arg(candidate.title));
    const std::optional<ItemKind> kind = itemKindOf(candidate.type);
    // Only goals and tasks are offered; any other name is no item of this
    // store, and a block made for it would stand in the calendar for nothing.
    if (!kind || !TimerKinds::isTimed(*kind))
        return refused(QStringLiteral("'%1' is neither a goal nor a task").arg(candidate.title));
    Result<void> moved;
    const Result<bool> found = TimerKinds::with(context, *kind, candidate.id, [&](auto& item) {
        Log::line(tag, MenuBarMarkers::Aim,
            QStringLiteral("Moving '%1' to NOW (%2 min)")
                .arg(candidate.title)
                .arg(candidate.durationMinutes));
        moved = moveItem(context, item, candidate, now, *end);
    });
    if (!found)
        return found.error();
    if (!*found)
        return refused(QStringLiteral("'%1' was deleted meanwhile; not moved").arg(candidate.title));
    return moved;
}
