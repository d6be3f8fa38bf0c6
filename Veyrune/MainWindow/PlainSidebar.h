#pragma once

#include "SidebarColumn.h"

class ItemListModel;
class QComboBox;
class QLabel;
class QPushButton;

// The light sidebar a window has when it is given none (the program gives it
// the full one): the kind to show, the goals' sort mode, the invitations
// badge and the list of the kind.
class PlainSidebar : public SidebarColumn
{
    Q_OBJECT

public:
    PlainSidebar(MainWindowState& state, QWidget* parent = nullptr);

    QWidget* createListBody(QWidget* parent) override;

private:
    void fillKinds();
    void showBadge(int count);

    QComboBox* m_kinds;
    QPushButton* m_sort;
    QLabel* m_badge;
};
