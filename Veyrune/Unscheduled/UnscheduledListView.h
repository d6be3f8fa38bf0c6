#pragma once

#include "UnscheduledRowDelegate.h"

#include "Veyrune/Theme/PaintedListView.h"

#include <QPointer>

class QMenu;
class UnscheduledItem;
class UnscheduledListModel;

// The unscheduled panel's rows over an UnscheduledListModel, drawn by
// UnscheduledRowDelegate: only the rows in sight are painted, however many
// the list holds. A row's title opens its item; its chips open the menus of
// its length, time of day and split, under the chip, from a click or from
// the keyboard (Left and Right step to a chip, Space opens it; Return on the
// row opens the item). Dragging a row carries the calendar's payload with
// the chosen length and split.
class UnscheduledListView : public PaintedListView
{
    Q_OBJECT

public:
    UnscheduledListView(UnscheduledListModel& model, bool glass, QWidget* parent = nullptr);

    UnscheduledListModel& rows() const { return m_model; }
    UnscheduledRowDelegate& delegate() const { return static_cast<UnscheduledRowDelegate&>(rowDelegate()); }
    // The chip's menu of the row, open under its chip; it closes as any menu does.
    QMenu* openMenu(const QModelIndex& index, UnscheduledRowDelegate::Part chip);
    // The menu open now, if any.
    QMenu* shownMenu() const;

Q_SIGNALS:
    void opened(const UnscheduledItem& item);

protected:
    int partForKey(const QKeyEvent& event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A row pressed anywhere but on its title and chips is dragged.
    QMimeData* rowDragData(const QModelIndex& index) const override;
    Qt::DropActions rowDragActions() const override { return Qt::MoveAction | Qt::CopyAction; }
    QPixmap rowDragPicture(const QModelIndex& index) const override;

private:
    void activate(const QModelIndex& index, int part);
    void fillMenu(QMenu& menu, const QPersistentModelIndex& row, UnscheduledRowDelegate::Part chip);

    UnscheduledListModel& m_model;
    QPointer<QMenu> m_menu;
};
