#pragma once

#include "Veyrune/MenuBar/State/TimeBlockRow.h"

#include <functional>

// A goal or task as "Make Me Productive" weighs it.
struct ProductiveItem
{
    QUuid id;
    QString title;
    std::optional<qint64> priority;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> targetDate;
    std::optional<qint64> targetDurationValue;
    std::optional<QString> targetDurationUnit;
    // Neither completed nor deleted.
    bool open = true;
};

struct ProductiveCandidate
{
    static constexpr qint64 defaultPriority = 5;

    QUuid id;
    // "goal" or "task".
    QString type;
    QString title;
    qint64 priority = defaultPriority;
    qint64 durationMinutes = 0;
    // The earliest future block the length was taken from.
    std::optional<TimeBlockRow> timeBlock;
    std::optional<QDateTime> originalStartDate;
};

namespace ProductiveCandidates {

inline constexpr qint64 minimumMinutes = 5;

// Whether a length (in whole minutes, at least 1) is taken.
using Fits = std::function<bool(qint64 minutes)>;

// The one collection of open goals and tasks planned after `now`: first by
// their earliest future block of their own type (goals, then tasks), then the
// rest by their own start and length (tasks, then goals). A length of zero or
// less (a block ending before it starts, a target date before the start) or
// one that overflows is refused with a log line, never taken.
QList<ProductiveCandidate> collect(const QList<ProductiveItem>& goals, const QList<ProductiveItem>& tasks,
    const QList<TimeBlockRow>& blocks, const QDateTime& now, const Fits& fits);

// Every candidate that fits `availableMinutes`, most urgent first, then the
// earliest start; none below five minutes.
QList<ProductiveCandidate> bestFitting(const QList<ProductiveItem>& goals, const QList<ProductiveItem>& tasks,
    const QList<TimeBlockRow>& blocks, const QDateTime& now, qint64 availableMinutes);

// The option with the earliest next start (the first among equals); when
// none has one, the first option. None for no options.
std::optional<qsizetype> nextToMove(const QList<ProductiveCandidate>& options,
    const std::function<std::optional<QDateTime>(const ProductiveCandidate&)>& nextStart);

// The most urgent option below priority 4 (the first among equals), or none.
std::optional<qsizetype> mostUrgent(const QList<ProductiveCandidate>& options);

// A target duration in minutes: "minutes", "hours" or "days" in any case; none
// for another unit or a product past 64 bits.
std::optional<qint64> durationMinutes(qint64 value, const QString& unit);

} // namespace ProductiveCandidates
