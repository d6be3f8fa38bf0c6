#include "Veyrune/MenuBar/State/ProductiveCandidates.h"

#include "Veyrune/MenuBar/State/MenuBarMarkers.h"
#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <algorithm>

namespace ProductiveCandidates {

namespace {

const QString tag = QStringLiteral("[MakeMeProductive]");

qint64 minutesBetween(const QDateTime& from, const QDateTime& to)
{
    return from.secsTo(to) / 60;
}

// An item of no length is no work to fit, nor an option: moved to now, its
// block would end as it starts.
bool refuseLength(const ProductiveItem& item, qint64 minutes)
{
    if (minutes > 0)
        return false;
    Log::line(tag, Log::Marker::Warning,
        QStringLiteral("Skipping '%1': its length of %2 min is not positive").arg(item.title).arg(minutes));
    return true;
}

std::optional<TimeBlockRow> earliestFutureBlock(const ProductiveItem& item, TimeBlockOwner::Kind owner,
    const QList<TimeBlockRow>& blocks, const QDateTime& now)
{
    std::optional<TimeBlockRow> earliest;
    for (const TimeBlockRow& block : blocks)
        if (block.entityId == item.id && TimeBlockOwner::kindOf(block.entityType) == owner
            && block.startDate > now && (!earliest || block.startDate < earliest->startDate))
            earliest = block;
    return earliest;
}

std::optional<qint64> ownLength(const ProductiveItem& item)
{
    if (item.targetDate)
        return std::max<qint64>(0, minutesBetween(*item.startDate, *item.targetDate));
    if (!item.targetDurationValue || *item.targetDurationValue < 1 || !item.targetDurationUnit)
        return std::nullopt;
    const auto minutes = durationMinutes(*item.targetDurationValue, *item.targetDurationUnit);
    if (!minutes)
        Log::line(tag, Log::Marker::Warning,
            QStringLiteral("Skipping '%1': its target duration is out of range").arg(item.title));
    return minutes;
}

ProductiveCandidate candidate(const ProductiveItem& item, const QString& type, qint64 minutes)
{
    return { item.id, type, item.title, item.priority.value_or(ProductiveCandidate::defaultPriority), minutes,
        {}, item.startDate };
}

void collectByBlocks(const QList<ProductiveItem>& items, const QString& type,
    const QList<TimeBlockRow>& blocks, const QDateTime& now, const Fits& fits,
    QList<ProductiveCandidate>& into)
{
    // The candidates' type names their kind the way blocks do; no block
    // belongs to a kind that type does not name.
    const std::optional<TimeBlockOwner::Kind> owner = TimeBlockOwner::kindOf(type);
    if (!owner)
        return;
    for (const ProductiveItem& item : items) {
        if (!item.open)
            continue;
        const auto block = earliestFutureBlock(item, *owner, blocks, now);
        if (!block)
            continue;
        const qint64 minutes = minutesBetween(block->startDate, block->endDate);
        if (refuseLength(item, minutes) || !fits(minutes))
            continue;
        ProductiveCandidate found = candidate(item, type, minutes);
        found.timeBlock = block;
        found.originalStartDate = block->startDate;
        into.append(found);
    }
}

void collectByOwnDates(const QList<ProductiveItem>& items, const QString& type, const QDateTime& now,
    const Fits& fits, QList<ProductiveCandidate>& into)
{
    for (const ProductiveItem& item : items) {
        const bool collected
            = std::any_of(into.begin(), into.end(), [&](const auto& c) { return c.id == item.id; });
        if (!item.open || collected || !item.startDate || *item.startDate <= now)
            continue;
        const auto minutes = ownLength(item);
        if (!minutes || refuseLength(item, *minutes) || !fits(*minutes))
            continue;
        into.append(candidate(item, type, *minutes));
    }
}

} // namespace

std::optional<qint64> durationMinutes(qint64 value, const QString& unit)
{
    const QString lower = unit.toLower();
    if (lower == u"minutes")
        return value;
    if (lower == u"hours")
        return CheckedArithmetic::multiply<qint64>(value, 60);
    if (lower == u"days")
        return CheckedArithmetic::multiply<qint64>(value, 1440);
    return std::nullopt;
}

QList<ProductiveCandidate> collect(const QList<ProductiveItem>& goals, const QList<ProductiveItem>& tasks,
    const QList<TimeBlockRow>& blocks, const QDateTime& now, const Fits& fits)
{
    const QString goal = QStringLiteral("goal");
    const QString task = QStringLiteral("task");
    QList<ProductiveCandidate> collected;
    collectByBlocks(goals, goal, blocks, now, fits, collected);
    collectByBlocks(tasks, task, blocks, now, fits, collected);
    collectByOwnDates(tasks, task, now, fits, collected);
    collectByOwnDates(goals, goal, now, fits, collected);
    return collected;
}

QList<ProductiveCandidate> bestFitting(const QList<ProductiveItem>& goals, const QList<ProductiveItem>& tasks,
    const QList<TimeBlockRow>& blocks, const QDateTime& now, qint64 availableMinutes)
{
    if (availableMinutes < minimumMinutes) {
        Log::line(tag, MenuBarMarkers::Aim,
            QStringLiteral("Available time too short: %1 min (need at least 5)").arg(availableMinutes));
        return {};
    }
    auto ranked
        = collect(goals, tasks, blocks, now, [&](qint64 minutes) { return minutes <= availableMinutes; });
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        if (!a.originalStartDate || !b.originalStartDate)
            return a.originalStartDate.has_value() && !b.originalStartDate.has_value();
        return *a.originalStartDate < *b.originalStartDate;
    });
    return ranked;
}

std::optional<qsizetype> nextToMove(const QList<ProductiveCandidate>& options,
    const std::function<std::optional<QDateTime>(const ProductiveCandidate&)>& nextStart)
{
    if (options.isEmpty())
        return std::nullopt;
    // The earliest next start wins wherever it stands in the list; an option
    // without one is taken only when none has one, whatever its place.
    qsizetype picked = 0;
    std::optional<QDateTime> earliest;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const auto start = nextStart(options[i]);
        if (start && (!earliest || *start < *earliest)) {
            picked = i;
            earliest = start;
        }
    }
    return picked;
}

std::optional<qsizetype> mostUrgent(const QList<ProductiveCandidate>& options)
{
    std::optional<qsizetype> picked;
    for (qsizetype i = 0; i < options.size(); ++i)
        if (options[i].priority < 4 && (!picked || options[i].priority < options[*picked].priority))
            picked = i;
    return picked;
}

} // namespace ProductiveCandidates
