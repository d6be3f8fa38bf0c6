#pragma once

#include "BlockLayout.h"
#include "GridBlock.h"

#include <QList>

#include <optional>

// The block the keyboard is on in the day and week grids, and where the
// arrows take it: up and down along the blocks in order of day, then down
// the day; left and right to the nearest day that way, onto its block
// closest in time. Periods are not walked. After a new layout the same block
// is found again by its item and day, else by the record behind it, so a
// block moved from the keyboard keeps the focus.
class BlockWalk
{
public:
    enum class Step { Up, Down, Left, Right };

    // The step an arrow key takes; none for any other key.
    static std::optional<Step> stepOf(int key);
    // Whether the key opens what the keyboard is on: Return, Enter or Space.
    static bool opens(int key);

    // The focused block's index in the blocks; -1 for none.
    int focused() const { return m_focused; }
    void focus(int index);
    // Whether any block can be walked to.
    bool isEmpty() const { return order().isEmpty(); }
    // Where the walk enters the grid: the first block inside `shown`, else the
    // first of all; none where there is no block.
    std::optional<int> entry(const QRectF& shown) const;
    // The block `step` leads to from the focused one (the first where none
    // is); the focused one itself where none lies that way; -1 without blocks.
    int stepped(Step step) const;
    // Where a move of the focused block by `step` puts its start: a quarter
    // hour earlier or later, a day back or on, read in `zone` so a day keeps
    // its time across a clock change. None without a focused block, and for a
    // habit's entry, which stands for every day of the habit.
    std::optional<QDateTime> movedStart(Step step, const QTimeZone& zone) const;
    // The grid was laid out again into `blocks`: finds the focused one among them.
    void laidOut(QList<GridBlock> blocks);

private:
    struct Remembered
    {
        BlockLayout::Key key;
        QDate day;
        QUuid record;
        std::optional<QUuid> step;
    };

    // The walkable blocks' indexes: by day, then down the day, then across it.
    QList<int> order() const;
    int acrossDays(const QList<int>& order, bool back) const;
    int find(const Remembered& was) const;
    void remember();

    QList<GridBlock> m_blocks;
    int m_focused = -1;
    std::optional<Remembered> m_remembered;
};
