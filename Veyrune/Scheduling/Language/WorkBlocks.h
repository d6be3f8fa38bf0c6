#pragma once

#include "ParseMoment.h"
#include "SentenceText.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// A wish to split an item's work into blocks: "split into 3 blocks starting at
// 9am with 10 minute break".
namespace WorkBlocks {

// 2 to 5 blocks, or nothing.
std::optional<qint64> parseBlockCount(const SentenceText& lowerCased);
std::optional<qint64> parseBreakDuration(const SentenceText& lowerCased);

struct BlockPlan
{
    std::optional<qint64> blockCount;
    std::optional<qint64> estimatedDurationMinutes;
    std::optional<qint64> breakDurationMinutes;
};

// Block start times laid out from a start ("starting at 9am") or back from an
// end ("ending at 5pm"), in ascending order. Nothing when the plan lacks a
// count of two or more or an estimate, when the sentence names neither time,
// or when a block would fall outside the dates the calendar can hold.
std::optional<QList<QDateTime>> calculateBlockTimes(
    const SentenceText& trimmed, const BlockPlan& plan, const ParseMoment& moment);

} // namespace WorkBlocks
