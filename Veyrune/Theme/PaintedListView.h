#pragma once

#include "PaintedRowDelegate.h"

#include <QListView>
#include <QPixmap>

#include <array>
#include <type_traits>

class QMimeData;

// A list whose rows one PaintedRowDelegate draws, for cards that show many
// rows of the same shape (an item's steps, its attendees). It is as tall as
// its rows: the page around it scrolls, and follows the current row when the
// keyboard moves it. Rows may differ in height (a wrapped note); the list
// then asks the delegate at the width it is given, once per row: a row is
// measured again only when it changed, its neighbours came or went, or the
// width or font did.
//
// A click on a part of a row (pressed and released on the same part) asks
// for what that part does (partActivated). The keyboard reaches every part:
// Left and Right step through the current row's buttons, Space or Return
// presses the one stepped on, and a subclass may give keys of its own to
// parts (partForKey). A right click or the menu key asks for the row's menu.
// The current row stays current when the model is reset, found again by
// the id role. A row pressed outside its parts and moved is dragged, when
// the subclass gives it something to carry (rowDragData).
//
// The rows and their parts are on the accessibility bus (PaintedListAccessible).
class PaintedListView : public QListView, public PaintedMarks
{
    Q_OBJECT

public:
    // The view keeps `delegate` (it becomes the delegate's parent).
    explicit PaintedListView(PaintedRowDelegate* delegate, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // The role whose value names a row across resets (an id); 0: none.
    void setIdRole(int role) { m_idRole = role; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    PaintedRowDelegate& rowDelegate() const { return *m_delegate; }
    // The parts of the row at `index` where the view shows them, in the viewport's coordinates.
    QList<PaintedRowDelegate::Part> partsOf(const QModelIndex& index) const;
    QRect partRect(const QModelIndex& index, int part) const;
    // The row's text parts and the delegate's marks, in the viewport's coordinates.
    QList<PaintedMark> marksOf(const QModelIndex& index) const;
    QList<PaintedMark> paintedMarks() const override
    {
        return ofRows(*this, [this](const QModelIndex& index) { return marksOf(index); });
    }
    // The same for a delegate's own enumeration of its parts.
    template <typename Parts>
    requires std::is_enum_v<Parts> QRect partRect(const QModelIndex& index, Parts part)
    const { return partRect(index, int(part)); }
    // Acts on `part` of the row as a click on it does; a part the row does not show does nothing.
    void activatePart(const QModelIndex& index, int part);
    // The current row's part the keyboard stands on, or NoPart.
    int focusedPart() const;
    void setFocusedPart(int part);

Q_SIGNALS:
    // `area`: the part's place in the viewport, to open things beside it.
    void partActivated(const QModelIndex& index, int part, const QRect& area);
    void menuRequested(const QModelIndex& index, const QPoint& globalPosition);

protected:
    // The part a key presses on the current row, or NoPart for the list's own keys.
    virtual int partForKey(const QKeyEvent& event) const;
    // How many rows stand side by side at this width (a grid's columns); a
    // line of them is as tall as its tallest.
    virtual int columnsAt(int width) const;
    // Whether the key presses what it stands on: Return, Enter, Space or Select.
    static bool pressesRow(const QKeyEvent& event);

    int partAt(const QPoint& position, const QModelIndex& index) const;
    const QPersistentModelIndex& pressedRow() const { return m_pressedRow; }
    int pressedPart() const { return m_pressedPart; }
    QPoint pressPosition() const { return m_pressPosition; }
    // What a row pressed outside its parts and moved the drag distance
    // carries; nullptr: the list's rows are not dragged.
    virtual QMimeData* rowDragData(const QModelIndex& index) const;
    virtual Qt::DropActions rowDragActions() const { return Qt::MoveAction; }
    // What the pointer shows while the row is dragged.
    virtual QPixmap rowDragPicture(const QModelIndex& index) const { return rowPicture(index, 0.85); }
    // The row as the list draws it, on a clear ground.
    QPixmap rowPicture(const QModelIndex& index, qreal opacity) const;

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The option the delegate draws the row at `index` with, at its place.
    QStyleOptionViewItem optionOf(const QModelIndex& index) const;
    int rowsHeight(int width) const;
    // Forgets every row's height (a reset, a new font).
    void allRowsChanged();
    // The rows from `first` to `last` changed, came or went. Their
    // neighbours are measured again too: a row may be drawn apart from the
    // next one, and the last row not.
    void rowsChanged(int first, int last);
    void rowsCame(const QModelIndex& parent, int first, int last);
    void rowsWent(const QModelIndex& parent, int first, int last);
    void dragRow(const QModelIndex& index, QMimeData* data);
    // Forgets the press, once a drag has taken it over.
    void clearPress();
    void hover(const QModelIndex& index, int part);
    bool stepFocus(int direction);

    PaintedRowDelegate* m_delegate;
    int m_idRole = 0;
    QPersistentModelIndex m_pressedRow;
    int m_pressedPart = PaintedRowDelegate::NoPart;
    QPoint m_pressPosition;
    QVariant m_currentId;
    int m_currentPart = PaintedRowDelegate::NoPart;
    // Each row's height at the last few widths, -1 where it is to be
    // measured: the layouts of a page ask for the rows' height many times
    // over, at the widths with and without their margins.
    struct Measured
    {
        int width = -1;
        QList<int> heights;
    };
    mutable std::array<Measured, 4> m_measured;
    mutable std::size_t m_nextMeasured = 0;
};
