#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One scheduled block as the dropdown's rules read it.
struct TimeBlockRow
{
    QUuid id;
    QUuid entityId;
    QString entityType;
    QDateTime startDate;
    QDateTime endDate;
    QDateTime updatedAt;
};

enum class BlockDateField { startDate, updatedAt };
enum class DateOrder { earlierFirst, laterFirst };

// A stable sort by one date field: blocks with equal dates keep their order.
void sortTimeBlocks(QList<TimeBlockRow>& blocks, BlockDateField field, DateOrder order);

// The block covering `now` (both ends inclusive) that was updated last; among
// equal updates the earliest start, then the first given. `count` is how many cover it.
struct CoveringBlock
{
    std::optional<TimeBlockRow> block;
    qsizetype count = 0;
};
CoveringBlock coveringBlock(const QList<TimeBlockRow>& blocks, const QDateTime& now);
