#pragma once

#include <QWidget>

#include <functional>

class MainWindowState;

// The main window's sidebar column: what the window offers its sidebar, so
// any sidebar drops in. It shows the window's lists, selects through the
// state and raises the state's confirmations from its rows.
class SidebarColumn : public QWidget
{
    Q_OBJECT

public:
    SidebarColumn(MainWindowState& state, QWidget* parent)
        : QWidget(parent)
        , m_state(state)
    { }

    // The list of the current kind, which the detail column also shows (at
    // full width) while the sidebar is hidden.
    virtual QWidget* createListBody(QWidget* parent) = 0;
    // The window's toolbar for the selected item, above both columns; none
    // when this sidebar brings none.
    virtual QWidget* createToolbar(QWidget* /*parent*/) { return nullptr; }

protected:
    MainWindowState& state() const { return m_state; }

private:
    MainWindowState& m_state;
};

using SidebarFactory = std::function<SidebarColumn*(MainWindowState& state, QWidget* parent)>;
