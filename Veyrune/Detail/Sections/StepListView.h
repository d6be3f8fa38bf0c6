#pragma once

#include "StepRowDelegate.h"

#include "Veyrune/Theme/PaintedListView.h"

// The steps card's list over a StepListModel, each row drawn by
// StepRowDelegate.
//
// Besides the painted list's own keys, on the current row Space ticks the
// step, Return or F2 opens its due date, Delete asks to delete it.
//
// A row dragged by its title is moved where it is dropped, a line showing
// the place: the list asks for the move (moveRequested) and the state
// renumbers the steps. From the keyboard, Alt with Up or Down moves the
// current row one place, and the row stays current.
class StepListView : public PaintedListView
{
    Q_OBJECT

public:
    explicit StepListView(QWidget* parent = nullptr);

Q_SIGNALS:
    // Move the step at `from` so that it lands before the row `to` (the
    // row count: at the end).
    void moveRequested(int from, int to);

protected:
    int partForKey(const QKeyEvent& event) const override;
    void keyPressEvent(QKeyEvent* event) override;
    // A row pressed anywhere but on its buttons and check box is dragged.
    QMimeData* rowDragData(const QModelIndex& index) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The row a drop at `position` lands before.
    int dropRow(const QPoint& position) const;

    // Where a dragged row would land; -1 while nothing is dragged over the list.
    int m_dropRow = -1;
};
