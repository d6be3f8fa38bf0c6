#pragma once

#include <optional>

// One swatch dragged at a time, and where it may land: on another swatch of
// its own list only. A drop elsewhere, on itself, or after the drag ended
// moves nothing, and ending the drag (dropped or cancelled) forgets it.
class SwatchDrag
{
public:
    // The glow colours, or a panel's background colours (its index).
    static constexpr int GlowList = -1;

    struct Move
    {
        int from;
        int to;
    };

    void begin(int list, int index) { m_dragged = Dragged { list, index }; }
    void end() { m_dragged.reset(); }
    bool isActive() const { return m_dragged.has_value(); }
    bool isDragged(int list, int index) const
    {
        return m_dragged && m_dragged->list == list && m_dragged->index == index;
    }
    // Whether a drop on that swatch would move something.
    bool accepts(int list, int index) const
    {
        return m_dragged && m_dragged->list == list && m_dragged->index != index;
    }
    // The move a drop on that swatch makes; the drag ends either way.
    std::optional<Move> drop(int list, int index)
    {
        std::optional<Move> move;
        if (accepts(list, index))
            move = Move { m_dragged->index, index };
        end();
        return move;
    }

private:
    struct Dragged
    {
        int list;
        int index;
    };
    std::optional<Dragged> m_dragged;
};

namespace SwatchMoves {

// Takes the entry out at `from` and puts it in at `to` of the shortened
// list: A on C in A, B, C, D gives B, C, A, D. Indices outside the list move nothing.
template <typename List>
bool move(List& list, int from, int to)
{
    if (from < 0 || from >= list.size() || to < 0 || to >= list.size() || from == to)
        return false;
    auto entry = list.takeAt(from);
    list.insert(to, entry);
    return true;
}

} // namespace SwatchMoves
