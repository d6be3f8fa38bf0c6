#pragma once

#include "Veyrune/Theme/PaintedRowDelegate.h"

class QStyleOptionToolButton;

// The painter of the feature board's cards (FeatureRequestListModel rows):
// the title with its fold, the vote button with the count, and, opened,
// the description, the status badge and, for an administrator in admin
// mode, "Change Status" and "Delete". The title is drawn as the desktop's
// style draws a tool button; the vote and the administrator's buttons are
// tinted patches of their colour. A card stands apart from the next by a gap.
class FeatureRequestDelegate : public PaintedRowDelegate
{
    Q_OBJECT

public:
    enum class Part { none = NoPart, expand, vote, changeStatus, remove };

    static constexpr int Gap = 8;

    using PaintedRowDelegate::PaintedRowDelegate;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<PaintedRowDelegate::Part> parts(
        const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString rowDescription(const QModelIndex& index) const override;
    int rowAction(const QModelIndex& index) const override;

    // The words of the administrator's buttons, their shortcut letters marked.
    static QString changeStatusText();
    static QString deleteText();

private:
    struct Geometry;
    Geometry geometryOf(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    QStyleOptionToolButton titleButton(
        const QStyleOptionViewItem& option, const QModelIndex& index, const QRect& rect) const;
};
