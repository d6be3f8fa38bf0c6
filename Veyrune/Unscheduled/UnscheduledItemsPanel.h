#pragma once

#include <QFrame>

#include <memory>

class MainWindowState;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QToolButton;
class TintedChip;
class QVBoxLayout;
class UnscheduledListModel;
class UnscheduledListView;
class UnscheduledPanelState;

// "Unscheduled" at the foot of the calendar's filters: the count of items
// with no time yet, Auto-Schedule All with its success line and undo, the
// sort menu and one painted row per item. The list is first built once the
// panel first shows (a sidebar that opens on another page builds none) and
// is then changed row by row while it shows; saves made while it is out of
// sight are read once, when it shows again. Rows drag onto the calendar; calendar items
// dropped on the list are taken out of the calendar again. Opening a row's
// title selects the item (a step's parent) in the main window.
class UnscheduledItemsPanel : public QFrame
{
    Q_OBJECT

public:
    explicit UnscheduledItemsPanel(MainWindowState& window, QWidget* parent = nullptr);
    ~UnscheduledItemsPanel() override;

    UnscheduledPanelState& state() { return *m_state; }
    UnscheduledListView& list() const { return *m_list; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeActions();
    QWidget* makeInfoLine();
    QWidget* makeSortRow();
    void showCount();
    void showInfo();
    void showRunState();
    void fadeSuccess(bool shown);
    void setExpanded(bool expanded);
    void describeHeader();

    MainWindowState& m_window;
    std::unique_ptr<UnscheduledPanelState> m_state;
    QToolButton* m_header = nullptr;
    TintedChip* m_badge = nullptr;
    QLabel* m_chevron = nullptr;
    QWidget* m_body = nullptr;
    QPushButton* m_autoSchedule = nullptr;
    QToolButton* m_undo = nullptr;
    QLabel* m_success = nullptr;
    QGraphicsOpacityEffect* m_successOpacity = nullptr;
    QPropertyAnimation* m_successFade = nullptr;
    // A failed save, or a run that placed nothing.
    QLabel* m_notice = nullptr;
    QLabel* m_info = nullptr;
    QToolButton* m_sort = nullptr;
    UnscheduledListModel* m_model = nullptr;
    QWidget* m_rows = nullptr;
    UnscheduledListView* m_list = nullptr;
    QWidget* m_empty = nullptr;
};
