#include "SidebarListView.h"

#include "SectionHeaderWithSort.h"

#include "Veyrune/MainWindow/Lists/GoalLists.h"
#include "Veyrune/MainWindow/Lists/SeriesRollOver.h"
#include "Veyrune/MainWindow/Sidebar/State/SelectedItemToolbarModel.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarActions.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/WidgetRowsAccessible.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// The toolbar's actions that act on the item alone, and so belong on its row too.
bool actsFromTheRow(ToolbarAction::Kind kind)
{
    using Kind = ToolbarAction::Kind;
    return kind == Kind::timer || kind == Kind::recordCompletion || kind == Kind::remove
        || kind == Kind::restore;
}

GoalSortMode boundMode(const SortBinding& binding, const SortModes& modes)
{
    switch (binding.target) {
    case SortBinding::Target::goals:
        return modes.goals;
    case SortBinding::Target::ownMode:
        return modes.ownMode(binding.kind);
    case SortBinding::Target::constantManual:
        break;
    }
    return GoalSortMode::manual;
}

} // namespace

SidebarListView::SidebarListView(SidebarListModel& model, MainWindowState& state, SidebarActions& actions,
    SelectedItemToolbarModel& toolbar, QWidget* parent)
    : QListView(parent)
    , m_model(model)
    , m_state(state)
    , m_actions(actions)
    , m_toolbar(toolbar)
    , m_delegate(new CardDelegate(this))
    , m_scrollRest(new QTimer(this))
{
    setObjectName(QStringLiteral("sidebarList"));
    setAccessibleName(QStringLiteral("Sidebar items"));
    // The section headers' filter and sort buttons are rows' widgets.
    WidgetRowsAccessible::expose(*this);
    setModel(&model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setMouseTracking(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);

    connect(this, &QListView::clicked, this, &SidebarListView::activate);
    connect(this, &QListView::activated, this, &SidebarListView::activate);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &SidebarListView::syncHeaders);
    connect(&model, &QAbstractItemModel::modelReset, this, &SidebarListView::syncHeaders);
    connect(&model, &SidebarListModel::headersChanged, this, &SidebarListView::syncHeaders);
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { m_completionAsked.clear(); });
    for (const auto rowsMoved : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(&model, rowsMoved, this, &SidebarListView::followRowCount);
    connect(&model, &QAbstractItemModel::modelReset, this, &SidebarListView::followRowCount);
    followRowCount();
    // Rows that come or go move every row after them: the heights are placed again when next asked.
    // A row that comes may be an item moved with its content changed, so its card is measured again.
    connect(&model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        forgetHeights(first, last);
        m_heightsStale = true;
    });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [this] { m_heightsStale = true; });
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        m_measured.clear();
        m_heightsStale = true;
    });
    connect(&model, &QAbstractItemModel::dataChanged, this, &SidebarListView::followDataChange);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_scrollRest, qOverload<>(&QTimer::start));
    // The past items shown while the list scrolls are completed together once it rests.
    m_scrollRest->setObjectName(QStringLiteral("scrollRest"));
    m_scrollRest->setSingleShot(true);
    m_scrollRest->setInterval(ScrollRestMs);
    connect(m_scrollRest, &QTimer::timeout, this, [this] {
        placeMeasured(measureShown(ScreensMeasured));
        if (!m_overdue.isEmpty())
            m_actions.completeIfOverdue(std::exchange(m_overdue, {}));
    });
    for (const auto rowsMoved : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(&model, rowsMoved, this, &SidebarListView::followSelection);
    connect(&model, &QAbstractItemModel::modelReset, this, &SidebarListView::followSelection);
    connect(&model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            if (roles.contains(SidebarListModel::SelectedRole))
                followSelection();
        });
    followSelection();
}

