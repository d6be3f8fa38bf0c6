#pragma once

#include <QModelIndex>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>
#include <string>

class QAbstractItemView;
class QImage;
class QPainter;
class QAbstractScrollArea;
class QScrollBar;
class QWidget;

// A list of rows on an X display, looked at after each scroll a user makes:
// the place that scrolls (the list itself, or the page it stands in) must
// show what a full repaint of the same state shows, and each row the list
// shows must be drawn at the place its accessible row gives.
class ListOnScreen
{
public:
    // Draws one row alone on `painter`, in a rectangle of `size` at its
    // origin; false: the row is not drawn by the list's delegate (a widget
    // stands on it).
    using DrawRow = std::function<bool(QPainter& painter, QSize size, const QModelIndex& index)>;

    // Whether the list fills what its scrolling area shows, so some row
    // shows at every scroll, or shares it with other parts of a page.
    enum class Sight { filled, shared };

    // `scrolled` is the list itself or the page around it; `drawRow` by
    // default has the list's delegate draw the row as the list would.
    ListOnScreen(QAbstractItemView& list, QAbstractScrollArea& scrolled, Sight sight = Sight::filled,
        DrawRow drawRow = {});
    // The default drawing holds on to this one.
    Q_DISABLE_COPY_MOVE(ListOnScreen)

    // Waits, with a generous limit, until the window that holds the list is
    // on the screen and takes the keys (focus given to the list then holds,
    // and a page follows the row made current), and the list finds each row
    // it shows at the place it gives it: a window is mapped and activated
    // after it is shown, and a long list that measures its rows a batch at a
    // time draws none until it has measured them all. False if that never comes.
    bool waitUntilReady() const;

    // The gtest expectations of one look, named by the step that led to it.
    void expectDrawnAsRepainted(const std::string& step) const;

    QScrollBar& bar() const;
    // Where the scroll bar's thumb stands, in the bar's coordinates.
    QRect thumb() const;
    // The rows from the first that shows to the last, in the model's order.
    QModelIndexList rowsInSight() const;
    // A row's place in the scrolling area's viewport.
    QRect placeOf(const QModelIndex& index) const;

    // Drags the scroll bar's thumb along its track and lets it go, calling
    // `look` after each step (named by where the thumb stands) and once let
    // go; expects the list to have moved.
    void dragThumb(const std::function<void(const std::string& step)>& look) const;

    // The keys a user walks a list with, each pressed `times` in a row.
    struct KeyPress
    {
        Qt::Key key;
        const char* name;
        int times;
    };
    static const std::array<KeyPress, 6> keyWalk;

private:
    bool rowsFoundWherePlaced() const;
    void expectRowsWhereDrawn(const QImage& screen) const;
    bool drawnByDelegate(QPainter& painter, QSize size, const QModelIndex& index) const;
    QImage drawnOn(QColor ground, QSize size, const QModelIndex& index) const;

    QAbstractItemView& m_list;
    QAbstractScrollArea& m_scrolled;
    Sight m_sight;
    DrawRow m_drawRow;
};
