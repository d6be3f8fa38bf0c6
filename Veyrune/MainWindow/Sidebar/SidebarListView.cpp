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
#include <QResizeEvent>
#include <QScrollBar>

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
    // Rows not yet shown take no card to measure, so the whole list is laid out at once. A short list
    // is measured whole: its scroll bar is right from the start.
    m_delegate->setMeasured([this](const QModelIndex& index) {
        return m_model.rowCount() <= MeasuredWhole || m_measured.contains(m_model.rowKey(index.row()));
    });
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
    for (int row = 0; row < m_model.rowCount(); ++row) {
        const QModelIndex index = m_model.index(row);
        if (!index.data(SidebarListModel::SelectedRole).toBool())
            continue;
        if (index != currentIndex()) {
            const bool scrolls = hasAutoScroll();
            setAutoScroll(false);
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            setAutoScroll(scrolls);
        }
        return;
    }
}

void SidebarListView::setLook(const CardLook& look)
{
    m_delegate->setLook(look);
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
    for (int row = 0; row < m_model.rowCount(); ++row) {
        if (m_model.rowType(row) == SidebarListModel::RowType::header
            && m_model.sectionOf(row).key == sectionKey)
            return qobject_cast<SectionHeaderWithSort*>(indexWidget(m_model.index(row)));
    }
    return nullptr;
}

void SidebarListView::syncHeaders()
{
    for (int row = 0; row < m_model.rowCount(); ++row) {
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
                    m_state.setSortMode(mode);
                else if (binding.target == SortBinding::Target::ownMode)
                    m_state.setOwnSortMode(binding.kind, mode);
            });
            setIndexWidget(at, header);
        }
        const SidebarSection& section = m_model.sectionOf(row);
        header->setProperty("binding", QVariant::fromValue(section.sort));
        header->setObjectName(QStringLiteral("header-") + section.key);
        header->setTitle(section.header);
        header->setSortMode(boundMode(section.sort, m_state.sortModes()));
        header->setFiltersActive(m_state.filter().isActive());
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
    measureShown();
    QListView::doItemsLayout();
}

// Rows scrolled into view were laid out at a plain card's height: they are
// measured, with a screen below them, and the list laid out again before
// anything is drawn. The rows above keep their heights, so the top row stays
// where it is; a list scrolled to its end stays at its end.
void SidebarListView::paintEvent(QPaintEvent* event)
{
    executeDelayedItemsLayout();
    if (measureShown()) {
        QScrollBar& bar = *verticalScrollBar();
        const bool atEnd = bar.value() > 0 && bar.value() == bar.maximum();
        QListView::doItemsLayout();
        if (atEnd)
            bar.setValue(bar.maximum());
    }
    QListView::paintEvent(event);
    completeShownPastItems();
}

void SidebarListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The row lands where it is asked to at its drawn height, among drawn rows a screen up and down.
    if (index.isValid()) {
        const bool above = measure(index.row(), -1, viewport()->height());
        const bool below = measure(index.row(), 1, 2 * viewport()->height());
        if (above || below)
            QListView::doItemsLayout();
    }
    QListView::scrollTo(index, hint);
}

bool SidebarListView::measureShown()
{
    const QModelIndex top = indexAt(QPoint(viewport()->width() / 2, 0));
    return measure(top.isValid() ? top.row() : 0, 1, 2 * viewport()->height());
}

// Marks the rows from `from` on, one way (1 down, -1 up), as measured until they
// reach `reach` pixels; true when one of them was not yet. No card is worked
// out here: the layout that follows measures them.
bool SidebarListView::measure(int from, int step, int reach)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = viewport()->rect();
    bool measured = false;
    for (int row = from, height = 0; row >= 0 && row < m_model.rowCount() && height < reach; row += step) {
        if (!m_measured.contains(m_model.rowKey(row))) {
            m_measured.insert(m_model.rowKey(row));
            measured = true;
        }
        // Counted at a plain card's height, which most cards take; a paint measures any row this left short.
        height += m_model.rowType(row) == SidebarListModel::RowType::item
            ? m_delegate->estimatedHeight(option.rect.width())
            : m_delegate->sizeHint(option, m_model.index(row)).height();
    }
    return measured;
}

// Card heights follow the width. A change of height alone lays nothing out again: it only moves the
// scroll bar's range, and the paint measures the rows it brings on screen.
void SidebarListView::resizeEvent(QResizeEvent* event)
{
    if (event->size().width() == event->oldSize().width()) {
        QAbstractItemView::resizeEvent(event);
        return;
    }
    QListView::resizeEvent(event);
    scheduleDelayedItemsLayout();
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
            m_actions.completeIfOverdue(item->kind(), item->id());
        }
    }
}
