#pragma once

#include <QListView>

class ItemListModel;
class MainWindowState;

// One sidebar list: section headers and item rows (title, and a line under
// it), in step with the window's selection. A row's menu deletes or restores
// through the window's confirmations.
class ItemListView : public QListView
{
    Q_OBJECT

public:
    ItemListView(MainWindowState& state, ItemListModel& model, QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showSelection();
    void selectRow(const QModelIndex& index);

    MainWindowState& m_state;
    ItemListModel& m_model;
    bool m_following = false;
};
