#include "Veyrune/MenuBar/State/ProductiveState.h"

#include "Veyrune/MenuBar/State/CurrentEntity.h"
#include "Veyrune/MenuBar/State/MenuBarMarkers.h"
#include "Veyrune/MenuBar/State/MenuBarRows.h"
#include "Veyrune/MenuBar/State/MoveToNow.h"
#include "Veyrune/MenuBar/State/NextConstraint.h"
#include "Veyrune/MenuBar/State/TimerKinds.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateDescription.h"
#include "Veyrune/Platform/Foundation/Log.h"

namespace {

const QString tag = QStringLiteral("[MakeMeProductive]");

Error failure(const QString& message)
{
    Log::line(tag, Log::Marker::Failed, message);
    return Error { message };
}

template <ItemKind Kind>
QList<ProductiveItem> productiveItems(ModelContext& context)
{
    using Item = typename ItemFamily<Kind>::Item;
    const auto fetched = context.fetch<Item>(
        { .predicate = Predicate::isNull(QStringLiteral("deletedAt")), .sortBy = {}, .fetchLimit = {} });
    QList<ProductiveItem> items;
    if (fetched)
        for (const Item* item : *fetched)
            items.append({ item->localId(), item->title(), item->priority(), item->startDate(),
                item->targetDate(), item->targetDurationValue(), item->targetDurationUnit(),
                !item->completedAt() && !item->deletedAt() });
    return items;
}

} // namespace

ProductiveState::ProductiveState(StoreWrite writer, const MenuBarRows& rows)
    : m_context(writer.context())
    , m_rows(rows)
    , m_writer(std::move(writer))
{ }

ProductiveState::Answer ProductiveState::makeMeProductive()
{
    const QDateTime now = Clock::now();
    const MenuBarRows::Rows& rows = m_rows.rows();
    const NextConstraint constraint = NextConstraint::find(
        rows.datedStarts.value(ItemKind::event), rows.datedStarts.value(ItemKind::appointment), now);
    Log::line(tag, MenuBarMarkers::Aim,
        constraint.start ? QStringLiteral("Next constraint at %1, available: %2 minutes")
                               .arg(dateDescription(*constraint.start))
                               .arg(constraint.availableMinutes)
                         : QStringLiteral("No constraints found, checking rest of day"));
    const QList<ProductiveItem> goals = productiveItems<ItemKind::goal>(m_context);
    const QList<ProductiveItem> tasks = productiveItems<ItemKind::task>(m_context);
    const QList<ProductiveCandidate> fitting
        = ProductiveCandidates::bestFitting(goals, tasks, rows.blocks, now, constraint.availableMinutes);
    if (!fitting.isEmpty()) {
        const ProductiveCandidate& best = fitting.first();
        Log::line(tag, MenuBarMarkers::Aim,
            QStringLiteral("Found fitting candidate: %1 (priority: %2, duration: %3 min)")
                .arg(best.title)
                .arg(best.priority)
                .arg(best.durationMinutes));
        if (auto moved = moveNow(best, now); !moved)
            return { Answer::Outcome::failed, best.title, moved.error().message };
        return { Answer::Outcome::moved, best.title, {} };
    }
    Log::line(tag, MenuBarMarkers::Aim, QStringLiteral("No fitting candidates found, showing options"));
    Log::line(tag, Log::Marker::Warning,
        QStringLiteral("No tasks fit in %1 minutes").arg(constraint.availableMinutes));
    const QList<ProductiveCandidate> options
        = ProductiveCandidates::collect(goals, tasks, rows.blocks, now, [](qint64) { return true; });
    if (options.isEmpty()) {
        Log::line(tag, Log::Marker::Warning,
            QStringLiteral("No tasks or goals found (checked both with and without time blocks)"));
        return {};
    }
    m_noFitOptions = options;
    m_noFitMinutes = constraint.availableMinutes;
    return { Answer::Outcome::noFit, {}, {} };
}

Result<void> ProductiveState::moveNow(const ProductiveCandidate& candidate, const QDateTime& now)
{
    if (const Result<void> moved
        = m_writer.write([&] { return moveToNow(m_context, candidate, now); }).result();
        !moved)
        return moved;
    Log::line(tag, Log::Marker::Done,
        QStringLiteral("Successfully moved '%1' to current time").arg(candidate.title));
    return {};
}

std::optional<TimeBlockRow> ProductiveState::nextBlockOf(const QUuid& id, const QDateTime& now) const
{
    for (const TimeBlockRow& block : m_rows.rows().blocks)
        if (block.entityId == id && block.startDate > now)
            return block;
    return std::nullopt;
}

// An option's next start at the press: its next block's, else the item's own start.
std::optional<QDateTime> ProductiveState::nextStartOf(
    const ProductiveCandidate& option, const QDateTime& now) const
{
    if (const auto block = nextBlockOf(option.id, now))
        return block->startDate;
    const std::optional<ItemKind> kind = itemKindOf(option.type);
    if (!kind)
        return std::nullopt;
    std::optional<QDateTime> start;
    const Result<bool> found
        = TimerKinds::with(m_context, *kind, option.id, [&](const auto& item) { start = item.startDate(); });
    return found && *found ? start : std::nullopt;
}

// The option as it stands at the press: its next block and start looked up again.
Result<void> ProductiveState::move(const ProductiveCandidate& option)
{
    const QDateTime now = Clock::now();
    ProductiveCandidate candidate = option;
    candidate.timeBlock = nextBlockOf(option.id, now);
    candidate.originalStartDate = nextStartOf(option, now);
    m_noFitOptions.clear();
    return moveNow(candidate, now);
}

Result<void> ProductiveState::moveNextAnyway()
{
    Log::line(tag, MenuBarMarkers::Aim, QStringLiteral("Moving next task anyway (ignoring fit)"));
    const QDateTime now = Clock::now();
    const auto picked = ProductiveCandidates::nextToMove(
        m_noFitOptions, [&](const ProductiveCandidate& option) { return nextStartOf(option, now); });
    if (!picked)
        return failure(QStringLiteral("No tasks found in options"));
    return move(m_noFitOptions[*picked]);
}

Result<void> ProductiveState::moveHighestPriority()
{
    Log::line(tag, MenuBarMarkers::Aim, QStringLiteral("Moving highest priority task"));
    const auto picked = ProductiveCandidates::mostUrgent(m_noFitOptions);
    if (!picked) {
        Log::line(tag, Log::Marker::Warning, QStringLiteral("No high priority tasks found"));
        return moveNextAnyway();
    }
    return move(m_noFitOptions[*picked]);
}
