#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

// Draws a row of a StepListModel as the steps card shows a step: its tick box
// and title, the due text in its colour, then the due-date and delete
// buttons; and answers where those parts lie, for the view that handles the
// clicks and keys on them. One painter for every row, however long the list.
class StepRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The parts of a row a click acts on: the tick box with the title beside
    // it ticks the step, the two buttons open its due date or delete it.
    enum class Part { none, tick, dueDate, remove };

    explicit StepRowDelegate(QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The view ticks the step from its own click and key handling; the
    // delegate's stock check box handling would tick it a second time.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Where `part` of the row drawn in option.rect lies; partAt() the reverse.
    QRect partRect(const QStyleOptionViewItem& option, const QModelIndex& index, Part part) const;
    Part partAt(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& at) const;
    // The button under the pointer, drawn raised; false when it was so already.
    bool setHovered(const QModelIndex& index, Part part);
    // What a button is called (its tooltip and the name it is announced by).
    static QString nameOf(Part part);

private:
    QPersistentModelIndex m_hoveredRow;
    Part m_hoveredPart = Part::none;
};
