#pragma once

#include "StepRowDelegate.h"

#include <QListView>
#include <QUuid>

// The steps card's list over a StepListModel, each row drawn by
// StepRowDelegate. It is as tall as its rows: the page around it scrolls, and
// follows the current row when the keyboard moves it.
//
// A click on a part of a row (pressed and released on the same part), or a
// key on the current row, asks for what that part does: Space ticks the
// step, Return or F2 opens its due date, Delete asks to delete it. A right
// click or the menu key asks for the row's menu. The current step stays
// current when the list is laid out anew.
//
// A row dragged by its title is moved where it is dropped, a line showing
// the place: the list asks for the move (moveRequested) and the state
// renumbers the steps. The keyboard moves steps through the row's menu.
class StepListView : public QListView
{
    Q_OBJECT

public:
    explicit StepListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where `part` of the row at `index` lies, in the viewport's coordinates.
    QRect partRect(const QModelIndex& index, StepRowDelegate::Part part) const;
    // Acts on `part` of the row as a click on it does (the accessibility bus's actions).
    void activatePart(const QModelIndex& index, StepRowDelegate::Part part);

Q_SIGNALS:
    // `area`: the part's place in the viewport, to open things beside it.
    void partActivated(const QModelIndex& index, StepRowDelegate::Part part, const QRect& area);
    void menuRequested(const QModelIndex& index, const QPoint& globalPosition);
    // Move the step at `from` so that it lands before the row `to` (the
    // row count: at the end).
    void moveRequested(int from, int to);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    StepRowDelegate::Part partAt(const QPoint& position, const QModelIndex& index) const;
    void hover(const QModelIndex& index, StepRowDelegate::Part part);
    // The row a drop at `position` lands before.
    int dropRow(const QPoint& position) const;
    void startRowDrag(const QModelIndex& index);

    StepRowDelegate* m_delegate;
    QPersistentModelIndex m_pressedRow;
    StepRowDelegate::Part m_pressedPart = StepRowDelegate::Part::none;
    QUuid m_currentStep;
    QPoint m_pressPosition;
    // Where a dragged row would land; -1 while nothing is dragged over the list.
    int m_dropRow = -1;
};
