#pragma once

#include "Veyrune/Theme/PaintedRowDelegate.h"

// Draws a row of a StepListModel as the steps card shows a step: its tick box
// and title, the due text in its colour, then the due-date and delete
// buttons; and answers where those parts lie, for the view that handles the
// clicks and keys on them.
class StepRowDelegate : public PaintedRowDelegate
{
    Q_OBJECT

public:
    // The parts of a row a click acts on: the tick box with the title beside
    // it ticks the step, the two buttons open its due date or delete it (a
    // deleted step's restores it). The title is read, not pressed (none).
    enum class Part { none = NoPart, tick, dueDate, remove };

    explicit StepRowDelegate(QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QList<PaintedRowDelegate::Part> parts(
        const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString rowDescription(const QModelIndex& index) const override;
    int rowAction(const QModelIndex& index) const override;
    // The tick box, the due date's words and the buttons' symbols.
    QList<PaintedMark> marks(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // What a button is called (its tooltip and the name it is announced by).
    static QString nameOf(Part part);
};
