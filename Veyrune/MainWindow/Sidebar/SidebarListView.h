#pragma once

#include "CardDelegate.h"

#include "Veyrune/MainWindow/Sidebar/State/RowHeights.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"

#include <QHash>

#include <QListView>
#include <QPoint>
#include <QSet>
#include <QUuid>

class QMenu;
class QTimer;
class SectionHeaderWithSort;
class SidebarActions;
class MainWindowState;
class SelectedItemToolbarModel;

// The sidebar's list for the view it shows: header rows with their sort menu
// and filter button, group titles and card rows. A click or Return on a row
// selects its item as its section says; goals of one due day can be dragged
// into a new order; a right click selects the row's item and offers what the
// toolbar does to it from the row (its timer, a recorded completion, deletion
// or restore), and a completed goal "Undo Completion" (the window asks
// first); a past event or appointment is completed when its row has come on
// screen, together with the others shown, once the list rests. Only the rows it has shown, and a screen below
// them once it rests, are measured from their cards (a height kept by the row's identity until its item
// changes); every other row keeps a plain card's height until it comes on screen. The view places the rows
// itself from those heights, so a row measured or changed moves the rows after it without a layout of the
// whole list.
class SidebarListView : public QListView, public PaintedMarks
{
    Q_OBJECT

public:
    SidebarListView(SidebarListModel& model, MainWindowState& state, SidebarActions& actions,
        SelectedItemToolbarModel& toolbar, QWidget* parent = nullptr);

    CardDelegate& delegate() { return *m_delegate; }
    void setLook(const CardLook& look);
    // The header row of the section with that key, or nullptr.
    SectionHeaderWithSort* header(const QString& sectionKey) const;
    // The menu a right click on the row offers; nullptr when it offers none.
    QMenu* contextMenuFor(int row);
    // A drag of the row at `from` dropped before the row at `before` (the
    // row count for the end): reorders a due-date group when both lie in it.
    bool moveWithinSection(int from, int before);
    QList<PaintedMark> paintedMarks() const override
    {
        return ofRows(
            *this, [this](const QModelIndex& index) { return m_delegate->marks(visualRect(index), index); });
    }
    // Most rows a list is measured whole at.
    static constexpr int MeasuredWhole = 64;
    // How long the list stays still before the past items it showed are completed.
    static constexpr int ScrollRestMs = 250;
    // Room under the last row (for a control floating over the list's foot).
    void setBottomClearance(int pixels) { setViewportMargins(0, 0, 0, pixels); }
    // Clear room after the last row that scrolls with the rows, so the end
    // of the list can be scrolled clear of a control floating over it.
    void setTrailingSpace(int pixels);
    void doItemsLayout() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;

Q_SIGNALS:
    void filterButtonClicked(const QRect& button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    int verticalOffset() const override;
    int horizontalOffset() const override { return 0; }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

private:
    void activate(const QModelIndex& index);
    void syncHeaders();
    void completeShownPastItems();
    void followRowCount();
    void followSelection();
    bool placeMeasured(int changed);
    // Measures the rows from the top one shown down `screens` screens; the first changed, or -1.
    int measureShown(int screens);
    // Screens measured once the list rests: the one shown and the next.
    static constexpr int ScreensMeasured = 2;
    int measure(int from, int step, int reach);
    void paintRows(QPainter& painter, const QRect& area);
    void paintDropIndicator(QPainter& painter);
    // The row's height from its card, kept by its identity.
    int measuredHeight(int row) const;
    const RowHeights& heights() const;
    void rebuildHeights() const;
    void forgetHeights(int first, int last);
    void followDataChange(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles);
    int rowWidth() const { return viewport()->width(); }

    SidebarListModel& m_model;
    MainWindowState& m_state;
    SidebarActions& m_actions;
    SelectedItemToolbarModel& m_toolbar;
    CardDelegate* m_delegate;
    QTimer* m_scrollRest;
    QSet<QUuid> m_completionAsked;
    // Shown past items waiting for the list to rest.
    QList<std::pair<ItemKind, QUuid>> m_overdue;
    // The heights of the rows measured from their cards, at the width they were measured.
    mutable QHash<SidebarListModel::RowKey, int> m_measured;
    mutable int m_measuredWidth = -1;
    int m_trailingSpace = 0;
    // Every row's height; built again when rows come, go or the width changes.
    mutable RowHeights m_heights;
    mutable bool m_heightsStale = true;
    mutable int m_heightsWidth = -1;
    QPoint m_dropAt;
};
