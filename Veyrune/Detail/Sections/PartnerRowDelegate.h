#pragma once

#include "Veyrune/Theme/PaintedRowDelegate.h"

#include <QColor>

// Draws a row of a PartnerListModel: the person's picture, their name with
// their role and status under it, and at the end the Nudge button and, where
// the user may, the red button that removes them (or leaves the item).
class PartnerRowDelegate : public PaintedRowDelegate
{
    Q_OBJECT

public:
    enum class Part { none = NoPart, nudge, remove };

    using PaintedRowDelegate::PaintedRowDelegate;

    // The Nudge button's words in `color` (the theme's tint); none: the button's own.
    void setNudgeText(const QColor& color) { m_nudgeText = color; }

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QList<PaintedRowDelegate::Part> parts(
        const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString rowDescription(const QModelIndex& index) const override;
    // The picture's stand-in and the buttons' words.
    QList<PaintedMark> marks(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct Geometry;
    Geometry geometryOf(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QColor m_nudgeText;
    // The Nudge button's size, measured once per font.
    mutable QFont m_nudgeFont;
    mutable QSize m_nudgeSize;
};
