#pragma once

#include <QStyledItemDelegate>

// Draws a row of the preferences window's tab list the way a desktop draws a
// sidebar row: the icon and title inset from the column's edges, and the
// current tab on a rounded plate of the highlight colour, so the list sits on
// the window's own background instead of being a plain white box.
class PreferencesTabDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int SideInset = 8; // between the column's edge and a row's plate
    static constexpr int RowHeight = 32;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the row drawn in `row` shows its plate, its symbol (`symbol`
    // large) and its title.
    static QRect plateRect(const QRect& row);
    static QRect symbolRect(const QRect& row, QSize symbol);
    static QRect titleRect(const QRect& row, QSize symbol);
};
