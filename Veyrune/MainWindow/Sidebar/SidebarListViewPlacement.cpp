// How SidebarListView places its rows: their heights measured from their cards as they come on
// screen (a plain card's height until then), the scroll range and the geometry Qt's item views ask
// for, all from those heights rather than from a layout of every row.
#include "SidebarListView.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

// A list past the rows measured whole always overflows its screen: its scroll bar is there before the
// first layout, which so lays the rows out once at the width they keep.
void SidebarListView::followRowCount()
{
    const Qt::ScrollBarPolicy policy
        = m_model.rowCount() > MeasuredWhole ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
}

void SidebarListView::doItemsLayout()
{
    rebuildHeights();
    measureShown(ScreensMeasured);
    // The rows are placed here, not by the list's own layout, which would ask every row its height.
    QAbstractItemView::doItemsLayout();
}

// Rows scrolled into view were placed at a plain card's height: they are
// measured before the pixels shown move, and the screen below them once the
// list rests, so a frame of a scroll works out only the cards it shows. The
// stock list would move nothing: its own layout, which it scrolls by, is
// never made. Moving what is shown (the rows' widgets with it) paints only
// the strip uncovered, which holds only while the rows shown keep their
// places; once one of them took its card's height, the list is drawn anew.
void SidebarListView::scrollContentsBy(int dx, int dy)
{
    if (!placeMeasured(measureShown(1)))
        viewport()->scroll(dx, dy);
}

// The rows above the first one measured kept their heights, so the top row
// stays where it is; a list scrolled to its end stays at its end. Whether
// rows on screen moved, and so were drawn anew.
bool SidebarListView::placeMeasured(int changed)
{
    if (changed < 0)
        return false;
    QScrollBar& bar = *verticalScrollBar();
    const bool atEnd = bar.value() > 0 && bar.value() == bar.maximum();
    updateGeometries();
    if (atEnd)
        bar.setValue(bar.maximum());
    if (visualRect(m_model.index(changed)).top() >= viewport()->height())
        return false;
    viewport()->update();
    return true;
}

// Painting changes nothing: a row's height found while only the strip a

void SidebarListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != &m_model || index.row() >= heights().count())
        return;
    // The row lands where it is asked to at its drawn height, among drawn rows a screen up and down.
    const int above = measure(index.row(), -1, viewport()->height());
    const int below = measure(index.row(), 1, 2 * viewport()->height());
    placeMeasured(above >= 0 && below >= 0 ? std::min(above, below) : std::max(above, below));
    const QRect rect = visualRect(index);
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    QScrollBar& bar = *verticalScrollBar();
    int value = bar.value();
    if (hint == PositionAtTop || (hint == EnsureVisible && rect.top() < area.top()))
        value += rect.top();
    else if (hint == PositionAtBottom || hint == EnsureVisible)
        value += std::min(rect.top(), rect.bottom() - area.height() + 1);
    else if (hint == PositionAtCenter)
        value += rect.top() - (area.height() - rect.height()) / 2;
    bar.setValue(value);
}

QRect SidebarListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != &m_model)
        return {};
    const RowHeights& placed = heights();
    if (index.row() >= placed.count())
        return {};
    return { 0, placed.top(index.row()) - verticalOffset(), rowWidth(), placed.height(index.row()) };
}

QModelIndex SidebarListView::indexAt(const QPoint& point) const
{
    if (point.x() < 0 || point.x() >= rowWidth())
        return {};
    const int row = heights().rowAt(point.y() + verticalOffset());
    return row < 0 ? QModelIndex() : m_model.index(row);
}

int SidebarListView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

void SidebarListView::setTrailingSpace(int pixels)
{
    m_trailingSpace = pixels;
    updateGeometries();
}

void SidebarListView::updateGeometries()
{
    const RowHeights& placed = heights();
    QScrollBar& bar = *verticalScrollBar();
    // A wheel's line is the first row's height, as the list steps by its first row.
    bar.setSingleStep(placed.count() ? std::max(1, placed.height(0)) : 1);
    bar.setPageStep(viewport()->height());
    bar.setRange(0, std::max(0, placed.total() + m_trailingSpace - viewport()->height()));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

QModelIndex SidebarListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const RowHeights& placed = heights();
    if (!current.isValid() || !placed.count())
        return QListView::moveCursor(action, modifiers);
    switch (action) {
    case MoveUp:
    case MoveDown:
    case MovePrevious:
    case MoveNext:
        return QListView::moveCursor(action, modifiers);
    case MoveLeft:
    case MoveRight:
        return current;
    case MoveHome:
        return m_model.index(0);
    case MoveEnd:
        return m_model.index(placed.count() - 1);
    case MovePageUp:
    case MovePageDown:
        break;
    }
    // A screen up or down from the current row, held inside the list.
    const int page = viewport()->height() - 1;
    const int from = placed.top(current.row());
    const int to = action == MovePageUp ? from - page : from + placed.height(current.row()) - 1 + page;
    return m_model.index(placed.rowAt(std::clamp(to, 0, placed.total() - 1)));
}

void SidebarListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const RowHeights& placed = heights();
    const QRect area = rect.normalized();
    QItemSelection selection;
    if (placed.count() && area.bottom() + verticalOffset() >= 0
        && area.top() + verticalOffset() < placed.total()) {
        const int first = std::max(0, placed.rowAt(std::max(0, area.top() + verticalOffset())));
        const int last = placed.rowAt(std::min(placed.total() - 1, area.bottom() + verticalOffset()));
        selection.select(m_model.index(first), m_model.index(last));
    }
    selectionModel()->select(selection, command);
}