// The keyboard cursor stands on the selected row, however the selection came
// (a click, a new item, a request from elsewhere), so Tab into the list and
// Up or Down start from it. Moving it scrolls nothing: the list stays where
// the user left it.
void SidebarListView::followSelection()
{
    const int row = m_model.selectedRow();
    if (row < 0)
        return;
    const QModelIndex index = m_model.index(row);
    if (index != currentIndex()) {
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        setAutoScroll(scrolls);
    }
}

void SidebarListView::setLook(const CardLook& look)
{
    m_delegate->setLook(look);
    m_measured.clear();
    m_heightsStale = true;
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void SidebarListView::activate(const QModelIndex& index)
{
    const std::optional<CombinedItem> item = m_model.itemAt(index.row());
    if (!item)
        return;
    m_model.sectionOf(index.row()).tap.applyTo(m_state, item->kind(), item->id());
}

SectionHeaderWithSort* SidebarListView::header(const QString& sectionKey) const
{
    for (const int row : m_model.titleRows()) {
        if (m_model.rowType(row) == SidebarListModel::RowType::header
            && m_model.sectionOf(row).key == sectionKey)
            return qobject_cast<SectionHeaderWithSort*>(indexWidget(m_model.index(row)));
    }
    return nullptr;
}

void SidebarListView::syncHeaders()
{
    for (const int row : m_model.titleRows()) {
        if (m_model.rowType(row) != SidebarListModel::RowType::header)
            continue;
        const QModelIndex at = m_model.index(row);
        auto* header = qobject_cast<SectionHeaderWithSort*>(indexWidget(at));
        if (!header) {
            header = new SectionHeaderWithSort;
            connect(header, &SectionHeaderWithSort::filterButtonClicked, this,
                &SidebarListView::filterButtonClicked);
            connect(header, &SectionHeaderWithSort::sortModeChosen, this, [this, header](GoalSortMode mode) {
                const SortBinding binding = header->property("binding").value<SortBinding>();
                if (binding.target == SortBinding::Target::goals)
                    m_state.lists().setOwnSortMode(ItemKind::goal, mode);
                else if (binding.target == SortBinding::Target::ownMode)
                    m_state.lists().setOwnSortMode(binding.kind, mode);
            });
            setIndexWidget(at, header);
        }
        const SidebarSection& section = m_model.sectionOf(row);
        header->setProperty("binding", QVariant::fromValue(section.sort));
        header->setObjectName(QStringLiteral("header-") + section.key);
        header->setTitle(section.header);
        header->setSortMode(boundMode(section.sort, m_state.lists().sortModes()));
        header->setFiltersActive(m_state.lists().filter().isActive());
    }
}

QMenu* SidebarListView::contextMenuFor(int row)
{
    const std::optional<CombinedItem> item = m_model.itemAt(row);
    if (!item)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("rowMenu"));
    menu->setAccessibleName(item->sortTitle());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (m_model.sectionOf(row).rows == SidebarSection::Rows::completedGoals) {
        const QUuid id = item->id();
        connect(menu->addAction(QStringLiteral("Undo Completion")), &QAction::triggered, this,
            [this, id] { m_state.deletions().requestRestore(id); });
        return menu;
    }
    // The row's item becomes the selection, so the menu acts on it as the toolbar does.
    activate(m_model.index(row));
    for (const ToolbarAction& action : m_toolbar.content().actions) {
        if (!actsFromTheRow(action.kind))
            continue;
        const QIcon icon = action.tint.isEmpty()
            ? Symbols::icon(action.symbol, palette())
            : Symbols::tinted(action.symbol, ColorNames::colorFromName(action.tint));
        QAction* entry = menu->addAction(icon, action.help.isEmpty() ? action.title : action.help);
        connect(entry, &QAction::triggered, this, [this, kind = action.kind] { m_toolbar.trigger(kind); });
    }
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

void SidebarListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (QMenu* menu = contextMenuFor(indexAt(event->pos()).row()))
        menu->popup(event->globalPos());
}

