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
