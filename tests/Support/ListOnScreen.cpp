#include "ListOnScreen.h"

#include "OnScreen.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCursor>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionSlider>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

ListOnScreen::ListOnScreen(
    QAbstractItemView& list, QAbstractScrollArea& scrolled, Sight sight, DrawRow drawRow)
    : m_list(list)
    , m_scrolled(scrolled)
    , m_sight(sight)
    , m_drawRow(
          drawRow ? std::move(drawRow) : [this](QPainter& painter, QSize size, const QModelIndex& index) {
              return drawnByDelegate(painter, size, index);
          })
{ }

QScrollBar& ListOnScreen::bar() const
{
    return *m_scrolled.verticalScrollBar();
}

void ListOnScreen::dragThumb(const std::function<void(const std::string& step)>& look) const
{
    QScrollBar& scrollBar = bar();
    const QPoint grip = thumb().center();
    QTest::mousePress(&scrollBar, Qt::LeftButton, {}, grip);
    const int track = scrollBar.height();
    QSet<int> values;
    for (const int to : { track / 3, 2 * track / 3, track - 2, track / 4, 1 }) {
        QTest::mouseMove(&scrollBar, QPoint(grip.x(), to));
        look("thumb at " + std::to_string(to));
        values.insert(scrollBar.value());
    }
    EXPECT_GE(values.size(), 4) << "the thumb did not move the list";
    QTest::mouseRelease(&scrollBar, Qt::LeftButton, {}, QPoint(grip.x(), track / 2));
    look("thumb let go");
}

QRect ListOnScreen::thumb() const
{
    QScrollBar& scrollBar = bar();
    QStyleOptionSlider option;
    option.initFrom(&scrollBar);
    option.orientation = Qt::Vertical;
    option.minimum = scrollBar.minimum();
    option.maximum = scrollBar.maximum();
    option.pageStep = scrollBar.pageStep();
    option.singleStep = scrollBar.singleStep();
    option.sliderPosition = scrollBar.sliderPosition();
    option.sliderValue = scrollBar.value();
    return scrollBar.style()->subControlRect(
        QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &scrollBar);
}

QRect ListOnScreen::placeOf(const QModelIndex& index) const
{
    const QRect rect = m_list.visualRect(index);
    return { m_list.viewport()->mapTo(m_scrolled.viewport(), rect.topLeft()), rect.size() };
}

// The rows stand in the model's order from top to bottom (a grid's a line
// at a time), so the first in sight is found by halving.
QModelIndexList ListOnScreen::rowsInSight() const
{
    const QAbstractItemModel& model = *m_list.model();
    const QModelIndex root = m_list.rootIndex();
    const int rows = model.rowCount(root);
    const QRect sight = m_scrolled.viewport()->rect();
    int first = 0;
    for (int last = rows; first < last;) {
        const int middle = (first + last) / 2;
        if (placeOf(model.index(middle, 0, root)).bottom() < sight.top())
            first = middle + 1;
        else
            last = middle;
    }
    QModelIndexList shown;
    for (int row = first; row < rows; ++row) {
        const QModelIndex index = model.index(row, 0, root);
        const QRect place = placeOf(index);
        if (place.top() > sight.bottom())
            break;
        if (place.intersects(sight))
            shown.append(index);
    }
    return shown;
}

bool ListOnScreen::waitUntilReady() const
{
    constexpr int Limit = 60000;
    QWidget& window = *m_list.window();
    return QTest::qWaitForWindowExposed(&window, Limit)
        && QTest::qWaitFor([&] { return window.isActiveWindow(); }, Limit)
        && QTest::qWaitFor([this] { return rowsFoundWherePlaced(); }, Limit);
}

// A list draws the rows it finds where it paints; one still laying its rows
// out gives them places before it finds them there.
bool ListOnScreen::rowsFoundWherePlaced() const
{
    const QModelIndexList rows = rowsInSight();
    if (rows.isEmpty())
        return m_sight == Sight::shared;
    const QRect sight = m_scrolled.viewport()->rect();
    return std::all_of(rows.begin(), rows.end(), [&](const QModelIndex& index) {
        const QRect shown = placeOf(index).intersected(sight);
        const QPoint middle = m_list.viewport()->mapFrom(m_scrolled.viewport(), shown.center());
        return m_list.indexAt(middle) == index;
    });
}