QRegion SidebarListView::visualRegionForSelection(const QItemSelection& selection) const
{
    const RowHeights& placed = heights();
    const int firstShown = std::max(0, placed.rowAt(verticalOffset()));
    const int lastShown = placed.rowAt(verticalOffset() + viewport()->height());
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const int last = lastShown < 0 ? range.bottom() : std::min(range.bottom(), lastShown);
        for (int row = std::max(range.top(), firstShown); row <= last; ++row)
            region += visualRect(m_model.index(row));
    }
    return region;
}

int SidebarListView::measureShown(int screens)
{
    const RowHeights& placed = heights();
    // An offset kept from a longer list (scrolled to its end, then another view chosen) lies
    // past this one's end, where the scroll bar is about to bring it: what will show is the
    // list's last screen, not every row from the first up to that offset.
    const int offset = std::min(verticalOffset(), std::max(0, placed.total() - viewport()->height()));
    const int top = std::max(placed.rowAt(offset), 0);
    // The top row may be cut off: its part above the screen is measured too.
    const int hidden = std::max(0, offset - m_heights.top(top));
    return measure(top, 1, hidden + screens * viewport()->height());
}

// Measures the rows from `from` on, one way (1 down, -1 up), until they reach
// `reach` pixels; the first row (in list order) whose height changed, or -1.
int SidebarListView::measure(int from, int step, int reach)
{
    heights();
    int changed = -1;
    for (int row = from, height = 0; row >= 0 && row < m_heights.count() && height < reach; row += step) {
        const int measured = measuredHeight(row);
        if (measured != m_heights.height(row)) {
            m_heights.setHeight(row, measured);
            changed = changed < 0 ? row : std::min(changed, row);
        }
        height += measured;
    }
    return changed;
}

int SidebarListView::measuredHeight(int row) const
{
    if (m_measuredWidth != rowWidth()) {
        m_measured.clear();
        m_measuredWidth = rowWidth();
    }
    const SidebarListModel::RowKey& key = m_model.rowKey(row);
    if (const auto found = m_measured.constFind(key); found != m_measured.cend())
        return *found;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect(0, 0, rowWidth(), 0);
    const int height = m_delegate->sizeHint(option, m_model.index(row)).height();
    m_measured.insert(key, height);
    return height;
}

const RowHeights& SidebarListView::heights() const
{
    if (m_heightsStale || m_heightsWidth != rowWidth() || m_heights.count() != m_model.rowCount())
        rebuildHeights();
    return m_heights;
}

// Items keep the height they were measured at, or a plain card's; the other
// rows' heights take no card to work out. A short list is measured whole: its
// scroll bar is right from the start. A long one asks only its title rows and
// the items it measured, so a list read a window at a time is placed without
// a look at its rows.
void SidebarListView::rebuildHeights() const
{
    const int rows = m_model.rowCount();
    if (m_measuredWidth != rowWidth()) {
        m_measured.clear();
        m_measuredWidth = rowWidth();
    }
    if (rows <= MeasuredWhole) {
        std::vector<int> heights;
        heights.reserve(std::size_t(rows));
        for (int row = 0; row < rows; ++row)
            heights.push_back(measuredHeight(row));
        m_heights.reset(heights);
    } else {
        m_heights.reset(rows, m_delegate->estimatedHeight(rowWidth()));
        // A row past those named was never drawn, so never measured.
        if (!m_measured.isEmpty()) {
            const int named = m_model.namedRows();
            for (int row = 0; row < named; ++row) {
                if (m_model.rowType(row) != SidebarListModel::RowType::item)
                    continue;
                if (const auto found = m_measured.constFind(m_model.rowKey(row)); found != m_measured.cend())
                    m_heights.setHeight(row, *found);
            }
        }
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = QRect(0, 0, rowWidth(), 0);
        for (const int row : m_model.titleRows())
            m_heights.setHeight(row, m_delegate->sizeHint(option, m_model.index(row)).height());
    }
    m_heightsStale = false;
    m_heightsWidth = rowWidth();
}

void SidebarListView::forgetHeights(int first, int last)
{
    if (m_measured.isEmpty())
        return;
    for (int row = first; row <= last; ++row)
        m_measured.remove(m_model.rowKey(row));
}

// A changed item's card may take another height: a row measured before is
// measured again at once, so the rows after it move with it; one never shown
// keeps its plain card's height. A change of the selection alone moves nothing.
void SidebarListView::followDataChange(
    const QModelIndex& first, const QModelIndex& last, const QList<int>& roles)
{
    if (roles == QList<int> { SidebarListModel::SelectedRole })
        return;
    if (last.row() - first.row() >= MeasuredWhole) {
        m_measured.clear();
        m_heightsStale = true;
        scheduleDelayedItemsLayout();
        return;
    }
    const bool placed = !m_heightsStale && m_heights.count() == m_model.rowCount();
    int moved = -1;
    for (int row = first.row(); row <= last.row(); ++row) {
        const bool shown = m_measured.remove(m_model.rowKey(row)) || m_model.rowCount() <= MeasuredWhole;
        if (placed && shown) {
            const int height = measuredHeight(row);
            if (moved < 0 && height != m_heights.height(row))
                moved = row;
            m_heights.setHeight(row, height);
        }
    }
    placeMeasured(moved);
}

// Card heights follow the width: a new width measures the rows again when they are next placed. The
// rows a taller list brings on screen are measured before they are drawn.
void SidebarListView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    placeMeasured(measureShown(1));
}
