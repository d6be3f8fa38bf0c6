#pragma once

#include "CardDelegate.h"

#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"

#include <QListView>
#include <QSet>
#include <QUuid>

class QMenu;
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
// first); a past event or appointment is completed when its row comes on
// screen. Only the rows it has shown, and a screen below them, are measured
// from their cards; every other row keeps a plain card's height until it
// comes on screen.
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
    // Room under the last row (for a control floating over the list's foot).
    void setBottomClearance(int pixels) { setViewportMargins(0, 0, 0, pixels); }
    void doItemsLayout() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    void filterButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void activate(const QModelIndex& index);
    void syncHeaders();
    void completeShownPastItems();
    void followRowCount();
    void followSelection();
    bool measureShown();
    bool measure(int from, int step, int reach);

    SidebarListModel& m_model;
    MainWindowState& m_state;
    SidebarActions& m_actions;
    SelectedItemToolbarModel& m_toolbar;
    CardDelegate* m_delegate;
    QSet<QUuid> m_completionAsked;
    // The keys of the rows measured from their cards.
    QSet<SidebarListModel::RowKey> m_measured;
};