bool SidebarListView::moveWithinSection(int from, int before)
{
    const std::optional<CombinedItem> moved = m_model.itemAt(from);
    if (!moved || !m_model.sectionOf(from).reorderable)
        return false;
    const SidebarSection& section = m_model.sectionOf(from);
    // Dropped on the row after the group's last, or past the end: the group's end.
    qsizetype to = section.items.size();
    if (const std::optional<CombinedItem> target = m_model.itemAt(before)) {
        if (m_model.sectionOf(before).key != section.key)
            return false;
        to = m_model.positionInSection(before);
    } else if (before < m_model.rowCount()) {
        return false;
    }
    QList<LocalGoal*> goals;
    for (const CombinedItem& item : section.items)
        goals.append(item.as<LocalGoal>());
    m_actions.moveGoalsWithinDueDateGroup(goals, { m_model.positionInSection(from) }, to);
    return true;
}

void SidebarListView::dropEvent(QDropEvent* event)
{
    const QModelIndex target = indexAt(event->position().toPoint());
    int before = target.isValid() ? target.row() : m_model.rowCount();
    if (target.isValid() && dropIndicatorPosition() == QAbstractItemView::BelowItem)
        ++before;
    if (event->source() == this && moveWithinSection(currentIndex().row(), before)) {
        // The store now holds the order; the list follows it. Nothing is
        // removed on the dragging side.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
}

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
// scroll uncovered is painted would leave the rest drawn at the old places.
void SidebarListView::paintEvent(QPaintEvent* event)
{
    executeDelayedItemsLayout();
    QPainter painter(viewport());
    paintRows(painter, event->rect());
    paintDropIndicator(painter);
    painter.end();
    completeShownPastItems();
}

void SidebarListView::paintRows(QPainter& painter, const QRect& area)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State plain = option.state & ~QStyle::State_HasFocus;
    const QModelIndex current = currentIndex();
    const bool focused = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const RowHeights& placed = heights();
    for (int row = placed.rowAt(area.top() + verticalOffset()); row >= 0 && row < placed.count(); ++row) {
        const QModelIndex index = m_model.index(row);
        option.rect = visualRect(index);
        if (option.rect.top() > area.bottom())
            break;
        option.state = plain;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focused && index == current)
            option.state |= QStyle::State_HasFocus;
        m_delegate->paint(&painter, option, index);
    }
}

void SidebarListView::paintDropIndicator(QPainter& painter)
{
    if (state() != DraggingState || !showDropIndicator())
        return;
    QStyleOption option;
    option.initFrom(this);
    option.rect = visualRect(indexAt(m_dropAt));
    switch (dropIndicatorPosition()) {
    case AboveItem:
        option.rect.setHeight(0);
        break;
    case BelowItem:
        option.rect = QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 0);
        break;
    case OnItem:
        break;
    case OnViewport:
        return;
    }
    style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, this);
}

void SidebarListView::dragMoveEvent(QDragMoveEvent* event)
{
    QListView::dragMoveEvent(event);
    m_dropAt = event->position().toPoint();
}

void SidebarListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    QListView::dragLeaveEvent(event);
    m_dropAt = {};
}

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

void SidebarListView::completeShownPastItems()
{
    const QDateTime now = Clock::now();
    const QRect visible = viewport()->rect();
    for (QModelIndex index = indexAt(visible.topLeft()); index.isValid();
         index = m_model.index(index.row() + 1)) {
        if (visualRect(index).top() > visible.bottom())
            break;
        const std::optional<CombinedItem> item = m_model.itemAt(index.row());
        if (!item || m_completionAsked.contains(item->id()))
            continue;
        const bool overdue = visitFamily(item->kind(), [&](auto family) {
            using Family = decltype(family);
            if constexpr (Family::dated)
                return SeriesRollOver::isOverdue(*item->as<typename Family::Item>(), now);
            else
                return false;
        });
        if (overdue) {
            m_completionAsked.insert(item->id());
            m_overdue.append({ item->kind(), item->id() });
        }
    }
    if (!m_overdue.isEmpty() && !m_scrollRest->isActive())
        m_scrollRest->start();
}
