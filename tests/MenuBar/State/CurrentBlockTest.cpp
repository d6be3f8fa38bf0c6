#include "Veyrune/MenuBar/State/TimeBlockRow.h"

#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime at(int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 6, 10), QTime(hour, minute), berlin);
}

TimeBlockRow block(const char* type, QDateTime start, QDateTime end, QDateTime updated)
{
    return { QUuid::createUuid(), QUuid::createUuid(), QString::fromLatin1(type), start, end, updated };
}

TEST(CurrentBlockTest, PicksTheLatestUpdatedCoveringBlockThenTheEarliestStart)
{
    const QDateTime now = at(10);
    struct Case
    {
        const char* name;
        QList<TimeBlockRow> blocks;
        int chosen; // index into blocks, -1 for none
    };
    const Case cases[] = {
        { "no blocks", {}, -1 },
        { "starts exactly now", { block("goal", at(10), at(11), at(8)) }, 0 },
        { "ends exactly now", { block("goal", at(9), at(10), at(8)) }, 0 },
        { "one minute apart",
            { block("goal", at(10, 1), at(11), at(8)), block("goal", at(9), at(9, 59), at(8)) }, -1 },
        { "end before start covers nothing", { block("goal", at(11), at(9), at(8)) }, -1 },
        { "the later update wins",
            { block("goal", at(9), at(11), at(7)), block("task", at(9, 30), at(11), at(8)) }, 1 },
        { "equal updates: the earliest start",
            { block("task", at(9, 30), at(11), at(8)), block("goal", at(9), at(11), at(8)) }, 1 },
        { "equal in both: the first given",
            { block("task", at(9), at(11), at(8)), block("goal", at(9), at(11), at(8)) }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chosen = coveringBlock(c.blocks, now).block;
        ASSERT_EQ(chosen.has_value(), c.chosen >= 0);
        if (chosen) {
            EXPECT_EQ(chosen->id, c.blocks[c.chosen].id);
        }
    }
}

TEST(CurrentBlockTest, SortIsStableInBothOrders)
{
    const auto a = block("a", at(9), at(10), at(8));
    const auto b = block("b", at(8), at(10), at(8));
    const auto c = block("c", at(9), at(10), at(9));
    QList<TimeBlockRow> blocks { a, b, c };
    sortTimeBlocks(blocks, BlockDateField::startDate, DateOrder::earlierFirst);
    EXPECT_EQ((QStringList { blocks[0].entityType, blocks[1].entityType, blocks[2].entityType }),
        (QStringList { "b", "a", "c" }));
    sortTimeBlocks(blocks, BlockDateField::updatedAt, DateOrder::laterFirst);
    EXPECT_EQ((QStringList { blocks[0].entityType, blocks[1].entityType, blocks[2].entityType }),
        (QStringList { "c", "b", "a" }));
}

} // namespace
