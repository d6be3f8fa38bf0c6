#include "Veyrune/MenuBar/State/TimeBlockRow.h"

#include <algorithm>

namespace {

const QDateTime& dateOf(const TimeBlockRow& block, BlockDateField field)
{
    return field == BlockDateField::startDate ? block.startDate : block.updatedAt;
}

bool covers(const TimeBlockRow& block, const QDateTime& now)
{
    return block.startDate <= now && now <= block.endDate;
}

} // namespace

void sortTimeBlocks(QList<TimeBlockRow>& blocks, BlockDateField field, DateOrder order)
{
    std::stable_sort(blocks.begin(), blocks.end(), [&](const TimeBlockRow& a, const TimeBlockRow& b) {
        return order == DateOrder::earlierFirst ? dateOf(a, field) < dateOf(b, field)
                                                : dateOf(b, field) < dateOf(a, field);
    });
}

CoveringBlock coveringBlock(const QList<TimeBlockRow>& blocks, const QDateTime& now)
{
    CoveringBlock covering;
    std::optional<TimeBlockRow>& chosen = covering.block;
    for (const TimeBlockRow& block : blocks) {
        if (!covers(block, now))
            continue;
        ++covering.count;
        const bool better = !chosen || block.updatedAt > chosen->updatedAt
            || (block.updatedAt == chosen->updatedAt && block.startDate < chosen->startDate);
        if (better)
            chosen = block;
    }
    return covering;
}
