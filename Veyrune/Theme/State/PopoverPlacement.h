#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a popover goes beside the control it points at, and where its arrow
// sits: below the control when it fits, above it when only that fits or the
// screen leaves more room there, kept on the screen. The arrow is on the
// edge facing the control and points at the control's centre; the popover
// shifts sideways as far as that needs, and where the screen's edge stops it
// the arrow stays clear of the rounded corners.
struct PopoverPlacement
{
    enum class Edge { Top, Bottom };
    // How the popover lines up with the control before the arrow has its say.
    enum class Alignment { Leading, Centred };

    static constexpr int ArrowWidth = 18;
    static constexpr int ArrowHeight = 9;
    static constexpr int CornerRadius = 10;
    // Between the control's edge and the arrow's tip.
    static constexpr int Gap = 2;
    // The least distance from the popover's side to the arrow's middle.
    static constexpr int ArrowInset = CornerRadius + ArrowWidth / 2;

    // A popover of `size` (arrow included) for `anchor`, inside `screen`
    // (global coordinates; an empty screen bounds nothing).
    static PopoverPlacement place(
        const QSize& size, const QRect& anchor, const QRect& screen, Alignment alignment);
    // The arrow's middle along an edge `width` long, aimed at `target`
    // (both from the popover's left side).
    static int arrowAt(int width, int target);

    QPoint topLeft;
    Edge edge = Edge::Top;
    // The arrow's middle, from the popover's left side.
    int arrowX = 0;

    bool operator==(const PopoverPlacement&) const = default;
};
