#include "SplitHover.h"

#include "CalendarItemActions.h"

void SplitHover::laidOut(QList<GridBlock> blocks, CalendarViewMode mode)
{
    m_blocks = std::move(blocks);
    m_mode = mode;
    m_hovered = -1;
}

bool SplitHover::moved(const QPointF& point, int block)
{
    // A split button standing past a short block's edge keeps its block hovered.
    if (isOnButton(point))
        return false;
    return hover(block);
}

bool SplitHover::left()
{
    return hover(-1);
}

std::optional<QRectF> SplitHover::button() const
{
    if (m_hovered < 0 || m_hovered >= m_blocks.size())
        return std::nullopt;
    const GridBlock& block = m_blocks[m_hovered];
    if (block.item.isPeriod() || block.item.itemCase() == CalendarEventItem::Case::reminder
        || !CalendarItemActions::actionsFor(block.item, m_mode).contains(CalendarItemActions::Action::split))
        return std::nullopt;
    // A week's button is a size smaller, as its block's words are.
    const double pad = padding();
    const double glyph = m_mode == CalendarViewMode::day ? 10 : 9;
    const double side = glyph + 2 * pad;
    return QRectF(block.rect.right() - pad - side, block.rect.bottom() - pad - side, side, side);
}

bool SplitHover::isOnButton(const QPointF& point) const
{
    const std::optional<QRectF> shown = button();
    return shown && shown->contains(point);
}

bool SplitHover::hover(int block)
{
    if (block == m_hovered)
        return false;
    m_hovered = block;
    return true;
}
