#pragma once

#include "GridBlock.h"

#include "Veyrune/Calendar/CalendarViewMode.h"

#include <QList>

#include <optional>

// The block under the pointer in the day and week grids and the split button
// it shows in its bottom right corner, where the mode the blocks were laid
// out for splits its item. Periods and reminder markers show none. The
// button stays in the block's corner even where the block is smaller than it,
// and while the pointer is on it its block stays hovered.
class SplitHover
{
public:
    // The grid was laid out again into `blocks` for `mode`: none is hovered until the pointer moves.
    void laidOut(QList<GridBlock> blocks, CalendarViewMode mode);
    // The pointer moved to `point`, over the block at `block` (-1 for none):
    // whether the hovered block changed.
    bool moved(const QPointF& point, int block);
    // The pointer left the grid: whether a block was hovered.
    bool left();

    // The hovered block's index in the blocks; -1 for none.
    int hovered() const { return m_hovered; }
    std::optional<QRectF> button() const;
    bool isOnButton(const QPointF& point) const;
    // The button's corner radius and its glyph's inset: a week's is a size smaller.
    double padding() const { return m_mode == CalendarViewMode::day ? 4 : 3; }

private:
    bool hover(int block);

    QList<GridBlock> m_blocks;
    CalendarViewMode m_mode = CalendarViewMode::day;
    int m_hovered = -1;
};