void ListOnScreen::expectDrawnAsRepainted(const std::string& step) const
{
    SCOPED_TRACE(step);
    QWidget& sight = *m_scrolled.viewport();
    const QImage shown = OnScreen::shown(sight);
    const QImage repainted = OnScreen::repainted(sight);
    const OnScreen::Difference difference = OnScreen::compare(shown, repainted);
    EXPECT_TRUE(difference.none())
        << "a repaint changed " << difference.share * 100 << "% of the pixels, within "
        << testing::PrintToString(difference.spread) << " (scrolled to " << bar().value() << " of "
        << bar().maximum() << "); both pictures are in "
        << OnScreen::keep(shown, repainted, QString::fromStdString(step).replace(' ', '-')).toStdString();
    expectRowsWhereDrawn(repainted);
}

// Each row shown is drawn at the place the accessibility bus gives it: the
// pixels it covers, drawn there alone, are the ones on the screen.
void ListOnScreen::expectRowsWhereDrawn(const QImage& screen) const
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&m_list);
    ASSERT_TRUE(face);
    const QRect sight = m_scrolled.viewport()->rect();
    const QModelIndexList rows = rowsInSight();
    if (m_sight == Sight::filled) {
        EXPECT_FALSE(rows.isEmpty()) << "no row shows";
    }
    for (const QModelIndex& index : rows) {
        QAccessibleInterface* row = face->child(index.row());
        ASSERT_TRUE(row);
        const QRect global = row->rect();
        const QRect place(m_scrolled.viewport()->mapFromGlobal(global.topLeft()), global.size());
        EXPECT_EQ(place, placeOf(index)) << "row " << index.row();
        // Drawn on black and on white, the pixels the row covers are the
        // same on both; on the screen they must be too.
        const QImage onBlack = drawnOn(Qt::black, place.size(), index);
        if (onBlack.isNull())
            continue;
        const QImage onWhite = drawnOn(Qt::white, place.size(), index);
        int covered = 0;
        int wrong = 0;
        for (int y = 0; y < onBlack.height(); ++y)
            for (int x = 0; x < onBlack.width(); ++x) {
                const QPoint at = place.topLeft() + QPoint(x, y);
                const QRgb drawn = onBlack.pixel(x, y);
                if (drawn != onWhite.pixel(x, y) || !sight.contains(at))
                    continue;
                ++covered;
                wrong += screen.pixel(at) != drawn;
            }
        EXPECT_EQ(wrong, 0) << "of " << covered << " pixels of \"" << index.data().toString().toStdString()
                            << "\" (row " << index.row() << ") at " << testing::PrintToString(place)
                            << "; the row on the screen and drawn alone are in "
                            << (wrong ? OnScreen::keep(
                                    screen.copy(place), onBlack, QStringLiteral("row-%1").arg(index.row()))
                                            .toStdString()
                                      : std::string());
    }
}

QImage ListOnScreen::drawnOn(QColor ground, QSize size, const QModelIndex& index) const
{
    // The screen's own format, so the row's edges blend as they do there.
    QImage alone(size, QImage::Format_RGB32);
    alone.fill(ground);
    QPainter painter(&alone);
    const bool drawn = m_drawRow(painter, size, index);
    painter.end();
    return drawn ? alone : QImage();
}

// The states the list draws a row in that the row's own delegate does not keep.
bool ListOnScreen::drawnByDelegate(QPainter& painter, QSize size, const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    option.initFrom(m_list.viewport());
    // At the row's own place: a grid's delegate tells its column by it.
    const QPoint origin = m_list.visualRect(index).topLeft();
    painter.translate(-origin);
    option.rect = QRect(origin, size);
    option.font = m_list.font();
    option.widget = &m_list;
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if ((m_list.hasFocus() || m_list.viewport()->hasFocus()) && index == m_list.currentIndex())
        option.state |= QStyle::State_HasFocus;
    if (m_list.selectionModel() && m_list.selectionModel()->isSelected(index))
        option.state |= QStyle::State_Selected;
    const QPoint pointer = m_list.viewport()->mapFromGlobal(QCursor::pos());
    if (m_list.viewport()->underMouse() && m_list.indexAt(pointer) == index)
        option.state |= QStyle::State_MouseOver;
    m_list.itemDelegateForIndex(index)->paint(&painter, option, index);
    return true;
}

const std::array<ListOnScreen::KeyPress, 6> ListOnScreen::keyWalk { { { Qt::Key_Down, "Down", 12 },
    { Qt::Key_PageDown, "Page Down", 3 }, { Qt::Key_End, "End", 1 }, { Qt::Key_PageUp, "Page Up", 2 },
    { Qt::Key_Up, "Up", 4 }, { Qt::Key_Home, "Home", 1 } } };
